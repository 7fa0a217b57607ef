"use strict";

// Shared helpers of the server tests (kept outside test/ so that the test
// runner does not take them for a test file). Every wait is bounded.

const http = require("http");
const path = require("path");
const { spawn } = require("child_process");
const WebSocket = require("ws");
const { io: ioClient } = require("socket.io-client");
const { createServer } = require("../src/app");
const { createLogger } = require("../src/log");

const SERVER_DIR = path.join(__dirname, "..");
const WAIT_MS = 3000;

function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out after ${ms} ms waiting for ${what}`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

function once(emitter, event, what = event, ms = WAIT_MS) {
  return withTimeout(new Promise((resolve) => emitter.once(event, (...args) => resolve(args))), ms, what);
}

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Starts an in-process server on free ports; returns { app, info, url, control(method, path, body, token) }. */
async function startServer(options = {}) {
  const app = createServer({ port: 0, controlPort: 0, seed: 7, log: createLogger("silent"), ...options });
  const info = await app.listen();
  const base = `http://127.0.0.1:${info.port}`;
  return {
    app,
    info,
    url: base,
    wsUrl: (eio, query = "") => `ws://127.0.0.1:${app.port}/socket.io/?EIO=${eio}&transport=websocket${query}`,
    control: (method, urlPath, body, token = info.controlToken) =>
      controlRequest(info.controlPort, method, urlPath, body, token),
    close: () => app.close(),
  };
}

function controlRequest(port, method, urlPath, body, token) {
  return withTimeout(
    new Promise((resolve, reject) => {
      const text = body === undefined ? "" : typeof body === "string" ? body : JSON.stringify(body);
      const headers = { "Content-Type": "application/json", "Content-Length": Buffer.byteLength(text) };
      if (token !== null) headers.Authorization = `Bearer ${token}`;
      const req = http.request({ host: "127.0.0.1", port, method, path: urlPath, headers }, (res) => {
        const chunks = [];
        res.on("data", (c) => chunks.push(c));
        res.on("end", () => {
          const raw = Buffer.concat(chunks).toString("utf8");
          let json;
          try {
            json = JSON.parse(raw);
          } catch {
            json = undefined;
          }
          resolve({ status: res.statusCode, body: json, raw });
        });
      });
      req.on("error", reject);
      req.end(text);
    }),
    WAIT_MS,
    `control ${method} ${urlPath}`
  );
}

/** A socket.io-client socket on the server (EIO=4, websocket only, no reconnection unless asked). */
function connectClient(server, namespace = "/", options = {}) {
  return ioClient(`${server.url}${namespace}`, {
    transports: ["websocket"],
    reconnection: false,
    forceNew: true,
    timeout: WAIT_MS,
    ...options,
  });
}

async function connected(socket) {
  if (socket.connected) return socket;
  const [err] = await withTimeout(
    new Promise((resolve) => {
      socket.once("connect", () => resolve([null]));
      socket.once("connect_error", (e) => resolve([e]));
    }),
    WAIT_MS,
    "socket.io connect"
  );
  if (err) throw err;
  return socket;
}

/**
 * A raw WebSocket speaking Engine.IO frames, for what socket.io-client cannot
 * show: EIO=3, heartbeat frames, exact packet text.
 */
class FrameClient {
  constructor(url) {
    this.frames = [];
    this.waiters = [];
    this.closed = false;
    this.ws = new WebSocket(url);
    this.ws.on("message", (data) => {
      this.frames.push(data.toString("utf8"));
      this.wake();
    });
    this.ws.on("close", (code) => {
      this.closed = true;
      this.closeCode = code;
      this.wake();
    });
    this.ws.on("error", (err) => {
      this.error = err;
    });
  }

  static async open(url) {
    const client = new FrameClient(url);
    await withTimeout(
      new Promise((resolve, reject) => {
        client.ws.once("open", resolve);
        client.ws.once("error", reject);
      }),
      WAIT_MS,
      "WebSocket open"
    );
    return client;
  }

  wake() {
    const waiters = this.waiters;
    this.waiters = [];
    for (const w of waiters) w();
  }

  send(text) {
    this.ws.send(text);
  }

  /** Resolves the first unread frame matching predicate (removing it and the frames before it when skip). */
  next(predicate = () => true, ms = WAIT_MS, what = "a frame") {
    return withTimeout(
      new Promise((resolve, reject) => {
        const look = () => {
          const index = this.frames.findIndex((f) => predicate(f));
          if (index >= 0) {
            const [frame] = this.frames.splice(index, 1);
            return resolve(frame);
          }
          if (this.closed) return reject(new Error(`connection closed while waiting for ${what}`));
          this.waiters.push(look);
        };
        look();
      }),
      ms,
      what
    );
  }

  /** Waits for the close of the WebSocket. */
  whenClosed(ms = WAIT_MS) {
    return withTimeout(
      new Promise((resolve) => {
        const look = () => (this.closed ? resolve(this.closeCode) : this.waiters.push(look));
        look();
      }),
      ms,
      "WebSocket close"
    );
  }

  close() {
    this.ws.terminate();
  }
}

/** Spawns src/main.js with args; resolves { child, info, stderr() } once the listening line arrived. */
async function spawnServer(args = [], ms = 5000) {
  const child = spawn(process.execPath, [path.join(SERVER_DIR, "src", "main.js"), ...args], {
    cwd: SERVER_DIR,
    stdio: ["pipe", "pipe", "pipe"],
  });
  let stdout = "";
  let stderr = "";
  child.stderr.on("data", (d) => (stderr += d));
  const exited = new Promise((resolve) => child.once("exit", (code, signal) => resolve({ code, signal })));
  const firstLine = new Promise((resolve, reject) => {
    child.stdout.on("data", (d) => {
      stdout += d;
      const nl = stdout.indexOf("\n");
      if (nl >= 0) resolve(stdout.slice(0, nl));
    });
    exited.then(({ code }) => reject(new Error(`server exited with ${code} before listening: ${stderr}`)));
  });
  const line = await withTimeout(firstLine, ms, "the listening line");
  return { child, line, info: JSON.parse(line), exited, stderr: () => stderr, stdout: () => stdout };
}

/** A logger at debug level that keeps what it writes; log.text() is all of it. */
function capturingLog() {
  const lines = [];
  const log = createLogger("debug", { write: (text) => lines.push(text) });
  log.text = () => lines.join("");
  return log;
}

module.exports = {
  capturingLog,
  withTimeout,
  once,
  delay,
  startServer,
  controlRequest,
  connectClient,
  connected,
  FrameClient,
  spawnServer,
  SERVER_DIR,
  WAIT_MS,
};
