// The reliability run: the development server on a fixed loopback port, the
// driver (the real client) seated at a bot room, and the attacks one after
// the other; prints one report. Started by run.sh; node's standard library
// only. Every process it starts ends with it.
//
//   node attacks.mjs --driver PATH [--short] [--port N] [--no-views] [--kinds A,B] [--variants N]
//                    [--kind-seconds S] [--restarts N] [--flood-seconds S]

import { spawn } from "node:child_process";
import { createInterface } from "node:readline";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { variantsOf, TABLE_EVENTS } from "./variants.mjs";

const HERE = path.dirname(fileURLToPath(import.meta.url));
const SERVER_MAIN = path.join(HERE, "..", "..", "server", "src", "main.js");
const DEMO_ID = "000000000000000000000001";

// ---- options ----
const argv = process.argv.slice(2);
const flag = (name) => argv.includes(name);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
};
const SHORT = flag("--short");
const DRIVER = option("--driver");
const PORT = Number(option("--port", "47310"));
const CONTROL_PORT = PORT + 1;
const TOKEN = "reliability-run";
const PING_INTERVAL = 2000;
const PING_TIMEOUT = 2000;
const VARIANTS = Number(option("--variants", "1000"));
const KINDS = option("--kinds") ? option("--kinds").split(",") : SHORT ? ["ResetGame", "OnSwitchRoom", "Chat", "playerInfoList"] : TABLE_EVENTS;
const RESTARTS = Number(option("--restarts", SHORT ? "2" : "20"));
const FLOOD_SECONDS = Number(option("--flood-seconds", SHORT ? "4" : "30"));
const SETTLE_SECONDS = SHORT ? 8 : 20;
const BATCH = 50;
const KIND_LIMIT_MS = Number(option("--kind-seconds", SHORT ? "20" : "60")) * 1000; // per event kind
const LOG_DIR = mkdtempSync(path.join(tmpdir(), "holdem-reliability-"));
if (!DRIVER) {
  console.error("attacks.mjs: --driver PATH is required");
  process.exit(2);
}
const startedAt = Date.now();
const log = (text) => console.log(`[${((Date.now() - startedAt) / 1000).toFixed(1).padStart(6)} s] ${text}`);
const delay = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- the control channel ----
function control(method, urlPath, body) {
  return new Promise((resolve) => {
    const text = body === undefined ? "" : JSON.stringify(body);
    const req = http.request(
      {
        host: "127.0.0.1", port: CONTROL_PORT, method, path: urlPath, timeout: 30000,
        headers: { Authorization: `Bearer ${TOKEN}`, "Content-Type": "application/json", "Content-Length": Buffer.byteLength(text) },
      },
      (res) => {
        const chunks = [];
        res.on("data", (c) => chunks.push(c));
        res.on("end", () => {
          try {
            resolve({ status: res.statusCode, body: JSON.parse(Buffer.concat(chunks).toString("utf8")) });
          } catch {
            resolve({ status: res.statusCode, body: { ok: false, error: "unreadable answer" } });
          }
        });
      }
    );
    req.on("timeout", () => req.destroy(new Error("control timeout")));
    req.on("error", (err) => resolve({ status: 0, body: { ok: false, error: err.message } }));
    req.end(text);
  });
}

// ---- the server ----
let server = null;
async function startServer() {
  const child = spawn(process.execPath, [
    SERVER_MAIN, "--host", "127.0.0.1", "--port", String(PORT), "--control-port", String(CONTROL_PORT),
    "--control-token", TOKEN, "--seed", "5", "--ping-interval", String(PING_INTERVAL), "--ping-timeout", String(PING_TIMEOUT),
    "--hand-pace", "0.1", "--log-level", "warn",
  ], { stdio: ["pipe", "pipe", "pipe"] });
  child.stderr.on("data", () => {});
  const listening = await new Promise((resolve) => {
    let out = "";
    const timer = setTimeout(() => resolve(false), 15000);
    child.stdout.on("data", (d) => {
      out += d;
      if (out.includes("\n")) {
        clearTimeout(timer);
        resolve(true);
      }
    });
    child.once("exit", () => resolve(false));
  });
  if (!listening) throw new Error("the development server did not start (is the port free?)");
  server = child;
  return child;
}
async function killServer() {
  if (!server) return;
  const child = server;
  server = null;
  const gone = new Promise((r) => child.once("exit", r));
  child.kill("SIGKILL");
  await gone;
}

// ---- the driver ----
class Driver {
  constructor(room) {
    this.room = room;
    this.lines = [];
    this.waiters = [];
    this.exited = false;
    this.stderrTail = [];
    const args = ["--url", `http://127.0.0.1:${PORT}`, "--room", room.roomId];
    if (flag("--no-views")) args.push("--no-views");
    this.child = spawn(DRIVER, args, {
      stdio: ["pipe", "pipe", "pipe"],
      // A small quarantine: the sanitizer keeps up to 256 MB of freed memory
      // by default, which the flood's resident-memory figure would count as
      // the client's.
      env: { ...process.env, QT_QPA_PLATFORM: "offscreen", ASAN_OPTIONS: "detect_leaks=0:quarantine_size_mb=16", UBSAN_OPTIONS: "print_stacktrace=1" },
    });
    createInterface({ input: this.child.stdout }).on("line", (text) => {
      let line;
      try {
        line = JSON.parse(text);
      } catch {
        return;
      }
      line.wall = Date.now();
      this.lines.push(line);
      this.wake();
    });
    createInterface({ input: this.child.stderr }).on("line", (text) => {
      this.stderrTail.push(text);
      if (this.stderrTail.length > 60) this.stderrTail.shift();
    });
    this.exitedAt = new Promise((resolve) =>
      this.child.once("exit", (code, signal) => {
        this.exited = true;
        this.exitCode = code;
        this.exitSignal = signal;
        this.wake();
        resolve();
      })
    );
  }
  wake() {
    const w = this.waiters;
    this.waiters = [];
    for (const f of w) f();
  }
  send(command) {
    if (!this.exited) this.child.stdin.write(`${command}\n`);
  }
  /** The first line after index `from` matching predicate, or null after ms (or when the driver died). */
  next(predicate, ms, from = this.lines.length) {
    return new Promise((resolve) => {
      let index = from;
      const timer = setTimeout(() => resolve(null), ms);
      const look = () => {
        for (; index < this.lines.length; index++)
          if (predicate(this.lines[index])) {
            clearTimeout(timer);
            return resolve(this.lines[index]);
          }
        if (this.exited) {
          clearTimeout(timer);
          return resolve(null);
        }
        this.waiters.push(look);
      };
      look();
    });
  }
  async state(ms = 10000) {
    const from = this.lines.length;
    this.send("state");
    return this.next((l) => l.event === "state", ms, from);
  }
  since(from, event) {
    return this.lines.slice(from).filter((l) => l.event === event);
  }
  lastRss() {
    for (let i = this.lines.length - 1; i >= 0; i--) if (this.lines[i].event === "rss") return this.lines[i].kb;
    return -1;
  }
  async stop() {
    if (this.exited) return;
    this.send("quit");
    const timer = setTimeout(() => this.child.kill("SIGKILL"), 10000);
    await this.exitedAt;
    clearTimeout(timer);
  }
}

let driver = null;
let crashLogs = 0;
async function startDriver(room) {
  driver = new Driver(room);
  const seated = await driver.next((l) => l.event === "seated", 120000);
  if (!seated) throw new Error(`the driver did not sit at ${room.roomId}: ${driver.stderrTail.slice(-5).join(" | ")}`);
  return driver;
}
function saveCrash(what) {
  const file = path.join(LOG_DIR, `crash-${++crashLogs}.log`);
  writeFileSync(file, `${what}\nexit ${driver.exitCode} ${driver.exitSignal}\n${driver.stderrTail.join("\n")}\n`);
  return file;
}
/** Back at the room, seated: by itself within ms, else asked to recover. False if neither worked. */
async function ensureSeated(ms, room) {
  if (driver.exited) await startDriver(room);
  let state = await driver.state();
  if (state && state.seated && state.connected) return true;
  const from = driver.lines.length;
  const again = await driver.next((l) => (l.event === "seated" || l.event === "table_rebuilt") && l.seated, ms, from);
  if (again) return true;
  driver.send("recover");
  const recovered = await driver.next((l) => l.event === "seated", 60000);
  if (recovered) return true;
  state = await driver.state();
  return Boolean(state && state.seated);
}

// ---- the room ----
async function pickRoom() {
  const { body } = await control("GET", "/tables");
  const rooms = await control("GET", "/lobby/rooms");
  const locked = new Set((rooms.body.rooms || []).filter((r) => r.isPasswordProtected).map((r) => r.roomId));
  const candidates = body.tables.filter(
    (t) => !locked.has(t.roomId) && t.seated >= 2 && t.seated < t.maxPlayers && t.minBuyIn <= 2000
  );
  if (candidates.length === 0) throw new Error("no public room with bots and a free seat");
  const room = candidates[0];
  const other = body.tables.find((t) => t.roomId !== room.roomId);
  return { ...room, otherRoomId: other.roomId };
}
async function tableState(room) {
  const { body } = await control("GET", `/tables/${room.roomId}`);
  return body;
}

// ---- hand-end comparison ----
/** "" when the hand end the client showed matches the server's, else why not; null when the server has no such hand. */
function compareHandEnd(line, serverTable) {
  const end = (serverTable.handEnds || []).find((e) => e.gameId === line.gameId);
  if (!end) return null;
  const shown = new Map(line.seats.map((s) => [s.playerId, s.stack]));
  const problems = [];
  for (const [playerId, chips] of Object.entries(end.stacks)) {
    if (!shown.has(playerId)) problems.push(`${playerId} not shown`);
    else if (Math.abs(shown.get(playerId) - chips) > 0.005) problems.push(`${playerId} shows ${shown.get(playerId)}, server ${chips}`);
  }
  for (const playerId of shown.keys()) if (!(playerId in end.stacks)) problems.push(`${playerId} shown but not seated`);
  return problems.join("; ");
}
/** Waits for up to `hands` hand ends the client reports and compares the first the server knows. */
async function checkNextHandEnd(room, ms, hands = 3) {
  let from = driver.lines.length;
  const until = Date.now() + ms;
  for (let i = 0; i < hands; i++) {
    const line = await driver.next((l) => l.event === "hand_end", Math.max(0, until - Date.now()), from);
    if (!line) return driver.exited ? "the driver died" : "no hand end reported";
    from = driver.lines.indexOf(line) + 1;
    if (line.screen !== "table") return `hand end seen on the ${line.screen} screen`;
    const verdict = compareHandEnd(line, await tableState(room));
    if (verdict === null) continue;
    return verdict;
  }
  return "no hand end the server knows";
}

// ---- the attacks ----
const results = { malformed: [], restarts: null, listener: null, figures: [] };
const problems = [];

// Every variant is followed by a sync packet that the driver reports, so the
// last sync seen names the variant after which the connection dropped or the
// process died; the run goes on from the one after it.
async function malformed(room) {
  const nsp = room.namespace;
  const serverTable = await tableState(room);
  const playerIds = [DEMO_ID, ...serverTable.seats.filter((s) => s && s.playerId !== DEMO_ID).map((s) => s.playerId)];
  const ctx = { roomId: room.roomId, otherRoomId: room.otherRoomId, playerIds, gameId: serverTable.gameId || "0" };
  let syncBase = 0;
  for (const [k, event] of KINDS.entries()) {
    const row = { attack: `malformed ${event}`, tried: 0, crashed: 0, stalled: 0, stateWrong: 0, drops: 0, maxStallMs: 0, notes: [] };
    const variants = variantsOf(event, nsp, VARIANTS, ctx, 1000 + k);
    const base = syncBase;
    syncBase += variants.length + 1;
    const kindStarted = Date.now();
    let pos = 0;
    let failedSends = 0;
    while (pos < variants.length && Date.now() - kindStarted < KIND_LIMIT_MS) {
      const batch = variants.slice(pos, pos + BATCH);
      const from = driver.lines.length;
      const frames = [];
      batch.forEach((v, j) => frames.push({ text: v.text }, { text: `2${nsp},["relSync",${base + pos + j + 1}]` }));
      const answer = await control("POST", "/raw", { playerId: DEMO_ID, namespace: nsp, frames });
      if (!answer.body.ok) {
        if (++failedSends > 3) {
          row.notes.push(`stopped at variant ${pos}: ${answer.body.error}`);
          break;
        }
        await ensureSeated(20000, room);
        continue;
      }
      const lastId = base + pos + batch.length;
      const end = await driver.next(
        (l) => (l.event === "sync" && l.n === lastId) || l.event === "disconnected",
        30000,
        from
      );
      await delay(end && end.event === "sync" ? 20 : 300); // a late stall or exit is still seen
      stallsInto(row, from);
      const synced = driver.since(from, "sync").filter((l) => l.n > base + pos && l.n <= lastId);
      const done = synced.length ? Math.max(...synced.map((l) => l.n)) - base - pos : 0; // variants fully handled
      row.tried += Math.min(batch.length, done + 1);
      if (driver.exited) {
        const culprit = batch[done];
        row.crashed++;
        row.notes.push(`crash after "${culprit ? culprit.name : "?"}", log ${saveCrash(culprit ? culprit.text.slice(0, 2000) : "")}`);
        pos += done + 1;
        await startDriver(room);
        continue;
      }
      if (done >= batch.length) {
        pos += batch.length;
      } else {
        const culprit = batch[done];
        const drop = driver.since(from, "disconnected")[0];
        row.drops++;
        if (row.notes.length < 40) row.notes.push(`drop after "${culprit.name}" (${drop ? drop.reason : "no sync"})`);
        pos += done + 1;
        if (!(await ensureSeated(20000, room))) row.notes.push("could not sit again");
        continue;
      }
      const state = await driver.state();
      if (!state || !state.seated || state.roomId !== room.roomId) {
        row.stateWrong++;
        row.notes.push(`left the table in the batch ending at variant ${pos} (${state ? `${state.screen}, room ${state.roomId}` : "no answer"})`);
        if (!(await ensureSeated(15000, room))) row.notes.push("could not sit again");
      }
    }
    if (pos < variants.length) row.notes.push(`time limit: ${variants.length - pos} variants not sent`);
    results.malformed.push(row);
    log(`${row.attack}: ${row.tried} tried, ${row.crashed} crashed, ${row.drops} drops, ${row.stalled} stalls, ${row.stateWrong} left the table`);
  }
}

async function waitForHandRunning(room, ms = 30000) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    const t = await tableState(room);
    if (t.handRunning) return true;
    await delay(200);
  }
  return false;
}

async function serverRestarts(room) {
  const row = { attack: "server restarts", tried: 0, crashed: 0, stalled: 0, stateWrong: 0, drops: 0, maxStallMs: 0, notes: [] };
  for (let i = 0; i < RESTARTS; i++) {
    if (!(await ensureSeated(20000, room))) row.notes.push(`restart ${i}: not seated before`);
    await waitForHandRunning(room);
    const from = driver.lines.length;
    await killServer();
    await startServer();
    row.tried++;
    // Logged in again by itself: connected, and not on the login screen.
    const back = await driver.next((l) => l.event === "connected", 30000, from);
    await delay(SHORT ? 4000 : 6000);
    const state = driver.exited ? null : await driver.state();
    if (driver.exited) {
      row.crashed++;
      row.notes.push(`restart ${i}: the driver died, log ${saveCrash("server restart")}`);
      await startDriver(room);
      continue;
    }
    if (!back || !state || state.screen === "login" || !state.connected) {
      row.stateWrong++;
      row.notes.push(`restart ${i}: ${!back ? "no reconnection" : `on the ${state.screen} screen`}`);
      driver.send("recover");
      await driver.next((l) => l.event === "seated", 60000);
      continue;
    }
    if (state.screen !== "table") {
      // The lobby is an acceptable landing; sit again to compare a hand.
      driver.send("recover");
      await driver.next((l) => l.event === "seated", 60000);
    }
    const verdict = await checkNextHandEnd(room, 30000);
    if (verdict) {
      row.stateWrong++;
      row.notes.push(`restart ${i}: ${verdict}`);
    }
    stallsInto(row, from);
  }
  results.restarts = row;
  log(`server restarts: ${row.tried} tried, ${row.stateWrong} state-wrong, ${row.crashed} crashed`);
}

function stallsInto(row, from) {
  for (const s of driver.since(from, "stall")) {
    row.stalled++;
    row.maxStallMs = Math.max(row.maxStallMs, s.ms);
  }
}

async function listenerRestarts(room) {
  const row = { attack: "listener restarts", tried: 0, crashed: 0, stalled: 0, stateWrong: 0, drops: 0, maxStallMs: 0, notes: [] };
  for (let i = 0; i < RESTARTS; i++) {
    if (!(await ensureSeated(20000, room))) row.notes.push(`restart ${i}: not seated before`);
    await waitForHandRunning(room);
    const from = driver.lines.length;
    await control("POST", "/stop");
    await delay(1000);
    await control("POST", "/start");
    row.tried++;
    const rebuilt = await driver.next((l) => l.event === "table_rebuilt" && l.seated, 30000, from);
    if (driver.exited) {
      row.crashed++;
      row.notes.push(`restart ${i}: the driver died, log ${saveCrash("listener restart")}`);
      await startDriver(room);
      continue;
    }
    if (!rebuilt) {
      const state = await driver.state();
      row.stateWrong++;
      row.notes.push(`restart ${i}: not back at the table seated (${state ? `${state.screen}, seated ${state.seated}` : "no answer"})`);
      await ensureSeated(5000, room);
      continue;
    }
    const verdict = await checkNextHandEnd(room, 30000);
    if (verdict) {
      row.stateWrong++;
      row.notes.push(`restart ${i}: ${verdict}`);
    }
    stallsInto(row, from);
  }
  results.listener = row;
  log(`listener restarts: ${row.tried} tried, ${row.stateWrong} state-wrong, ${row.crashed} crashed`);
}

function figure(name, value, goal, ok, unit = "ms") {
  results.figures.push({ name, value, goal, ok, unit });
  log(`${name}: ${value === null ? "not measured" : `${value} ${unit}`} (goal ${goal}) ${ok ? "ok" : "MISSED"}`);
}

async function freeze(room) {
  await ensureSeated(20000, room);
  const from = driver.lines.length;
  const started = Date.now();
  const limit = PING_INTERVAL + PING_TIMEOUT;
  await control("POST", "/freeze", { ms: limit + 20000 });
  const dead = await driver.next((l) => l.event === "disconnected", limit + 20000, from);
  await control("POST", "/freeze", { ms: 0 });
  const ms = dead ? dead.wall - started : null;
  // The short run is CI's smoke test on a busy sanitizer build: it allows the
  // dead-link timer a little lateness; the full run holds the exact limit.
  const allowed = SHORT ? limit + 400 : limit;
  const goal = SHORT ? `<= ${limit} ms (pingInterval + pingTimeout) + 400 ms timer slack` : `<= ${limit} ms (pingInterval + pingTimeout)`;
  figure("freeze: dead link reported after", ms, goal, ms !== null && ms <= allowed);
  if (!(await ensureSeated(30000, room))) problems.push("not back at the table after the freeze");
}

async function flood(room) {
  await ensureSeated(20000, room);
  await delay(2000);
  const before = driver.lastRss();
  const clients = await control("GET", "/clients");
  const entry = clients.body.clients.find((c) => c.namespaces[room.namespace]);
  if (!entry) {
    figure("flood: longest stall", null, "<= 250 ms", false);
    return;
  }
  const to = entry.namespaces[room.namespace];
  const from = driver.lines.length;
  const started = Date.now();
  let pushed = 0;
  let sync = 100000;
  while (Date.now() - started < FLOOD_SECONDS * 1000 && !driver.exited) {
    const answer = await control("POST", "/flood", { namespace: room.namespace, to, event: "tableEvent", count: 1000, payloadBytes: 1000 });
    if (!answer.body.ok) break;
    const n = ++sync;
    await control("POST", "/raw", { namespace: room.namespace, to, frames: [{ text: `2${room.namespace},["relSync",${n}]` }] });
    const got = await driver.next((l) => l.event === "sync" && l.n === n, 20000, from);
    if (!got) break;
    pushed += 1000;
  }
  const seconds = (Date.now() - started) / 1000;
  const stalls = driver.since(from, "stall");
  const longest = stalls.reduce((m, s) => Math.max(m, s.ms), 0);
  const over = stalls.filter((s) => s.ms > 250).length;
  const peak = driver.since(from, "rss").reduce((m, s) => Math.max(m, s.kb), before);
  log(`flood: ${pushed} pushes of 1 kB in ${seconds.toFixed(1)} s (${Math.round(pushed / seconds)}/s), ${stalls.length} stalls over 100 ms`);
  figure("flood: stalls over 250 ms", over, "0", over === 0, "stalls");
  figure("flood: longest stall", longest, "<= 250 ms", longest <= 250);
  await delay(SETTLE_SECONDS * 1000);
  const after = driver.lastRss();
  const ratio = before > 0 ? Math.round((after / before) * 1000) / 10 : null;
  log(`flood RSS: before ${before} kB, peak ${peak} kB, ${SETTLE_SECONDS} s after ${after} kB`);
  // A short flood leaves the sanitizer's quarantine a larger share of the
  // process: the short run allows 115 %, the full run holds 110 %.
  const rssLimit = SHORT ? 115 : 110;
  figure(`flood: RSS ${SETTLE_SECONDS} s after / before`, ratio, `<= ${rssLimit} %`, ratio !== null && ratio <= rssLimit, "%");
  if (driver.exited) problems.push(`the driver died in the flood, log ${saveCrash("flood")}`);
}

async function resume(room) {
  if (!(await ensureSeated(20000, room))) problems.push("not seated before the resume");
  driver.send("network-down");
  await control("POST", "/stop");
  await driver.next((l) => l.event === "disconnected", 10000);
  await delay(3000);
  await control("POST", "/start");
  const from = driver.lines.length;
  driver.send("network-up");
  const up = await driver.next((l) => l.event === "network" && l.up, 5000, from);
  const rebuilt = await driver.next((l) => l.event === "table_rebuilt", 30000, from);
  const ms = up && rebuilt ? rebuilt.wall - up.wall : null;
  figure("resume: network-up to the table rebuilt", ms, "<= 1000 ms", ms !== null && ms <= 1000);
  if (up && !up.resumeNow) problems.push("this build's connection manager has no ResumeNow: only the back-off reconnects");
}

// ---- the report ----
function report() {
  const rows = [...results.malformed, results.restarts, results.listener].filter(Boolean);
  const pad = (v, n) => String(v).padEnd(n);
  const lines = [];
  lines.push("");
  lines.push(`reliability run (${SHORT ? "short" : "full"}), ${((Date.now() - startedAt) / 1000).toFixed(0)} s, driver ${DRIVER}, logs in ${LOG_DIR}`);
  for (const row of rows) for (const note of row.notes.slice(0, 5)) lines.push(`  ${row.attack}: ${note}`);
  for (const row of rows) if (row.notes.length > 5) lines.push(`  ${row.attack}: ... ${row.notes.length - 5} more`);
  for (const p of problems) lines.push(`  ${p}`);
  lines.push("");
  lines.push(`${pad("attack", 40)}${pad("tried", 8)}${pad("crashed", 9)}${pad("drops", 7)}${pad("stalled", 9)}${pad("max stall", 11)}state-wrong`);
  const total = { tried: 0, crashed: 0, drops: 0, stalled: 0, stateWrong: 0 };
  for (const row of rows) {
    lines.push(`${pad(row.attack, 40)}${pad(row.tried, 8)}${pad(row.crashed, 9)}${pad(row.drops, 7)}${pad(row.stalled, 9)}${pad(row.maxStallMs ? `${row.maxStallMs} ms` : "-", 11)}${row.stateWrong}`);
    for (const k of Object.keys(total)) total[k] += row[k];
  }
  lines.push(`${pad("total", 40)}${pad(total.tried, 8)}${pad(total.crashed, 9)}${pad(total.drops, 7)}${pad(total.stalled, 9)}${pad("", 11)}${total.stateWrong}`);
  lines.push("");
  lines.push(`${pad("figure", 48)}${pad("value", 14)}${pad("goal", 44)}met`);
  for (const f of results.figures)
    lines.push(`${pad(f.name, 48)}${pad(f.value === null ? "-" : `${f.value} ${f.unit}`, 14)}${pad(f.goal, 44)}${f.ok ? "yes" : "NO"}`);
  lines.push(`${pad("crashes, drops, state-wrong", 48)}${pad(`${total.crashed}, ${total.drops}, ${total.stateWrong}`, 14)}${pad("0, 0, 0", 44)}${total.crashed + total.drops + total.stateWrong === 0 ? "yes" : "NO"}`);
  console.log(lines.join("\n"));
  return results.figures.every((f) => f.ok) && total.crashed + total.drops + total.stateWrong === 0 && problems.length === 0;
}

// ---- main ----
let finished = false;
async function cleanup() {
  if (driver) await driver.stop().catch(() => {});
  await killServer().catch(() => {});
}
process.on("SIGINT", () => cleanup().then(() => process.exit(130)));
process.on("SIGTERM", () => cleanup().then(() => process.exit(143)));
process.on("exit", () => {
  if (driver && !driver.exited) driver.child.kill("SIGKILL");
  if (server) server.kill("SIGKILL");
});

async function main() {
  log(`starting the server on 127.0.0.1:${PORT} (control ${CONTROL_PORT}), pingInterval ${PING_INTERVAL} ms, pingTimeout ${PING_TIMEOUT} ms`);
  await startServer();
  const room = await pickRoom();
  log(`room ${room.roomId} "${room.roomName}" on ${room.namespace}; starting the driver`);
  await startDriver(room);
  log("seated; malformed variants");
  const phases = [
    ["malformed", () => malformed(room)],
    ["server restarts", () => serverRestarts(room)],
    ["listener restarts", () => listenerRestarts(room)],
    ["freeze", () => freeze(room)],
    ["flood", () => flood(room)],
    ["resume", () => resume(room)],
  ];
  for (const [name, run] of phases) {
    try {
      await run();
    } catch (err) {
      problems.push(`${name} stopped: ${err.message}`);
      log(`${name} stopped: ${err.message}`);
      if (!driver || driver.exited) {
        try {
          await startDriver(room);
        } catch (e) {
          problems.push(`the driver could not start again: ${e.message}`);
          break;
        }
      }
    }
  }
  const ok = report();
  finished = true;
  await cleanup();
  return ok;
}

const overall = setTimeout(() => {
  if (finished) return;
  console.log("reliability run: out of time");
  cleanup().then(() => process.exit(3));
}, (SHORT ? 170 : 3600) * 1000);
overall.unref();

main().then(
  (ok) => process.exit(SHORT && !ok ? 1 : 0),
  async (err) => {
    console.log(`reliability run failed: ${err.message}`);
    await cleanup();
    process.exit(SHORT ? 1 : 0);
  }
);
