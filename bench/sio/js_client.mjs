#!/usr/bin/env node
// Benchmark client with the official JavaScript Socket.IO client, the
// reference the C++ client is measured against.
//
//   node bench/sio/js_client.mjs --url ws://127.0.0.1:P --control http://127.0.0.1:C \
//        --token T --mode rtt|push --count N
//
// rtt:  N sequential "echo" emits with an ack on "/", each waiting for its ack.
// push: asks the control channel to flood N ~1 kB "tableEvent" events to this
//       client's root socket and counts them until "floodDone".
// Prints one JSON line on stdout; diagnostics go to stderr.

import { createRequire } from "node:module";
import http from "node:http";
import https from "node:https";

const require = createRequire(new URL("../../server/package.json", import.meta.url));
const { io } = require("socket.io-client");

const STALL_MS = 30000; // no progress for this long is a failure, not a hang

function usage(message) {
  process.stderr.write(
    `error: ${message}\nusage: node bench/sio/js_client.mjs --url ws://127.0.0.1:P --control http://127.0.0.1:C --token T --mode rtt|push --count N\n`
  );
  process.exit(2);
}

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i];
    const value = argv[i + 1];
    if (!key.startsWith("--") || value === undefined) usage(`bad argument "${key}"`);
    args[key.slice(2)] = value;
  }
  for (const key of ["url", "mode", "count"]) if (!args[key]) usage(`--${key} is required`);
  if (!["rtt", "push"].includes(args.mode)) usage(`unknown mode "${args.mode}"`);
  args.count = Number(args.count);
  if (!Number.isInteger(args.count) || args.count <= 0) usage("--count needs a positive whole number");
  if (args.mode === "push" && (!args.control || !args.token)) usage("push needs --control and --token");
  return args;
}

function controlPost(base, token, path, body) {
  const url = new URL(path, base);
  const text = JSON.stringify(body);
  const transport = url.protocol === "https:" ? https : http;
  return new Promise((resolve, reject) => {
    const req = transport.request(
      url,
      {
        method: "POST",
        headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json", "Content-Length": Buffer.byteLength(text) },
        timeout: 10000,
      },
      (res) => {
        let raw = "";
        res.setEncoding("utf8");
        res.on("data", (d) => (raw += d));
        res.on("end", () => {
          try {
            const answer = JSON.parse(raw);
            if (answer.ok) resolve(answer);
            else reject(new Error(`control ${path}: ${answer.error}`));
          } catch {
            reject(new Error(`control ${path}: HTTP ${res.statusCode}`));
          }
        });
      }
    );
    req.on("timeout", () => req.destroy(new Error(`control ${path}: timed out`)));
    req.on("error", reject);
    req.end(text);
  });
}

function watchdog() {
  let last = Date.now();
  const timer = setInterval(() => {
    if (Date.now() - last > STALL_MS) {
      process.stderr.write(`error: no progress for ${STALL_MS / 1000} s\n`);
      process.exit(1);
    }
  }, 1000);
  return { progress: () => (last = Date.now()), stop: () => clearInterval(timer) };
}

function connect(url) {
  const socket = io(url, { transports: ["websocket"], reconnection: false, timeout: 10000 });
  return new Promise((resolve, reject) => {
    socket.once("connect", () => resolve(socket));
    socket.once("connect_error", (err) => reject(new Error(`cannot connect to ${url}: ${err.message}`)));
  });
}

function percentile(sorted, p) {
  const index = Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1);
  return sorted[Math.max(0, index)];
}

async function runRtt(socket, count, dog) {
  const samples = new Float64Array(count);
  const payload = { kind: "ping", seat: 3, chips: 1500 };
  for (let i = 0; i < count; i++) {
    const start = process.hrtime.bigint();
    await socket.emitWithAck("echo", payload);
    samples[i] = Number(process.hrtime.bigint() - start) / 1000;
    if ((i & 1023) === 0) dog.progress();
  }
  samples.sort();
  return { rtt_median_us: Math.round(percentile(samples, 50) * 10) / 10, rtt_p99_us: Math.round(percentile(samples, 99) * 10) / 10 };
}

async function runPush(socket, count, args, dog) {
  let received = 0;
  let bytesChecked = 0;
  const done = new Promise((resolve, reject) => {
    socket.on("tableEvent", (event) => {
      received++;
      if (typeof event !== "object" || event === null || !Array.isArray(event.players)) bytesChecked = -1;
      if ((received & 1023) === 0) dog.progress();
    });
    socket.once("floodDone", (n) => resolve(n));
    socket.once("disconnect", (reason) => reject(new Error(`disconnected during the flood: ${reason}`)));
  });
  const start = process.hrtime.bigint();
  await controlPost(args.control, args.token, "/flood", { namespace: "/", to: socket.id, event: "tableEvent", count, payloadBytes: 1000 });
  const announced = await done;
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  if (received !== count || announced !== count) throw new Error(`received ${received} of ${count} events (server sent ${announced})`);
  if (bytesChecked < 0) throw new Error("an event was not a table event object");
  return { push_per_s: Math.round(count / seconds) };
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const dog = watchdog();
  const socket = await connect(args.url);
  const figures = args.mode === "rtt" ? await runRtt(socket, args.count, dog) : await runPush(socket, args.count, args, dog);
  socket.close();
  dog.stop();
  const cpu = process.cpuUsage();
  const result = {
    client: "js",
    mode: args.mode,
    count: args.count,
    ...figures,
    cpu_s: Math.round((cpu.user + cpu.system) / 1000) / 1000,
    peak_rss_kb: process.resourceUsage().maxRSS,
  };
  process.stdout.write(`${JSON.stringify(result)}\n`);
}

main().catch((err) => {
  process.stderr.write(`error: ${err.message}\n`);
  process.exit(1);
});
