"use strict";

// Helpers of the tournament tests: logged-in players on their own
// connections, requests with bounded waits, the control channel's view.

const assert = require("node:assert/strict");
const { startServer, connectClient, connected, withTimeout, WAIT_MS } = require("./helpers");

const ask = (socket, event, ...args) => withTimeout(socket.emitWithAck(event, ...args), WAIT_MS, `the answer to "${event}"`);

async function withServer(t, options = {}) {
  const server = await startServer(options);
  t.after(() => server.close());
  return server;
}

async function rootClient(t, server, { username, password, device }) {
  const root = connectClient(server, "/", { query: { device_id: device } });
  t.after(() => root.io.engine && root.io.engine.close());
  await connected(root);
  const answer = await ask(root, "LoginPlayer", {
    username, password, forceLogin: true, AppId: "", deviceId: device, fcmId: "", os: "android", appVersion: "1.0.0",
  });
  assert.equal(answer.status, "success", `login of ${username}`);
  root.playerId = answer.result.playerId;
  return root;
}

const demo = (t, server) => rootClient(t, server, { username: "demo", password: "demo123", device: "device-demo" });

/** Registers an account (10000 chips) and logs it in on a connection of its own. */
async function registered(t, server, username) {
  const device = `device-${username}`;
  const first = connectClient(server, "/", { query: { device_id: device } });
  await connected(first);
  const answer = await ask(first, "RegisterPlayer", {
    name: "Test Player", username, password: "pw-" + username, email: `${username}@example.org`, phone: "0123456789",
    device_id: device, os: "android", appVersion: "1.0.0",
  });
  assert.equal(answer.status, "success");
  first.close();
  return rootClient(t, server, { username, password: "pw-" + username, device });
}

/** The socket of a tournament namespace on the same connection as root. */
async function gameSocket(root, kind) {
  const socket = await connected(root.io.socket(kind === "sng" ? "/cash_sng_texas" : "/cash_regular_texas"));
  socket.playerId = root.playerId;
  return socket;
}

const tournamentsOf = async (server) => (await server.control("GET", "/tournaments")).body.tournaments;
const tournamentView = async (server, id) => (await tournamentsOf(server)).find((x) => x.tournamentId === id);
const balance = async (server, playerId) => (await server.control("GET", "/accounts")).body.accounts.find((a) => a.playerId === playerId).chips;

const sngFilter = (playerId, extra = {}) => ({ gametype: "texas", game: "all", stacks: "all", maxPlayer: "all", playerId, ...extra });
async function sitAndGos(root) {
  const answer = await ask(root, "SearchSngLobby", sngFilter(root.playerId));
  assert.equal(answer.status, "success");
  return answer.result;
}
async function scheduled(root) {
  const all = [];
  for (const tableSpeed of ["regular", "turbo", "hyper_turbo"])
    all.push(...(await ask(root, "SearchTournamentLobby", { tableSpeed, ...sngFilter(root.playerId) })).result);
  return all;
}

/** Records every event a socket gets: { name: [payload, ...] } plus an ordered log. */
function recorder(socket) {
  const seen = { log: [] };
  socket.onAny((event, ...args) => {
    const payload = args[args.length - 1];
    (seen[event] = seen[event] || []).push(payload);
    seen.log.push([event, payload]);
  });
  return seen;
}

/** Resolves when predicate() holds, checked every 20 ms, within ms. */
async function until(predicate, ms, what) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await predicate();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out after ${ms} ms waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

const refused = (message, statusCode = "409") => ({ status: "failed", message, statusCode });

module.exports = { ask, withServer, rootClient, demo, registered, gameSocket, tournamentsOf, tournamentView, balance, sitAndGos, scheduled, recorder, until, refused, sngFilter };
