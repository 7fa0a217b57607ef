#!/usr/bin/env node
// Records a real table stream for the table replay benchmark.
//
//   node bench/table/capture.mjs [--hands N] [--out FILE] [--seed N]
//
// Starts the development server, fills a nine-seat cash room with eight bots
// (one seat stays free), logs in as the demo account, watches the room as
// the client does ("SubscribeRoom" on the room's namespace) and records the
// subscription answer and then every pushed event (name, full argument list,
// milliseconds since the answer arrived) until N hands have finished
// ("ResetGame" N times). Writes compact JSON (default bench/table/stream.json)
// and stops the server. Diagnostics go to stderr.

import { createRequire } from "node:module";
import { spawn } from "node:child_process";
import { writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

const require = createRequire(new URL("../../server/package.json", import.meta.url));
const { Manager } = require("socket.io-client");

const SEATS = 9;
const BOTS = SEATS - 1;
const STALL_MS = 120000; // no event for this long is a failure, not a hang

function fail(message) {
  process.stderr.write(`error: ${message}\n`);
  process.exitCode = 1;
  throw new Error(message);
}

function parseArgs(argv) {
  const args = { hands: 10, seed: 42, out: fileURLToPath(new URL("./stream.json", import.meta.url)) };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i];
    const value = argv[i + 1];
    if (!key.startsWith("--") || value === undefined) {
      process.stderr.write(`error: bad argument "${key}"\nusage: node bench/table/capture.mjs [--hands N] [--out FILE] [--seed N]\n`);
      process.exit(2);
    }
    args[key.slice(2)] = value;
  }
  args.hands = Number(args.hands);
  args.seed = Number(args.seed);
  if (!Number.isInteger(args.hands) || args.hands <= 0) {
    process.stderr.write("error: --hands needs a positive whole number\n");
    process.exit(2);
  }
  return args;
}

// Starts the server and resolves with its listening line.
function startServer(seed) {
  const serverMain = fileURLToPath(new URL("../../server/src/main.js", import.meta.url));
  const child = spawn(process.execPath,
    [serverMain, "--port", "0", "--seed", String(seed), "--ignore-stdin", "--log-level", "warn"],
    { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let out = "";
    const timer = setTimeout(() => reject(new Error("the server did not start within 10 s")), 10000);
    child.on("exit", (code) => reject(new Error(`the server exited with code ${code}`)));
    child.stdout.setEncoding("utf8");
    child.stdout.on("data", (chunk) => {
      out += chunk;
      const end = out.indexOf("\n");
      if (end < 0) return;
      clearTimeout(timer);
      try {
        resolve({ child, line: JSON.parse(out.slice(0, end)) });
      } catch {
        reject(new Error(`the server's first line is not JSON: ${out.slice(0, end)}`));
      }
    });
  });
}

async function control(base, token, method, path, body) {
  const response = await fetch(new URL(path, base), {
    method,
    headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const json = await response.json();
  return { status: response.status, json };
}

function emitWithAck(socket, event, payload, timeoutMs = 10000) {
  return new Promise((resolve, reject) => {
    socket.timeout(timeoutMs).emit(event, payload, (err, ...args) => {
      if (err) reject(new Error(`no answer to "${event}" within ${timeoutMs} ms`));
      else resolve(args);
    });
  });
}

// A nine-seat room with eight bots: the fullest nine-seat room, topped up.
async function fillRoom(base, token) {
  const { json } = await control(base, token, "GET", "/tables");
  const rooms = (json.tables || []).filter((t) => t.maxPlayers === SEATS).sort((a, b) => b.seated - a.seated);
  if (rooms.length === 0) fail("the server has no nine-seat room");
  const room = rooms[0];
  let seated = room.seated;
  while (seated < BOTS) {
    const { status, json: added } = await control(base, token, "POST", "/tables/bots",
      { roomId: room.roomId, count: BOTS - seated });
    if (status !== 200 || !Array.isArray(added.added) || added.added.length === 0)
      fail(`could not seat bots at ${room.roomId}: ${JSON.stringify(added)}`);
    seated += added.added.length;
  }
  process.stderr.write(`room ${room.roomId} "${room.roomName}" (${room.namespace}): ${seated} bots\n`);
  return room;
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const { child, line } = await startServer(args.seed);
  const manager = [];
  try {
    const controlBase = `http://127.0.0.1:${line.controlPort}`;
    const room = await fillRoom(controlBase, line.controlToken);

    // One connection for both namespaces: the game socket belongs to the
    // player logged in on the root socket of the same connection.
    const io = new Manager(`http://127.0.0.1:${line.port}`, { transports: ["websocket"], reconnection: false });
    manager.push(io);
    const root = io.socket("/");
    const login = await emitWithAck(root, "LoginPlayer", {
      username: "demo", password: "demo123", forceLogin: true, AppId: "bench", deviceId: "bench-capture",
      fcmId: "", os: "linux", appVersion: "0.1.0",
    });
    const player = login.at(-1);
    if (!player || player.status !== "success") fail(`login refused: ${player && player.message}`);
    const playerId = player.result.playerId;

    // The room's own lobby record, as the client hands it to the table screen.
    const search = await emitWithAck(root, "SearchLobby", {
      gametype: "texas", game: "all", stacks: "all", maxPlayer: "all", currencyType: "cash", playerId,
    });
    const listed = (search.at(-1).result || []).find((r) => r.roomId === room.roomId);
    if (!listed) fail(`room ${room.roomId} is not in the lobby`);

    const table = io.socket(room.namespace);
    const events = [];
    let start = 0;
    let subscribed = false;
    let hands = 0;
    let done;
    const finished = new Promise((resolve) => (done = resolve));
    let stall = setTimeout(() => done(new Error("no event for two minutes")), STALL_MS);
    table.onAny((name, ...eventArgs) => {
      // Anything pushed before the answer arrived is kept at time 0, in order.
      const t = subscribed ? Math.round(performance.now() - start) : 0;
      events.push({ t, name, args: eventArgs });
      clearTimeout(stall);
      stall = setTimeout(() => done(new Error("no event for two minutes")), STALL_MS);
      if (name === "ResetGame" && ++hands >= args.hands) done();
      if (name === "ResetGame") process.stderr.write(`hand ${hands} finished (${events.length} events)\n`);
    });

    // Exactly the client's payload: playerId, then roomId.
    const payload = { playerId, roomId: room.roomId };
    const answer = await emitWithAck(table, "SubscribeRoom", payload);
    start = performance.now();
    subscribed = true;
    if (!answer.at(-1) || answer.at(-1).status !== "success") fail(`subscription refused: ${JSON.stringify(answer)}`);

    const error = await finished;
    clearTimeout(stall);
    if (error) fail(error.message);

    const stream = {
      format: "holdem-table-stream",
      version: 1,
      seed: args.seed,
      hands: args.hands,
      playerId,
      namespace: room.namespace,
      room: listed,
      subscribe: { event: "SubscribeRoom", payload, answer },
      events,
    };
    const text = JSON.stringify(stream);
    writeFileSync(args.out, text + "\n");
    process.stderr.write(`wrote ${args.out}: ${events.length} events, ${text.length} bytes\n`);
  } finally {
    for (const io of manager) io.engine && io.engine.close();
    child.kill("SIGTERM");
  }
}

main().catch((error) => {
  if (!process.exitCode) process.stderr.write(`error: ${error.message}\n`);
  process.exitCode = 1;
});
