"use strict";

// The lobby module against a real in-process server: stake levels, the three
// searches and their filters, running games and the private-room password.

const test = require("node:test");
const assert = require("node:assert/strict");
const { startServer, connectClient, connected, withTimeout, WAIT_MS, capturingLog } = require("../test-support/helpers");
const { DEMO_ACCOUNT } = require("../src/accounts");

const DEMO_ID = DEMO_ACCOUNT.id;

function ask(socket, event, ...args) {
  return withTimeout(socket.emitWithAck(event, ...args), WAIT_MS, `the answer to "${event}"`);
}

async function client(t, server) {
  const socket = connectClient(server, "/", { query: { device_id: "device-1" } });
  t.after(() => socket.close());
  return connected(socket);
}

async function loggedIn(t, server) {
  const socket = await client(t, server);
  const answer = await ask(socket, "LoginPlayer", {
    username: "demo", password: "demo123", forceLogin: true, AppId: "", deviceId: "device-1", fcmId: "", os: "android", appVersion: "1.0.0",
  });
  assert.equal(answer.status, "success");
  return socket;
}

async function withServer(t, options = {}) {
  const server = await startServer(options);
  t.after(() => server.close());
  return server;
}

const cash = (extra = {}) => ({ gametype: "texas", game: "all", stacks: "all", maxPlayer: "all", currencyType: "cash", playerId: DEMO_ID, ...extra });
const sng = (extra = {}) => ({ gametype: "texas", game: "all", stacks: "all", maxPlayer: "all", playerId: DEMO_ID, ...extra });
const scheduled = (extra = {}) => ({ tableSpeed: "regular", ...sng(extra) });

const ROOM_TYPES = {
  roomId: "string", roomName: "string", status: "string", stake: "string", currencyType: "string", type: "string",
  playerCount: "integer", maxPlayers: "integer", pot: "number", minBuyIn: "number", maxBuyIn: "number",
  gameLimit: "string", isLimitGame: "boolean", smallBlind: "number", bigBlind: "number", isTournament: "boolean",
  isPasswordProtected: "boolean", namespaceString: "string", pokerGameType: "string", pokerGameFormat: "string",
};

function assertShape(record, types) {
  assert.deepEqual(Object.keys(record).sort(), Object.keys(types).sort());
  for (const [key, type] of Object.entries(types)) {
    if (type === "integer") assert.ok(Number.isInteger(record[key]), `${key} is an integer`);
    else assert.equal(typeof record[key], type, `${key} is a ${type}`);
  }
}

test("every lobby request needs the caller's own logged-in player", async (t) => {
  const server = await withServer(t);
  const anonymous = await client(t, server);
  for (const event of ["GetStacks", "SearchLobby", "SearchSngLobby", "SearchTournamentLobby", "CheckRunningGame", "GetRunningGameList", "PrivateRoomLogin"]) {
    const answer = await ask(anonymous, event, { ...scheduled(), currencyType: "cash", roomId: "x", password: "p" });
    assert.deepEqual(answer, { status: "failed", message: "Please log in first.", statusCode: "401" }, event);
  }
  const socket = await loggedIn(t, server);
  const other = await ask(socket, "GetStacks", { playerId: "000000000000000000000999" });
  assert.deepEqual(other, { status: "failed", message: "You can only ask for your own player.", statusCode: "403" });
  assert.equal((await ask(socket, "GetStacks", "not an object")).message, "Invalid request.");
  assert.equal((await ask(socket, "GetStacks", { playerId: 1 })).message, '"playerId" must be a text.');
});

test("stake levels in the client's shape", async (t) => {
  const server = await withServer(t);
  const socket = await loggedIn(t, server);
  const answer = await ask(socket, "GetStacks", { playerId: DEMO_ID });
  assert.equal(answer.status, "success");
  assert.equal(answer.statusCode, "200");
  assert.ok(answer.result.length >= 3);
  for (const level of answer.result) assertShape(level, { _id: "string", minStack: "number", maxStack: "number", flag: "string", __v: "integer" });
  assert.deepEqual(answer.result.slice(0, 2).map((l) => [l.minStack, l.maxStack]), [[0.5, 1], [1, 2]]);
});

test("the cash search applies every filter the client sends", async (t) => {
  const server = await withServer(t);
  const socket = await loggedIn(t, server);
  const all = await ask(socket, "SearchLobby", cash());
  assert.equal(all.status, "success");
  assert.ok(all.result.length > 20);
  for (const room of all.result) assertShape(room, ROOM_TYPES);
  assert.ok(all.result.every((r) => r.currencyType === "cash"));
  assert.equal(new Set(all.result.map((r) => r.namespaceString)).size, all.result.length, "one namespace per room");
  assert.ok(all.result.some((r) => r.isPasswordProtected));
  for (const [filters, check] of [
    [{ game: "no_limit" }, (r) => r.gameLimit === "No_Limit"],
    [{ game: "pot_limit" }, (r) => r.gameLimit === "Pot_Limit"],
    [{ stacks: "10/20" }, (r) => r.stake === "10/20"],
    [{ stacks: "0.5/1" }, (r) => r.stake === "0.5/1"],
    [{ maxPlayer: "6" }, (r) => r.maxPlayers === 6],
    [{ game: "limit", stacks: "1/2", maxPlayer: "9" }, (r) => r.gameLimit === "Limit" && r.stake === "1/2" && r.maxPlayers === 9],
  ]) {
    const answer = await ask(socket, "SearchLobby", cash(filters));
    assert.ok(answer.result.length > 0, JSON.stringify(filters));
    assert.ok(answer.result.length < all.result.length);
    assert.ok(answer.result.every(check), JSON.stringify(filters));
  }
  const coins = await ask(socket, "SearchLobby", cash({ currencyType: "coin" }));
  assert.ok(coins.result.length > 0 && coins.result.every((r) => r.currencyType === "coin"));
  assert.deepEqual((await ask(socket, "SearchLobby", cash({ gametype: "omaha" }))).result, []);
  assert.deepEqual((await ask(socket, "SearchLobby", cash({ stacks: "3/7" }))).result, []);
});

test("searches refuse keys of the wrong type or value", async (t) => {
  const server = await withServer(t);
  const socket = await loggedIn(t, server);
  for (const [event, payload, message] of [
    ["SearchLobby", cash({ game: "No Limit" }), '"game" is not a known value.'],
    ["SearchLobby", cash({ maxPlayer: 6 }), '"maxPlayer" must be a text.'],
    ["SearchLobby", cash({ currencyType: "gold" }), '"currencyType" is not a known value.'],
    ["SearchLobby", cash({ stacks: "ten" }), '"stacks" is not a known value.'],
    ["SearchTournamentLobby", scheduled({ tableSpeed: "fast" }), '"tableSpeed" is not a known value.'],
    ["SearchSngLobby", { playerId: DEMO_ID }, '"gametype" is missing.'],
  ]) {
    const answer = await ask(socket, event, payload);
    assert.deepEqual(answer, { status: "failed", message, statusCode: "400" }, `${event} ${JSON.stringify(payload)}`);
  }
});

test("sit-and-go and scheduled lists", async (t) => {
  const server = await withServer(t);
  const socket = await loggedIn(t, server);
  const sngs = await ask(socket, "SearchSngLobby", sng());
  assert.ok(sngs.result.length >= 4);
  for (const s of sngs.result)
    assertShape(s, { id: "string", roomId: "string", type: "string", name: "string", seat: "string", blinds: "string", buyIn: "string", status: "string" });
  const sixMax = await ask(socket, "SearchSngLobby", sng({ maxPlayer: "6" }));
  assert.ok(sixMax.result.length > 0 && sixMax.result.every((s) => s.seat.endsWith("/6")));
  const all = await ask(socket, "SearchTournamentLobby", scheduled());
  for (const s of all.result)
    assertShape(s, { type: "string", tournamentId: "string", name: "string", buyIn: "string", status: "string", players: "integer", dateTime: "string" });
  const turbo = await ask(socket, "SearchTournamentLobby", scheduled({ tableSpeed: "turbo" }));
  assert.ok(turbo.result.length > 0);
  assert.notDeepEqual(turbo.result, all.result);
  assert.ok((await ask(socket, "SearchTournamentLobby", scheduled({ tableSpeed: "hyper_turbo" }))).result.length > 0);
});

test("running games follow the seating", async (t) => {
  const server = await withServer(t);
  const socket = await loggedIn(t, server);
  assert.deepEqual(await ask(socket, "CheckRunningGame", { playerId: DEMO_ID }), { status: "failed", message: "No Running Game Found!", statusCode: "404" });
  assert.deepEqual((await ask(socket, "GetRunningGameList", { playerId: DEMO_ID })).result, []);
  const rooms = (await server.control("GET", "/lobby/rooms")).body.rooms;
  const seat = await server.control("POST", "/lobby/seat", { playerId: DEMO_ID, roomId: rooms[0].roomId });
  assert.equal(seat.status, 200);
  const running = await ask(socket, "CheckRunningGame", { playerId: DEMO_ID });
  assert.equal(running.status, "success");
  assert.equal(running.result.length, 1);
  assertShape(running.result[0], { roomId: "string", tableNumber: "string", isTournament: "boolean", tournamentType: "string", type: "string" });
  const list = await ask(socket, "GetRunningGameList", { playerId: DEMO_ID });
  assert.equal(list.result[0].roomId, rooms[0].roomId);
  assertShape(list.result[0], ROOM_TYPES);
  assert.equal((await server.control("POST", "/lobby/seat", { playerId: DEMO_ID, roomId: "nope" })).status, 404);
});

test("private rooms check the password without logging it", async (t) => {
  const log = capturingLog();
  const server = await withServer(t, { log });
  const socket = await loggedIn(t, server);
  const rooms = (await server.control("GET", "/lobby/rooms")).body.rooms;
  const blue = rooms.find((r) => r.roomName === "Blue Room");
  assert.ok(blue && blue.isPasswordProtected);
  const wrong = await ask(socket, "PrivateRoomLogin", { playerId: DEMO_ID, roomId: blue.roomId, password: "guess-123" });
  assert.deepEqual(wrong, { status: "failed", message: "Incorrect password.", statusCode: "403" });
  const empty = await ask(socket, "PrivateRoomLogin", { playerId: DEMO_ID, roomId: blue.roomId, password: "" });
  assert.equal(empty.message, "Incorrect password.");
  const right = await ask(socket, "PrivateRoomLogin", { playerId: DEMO_ID, roomId: blue.roomId, password: "blue-room" });
  assert.deepEqual(right, { status: "success", message: "Password accepted.", statusCode: "200" });
  assert.equal((await ask(socket, "PrivateRoomLogin", { playerId: DEMO_ID, roomId: "nope", password: "x" })).message, "Table not found");
  assert.equal((await ask(socket, "PrivateRoomLogin", { playerId: DEMO_ID, roomId: blue.roomId, password: 5 })).message, '"password" must be a text.');
  const text = log.text();
  assert.ok(!text.includes("guess-123") && !text.includes("blue-room"), "no password in the log");
});

test("scheduled tournaments start after the server did, whatever the day", async (t) => {
  const before = Date.now();
  const server = await withServer(t);
  const socket = await loggedIn(t, server);
  const all = [];
  for (const tableSpeed of ["regular", "turbo", "hyper_turbo"])
    all.push(...(await ask(socket, "SearchTournamentLobby", scheduled({ tableSpeed }))).result);
  assert.ok(all.length > 0);
  const minute = 60 * 1000;
  for (const s of all) {
    const start = Date.parse(s.dateTime.replace(" ", "T") + ":00Z");
    assert.ok(Number.isFinite(start), s.dateTime);
    // Whole minutes, UTC: a start may read up to a minute before the server's.
    assert.ok(start >= before - minute, `${s.name} at ${s.dateTime} is before the server started`);
    assert.ok(start <= Date.now() + 48 * 3600 * 1000, `${s.name} at ${s.dateTime} is too far ahead`);
    if (s.status === "registering") assert.ok(start > before, `${s.name} is registering for a past start`);
  }
});

test("the catalogue's tournament times follow the time it is given", () => {
  const { tournaments } = require("../src/lobby-catalogue");
  const at = Date.UTC(2031, 5, 1, 8, 0, 0);
  const later = tournaments(at).map((x) => x.record.dateTime);
  assert.ok(later.every((d) => d >= "2031-06-01 08:00"), later.join(", "));
  assert.notDeepEqual(tournaments(Date.UTC(2020, 0, 1)).map((x) => x.record.dateTime), later);
});
