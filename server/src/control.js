"use strict";

// The test-control channel: a small JSON-over-HTTP API on 127.0.0.1 that lets
// tests and tools drive the server (push events, drop or freeze connections,
// stop and restart the game listener). It has its own listener so that it
// stays reachable while the game listener is stopped.
//
// Every request carries "Authorization: Bearer <token>" (401 otherwise).
// Answers are {"ok":true,...} or {"ok":false,"error":"..."}.

const http = require("http");
const crypto = require("crypto");
const heartbeat = require("./heartbeat");
const { startFlood } = require("./flood");
const { parseFrames, writeFrames } = require("./raw");

const MAX_BODY_BYTES = 1024 * 1024;
// POST /raw carries thousands of frames, some of them 100 kB texts.
const MAX_RAW_BODY_BYTES = 64 * 1024 * 1024;

class ControlError extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

function tokensEqual(given, expected) {
  const a = Buffer.from(given);
  const b = Buffer.from(expected);
  return a.length === b.length && crypto.timingSafeEqual(a, b);
}

function readBody(req, maxBytes = MAX_BODY_BYTES) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on("data", (chunk) => {
      size += chunk.length;
      if (size > maxBytes) {
        reject(new ControlError(413, "body too large"));
        req.destroy();
        return;
      }
      chunks.push(chunk);
    });
    req.on("end", () => resolve(Buffer.concat(chunks).toString("utf8")));
    req.on("error", reject);
  });
}

function parseBody(text) {
  if (text.trim() === "") return {};
  let body;
  try {
    body = JSON.parse(text);
  } catch {
    throw new ControlError(400, "invalid JSON body");
  }
  if (body === null || typeof body !== "object" || Array.isArray(body))
    throw new ControlError(400, "the body must be a JSON object");
  return body;
}

function createControlServer({ token, log }) {
  const routes = new Map(); // "METHOD /path" -> { handler(body, req), maxBodyBytes }
  const server = http.createServer((req, res) => handle(req, res));
  const sockets = new Set();
  server.on("connection", (s) => {
    sockets.add(s);
    s.on("close", () => sockets.delete(s));
  });

  const send = (res, status, payload) => {
    const text = JSON.stringify(payload);
    res.writeHead(status, { "Content-Type": "application/json", "Content-Length": Buffer.byteLength(text) });
    res.end(text);
  };

  async function handle(req, res) {
    const header = req.headers.authorization || "";
    const match = /^Bearer (.+)$/.exec(header);
    if (!match || !tokensEqual(match[1], token)) {
      req.resume();
      return send(res, 401, { ok: false, error: "unauthorized" });
    }
    const pathname = (req.url || "/").split("?")[0];
    const route = routes.get(`${req.method} ${pathname}`);
    try {
      if (!route) {
        req.resume();
        const known = [...routes.keys()].some((k) => k.endsWith(` ${pathname}`));
        throw known ? new ControlError(405, "method not allowed") : new ControlError(404, `unknown verb ${pathname}`);
      }
      const body = parseBody(await readBody(req, route.maxBodyBytes));
      const result = await route.handler(body, req);
      send(res, 200, { ok: true, ...(result || {}) });
    } catch (err) {
      const status = err instanceof ControlError ? err.status : 500;
      if (status === 500) log.error(`control ${req.method} ${pathname} failed:`, err);
      else log.debug(`control ${req.method} ${pathname}: ${err.message}`);
      if (!res.headersSent) send(res, status, { ok: false, error: err.message });
    }
  }

  return {
    server,
    /**
     * Adds a verb; handler(body, req) returns the extra answer fields or
     * throws ControlError. options.maxBodyBytes raises the 1 MiB body limit.
     */
    add(method, path, handler, options = {}) {
      const key = `${method.toUpperCase()} ${path}`;
      if (routes.has(key)) throw new Error(`control verb ${key} defined twice`);
      routes.set(key, { handler, maxBodyBytes: options.maxBodyBytes || MAX_BODY_BYTES });
    },
    verbs: () => [...routes.keys()],
    listen(port, host = "127.0.0.1") {
      return new Promise((resolve, reject) => {
        const onError = (err) => reject(err);
        server.once("error", onError);
        server.listen(port, host, () => {
          server.off("error", onError);
          resolve(server.address().port);
        });
      });
    },
    close() {
      return new Promise((resolve) => {
        if (!server.listening) return resolve();
        server.close(() => resolve());
        for (const s of sockets) s.destroy();
      });
    },
  };
}

// ---- argument checks shared by the verbs ----

function optionalString(body, key, fallback) {
  const v = body[key];
  if (v === undefined || v === null) return fallback;
  if (typeof v !== "string") throw new ControlError(400, `"${key}" must be a string`);
  return v;
}

function integer(body, key, fallback, min, max) {
  const v = body[key] === undefined ? fallback : body[key];
  if (!Number.isInteger(v) || v < min || v > max)
    throw new ControlError(400, `"${key}" must be a whole number between ${min} and ${max}`);
  return v;
}

// socket.io creates a namespace on io.of(); the control channel must never
// bring one into being, so it looks only at the ones that exist.
function existingNamespace(io, name) {
  const nsp = io._nsps.get(name);
  if (!nsp) throw new ControlError(404, `unknown namespace ${name}`);
  return nsp;
}

function namespaceSocket(nsp, id) {
  const socket = nsp.sockets.get(id);
  if (!socket) throw new ControlError(404, `no socket ${id} on ${nsp.name}`);
  return socket;
}

// Names socket.io keeps for itself; checked up front so that an emit to an
// empty namespace fails the same way as one to a socket.
const RESERVED_EVENTS = new Set(["connect", "connect_error", "disconnect", "disconnecting", "newListener", "removeListener"]);

function emitChecked(socket, event, args) {
  try {
    socket.emit(event, ...args);
  } catch (err) {
    throw new ControlError(400, err.message);
  }
}

// The socket a verb addresses: "to" on "namespace", or the socket of the
// logged-in "playerId" on that namespace (its root socket, or the one on the
// same connection), as /push-to-player finds it.
function targetSocket(app, body) {
  const namespace = optionalString(body, "namespace", "/");
  const to = optionalString(body, "to");
  const playerId = optionalString(body, "playerId");
  if ((to === undefined) === (playerId === undefined)) throw new ControlError(400, 'give exactly one of "to" or "playerId"');
  const nsp = existingNamespace(app.io, namespace);
  if (to !== undefined) return namespaceSocket(nsp, to);
  const sessions = app.modules && app.modules.services.get("sessions");
  const session = sessions && sessions.get(playerId);
  if (!session) throw new ControlError(404, `player ${playerId} is not logged in`);
  const root = sessions.liveSocket(session);
  if (!root) throw new ControlError(409, `player ${playerId} has no connected socket`);
  if (namespace === "/") return root;
  const socket = [...nsp.sockets.values()].find((s) => s.conn === root.conn);
  if (!socket) throw new ControlError(404, `player ${playerId} has not joined ${namespace}`);
  return socket;
}

/** The verbs every server has. app: { io, random, log, stop(), start(), port(), modules }. */
function addBuiltinVerbs(control, app) {
  const { io, log } = app;

  control.add("GET", "/clients", () => {
    const clients = new Map();
    for (const [id, conn] of Object.entries(io.engine.clients)) {
      clients.set(id, { id, eio: conn.protocol, namespaces: {} });
    }
    for (const [name, nsp] of io._nsps) {
      for (const [socketId, socket] of nsp.sockets) {
        const entry = clients.get(socket.conn.id);
        if (entry) entry.namespaces[name] = socketId;
      }
    }
    return { clients: [...clients.values()] };
  });

  control.add("POST", "/emit", async (body) => {
    const nsp = existingNamespace(io, optionalString(body, "namespace", "/"));
    const event = optionalString(body, "event");
    if (!event) throw new ControlError(400, '"event" is required');
    if (RESERVED_EVENTS.has(event)) throw new ControlError(400, `"${event}" is a reserved event name`);
    const args = body.args === undefined ? [] : body.args;
    if (!Array.isArray(args)) throw new ControlError(400, '"args" must be an array');
    const to = optionalString(body, "to");
    if (body.ack) {
      // Waits for the client's acknowledgement and returns its arguments.
      if (!to) throw new ControlError(400, '"ack" needs "to"');
      const socket = namespaceSocket(nsp, to);
      const timeoutMs = integer(body, "timeoutMs", 5000, 1, 600000);
      const ackArgs = await new Promise((resolve, reject) => {
        try {
          socket.timeout(timeoutMs).emit(event, ...args, (err, ...answer) => (err ? reject(err) : resolve(answer)));
        } catch (err) {
          reject(new ControlError(400, err.message));
        }
      }).catch((err) => {
        throw err instanceof ControlError ? err : new ControlError(504, "ack timeout");
      });
      return { sent: 1, ackArgs };
    }
    const targets = to ? [namespaceSocket(nsp, to)] : [...nsp.sockets.values()];
    for (const socket of targets) emitChecked(socket, event, args);
    return { sent: targets.length };
  });

  control.add("POST", "/disconnect", (body) => {
    if (body.all === true) {
      const count = Object.keys(io.engine.clients).length;
      for (const nsp of io._nsps.values()) for (const socket of nsp.sockets.values()) socket.disconnect(true);
      // Connections that joined no namespace yet.
      for (const conn of Object.values(io.engine.clients)) conn.close();
      return { disconnected: count };
    }
    const nsp = existingNamespace(io, optionalString(body, "namespace", "/"));
    const to = optionalString(body, "to");
    const close = body.close === true;
    const targets = to ? [namespaceSocket(nsp, to)] : [...nsp.sockets.values()];
    for (const socket of targets) socket.disconnect(close);
    return { disconnected: targets.length };
  });

  control.add("POST", "/freeze", (body) => {
    const ms = integer(body, "ms", undefined, 0, 3600000);
    const until = heartbeat.freeze(io.engine, ms);
    log.info(ms > 0 ? `heartbeat frozen for ${ms} ms` : "heartbeat thawed");
    return { until };
  });

  control.add("POST", "/stop", async () => {
    const wasListening = await app.stop();
    return { listening: false, wasListening };
  });

  control.add("POST", "/start", async () => {
    try {
      const port = await app.start();
      return { listening: true, port };
    } catch (err) {
      throw new ControlError(409, `cannot listen again: ${err.message}`);
    }
  });

  control.add("POST", "/flood", (body) => {
    const nsp = existingNamespace(io, optionalString(body, "namespace", "/"));
    const to = optionalString(body, "to");
    if (!to) throw new ControlError(400, '"to" is required');
    const socket = namespaceSocket(nsp, to);
    const event = optionalString(body, "event", "tableEvent");
    if (RESERVED_EVENTS.has(event)) throw new ControlError(400, `"${event}" is a reserved event name`);
    const count = integer(body, "count", 1000, 0, 10000000);
    const payloadBytes = integer(body, "payloadBytes", 1000, 0, 500000);
    log.info(`flood: ${count} "${event}" events of ~${payloadBytes} bytes to ${to}`);
    const started = Date.now();
    startFlood(socket, {
      event,
      count,
      payloadBytes,
      random: app.random,
      log,
      onFinished: (sent, complete) => {
        if (complete) log.info(`flood to ${to} done: ${sent} events in ${Date.now() - started} ms`);
      },
    });
    return { count };
  });

  addRawVerb(control, app);
}

function addRawVerb(control, app) {
  const { log } = app;
  control.add(
    "POST",
    "/raw",
    (body) => {
      const frames = parseFrames(body.frames, (message) => new ControlError(400, message));
      const socket = targetSocket(app, body);
      const conn = socket.conn;
      if (conn.readyState !== "open") throw new ControlError(409, `the connection of ${socket.id} is ${conn.readyState}`);
      const sent = writeFrames(conn, frames);
      log.debug(`raw: ${sent} frames to ${socket.id} on ${socket.nsp.name}`);
      return { sent, socket: socket.id };
    },
    { maxBodyBytes: MAX_RAW_BODY_BYTES }
  );
}

module.exports = { createControlServer, addBuiltinVerbs, ControlError, RESERVED_EVENTS, existingNamespace };
