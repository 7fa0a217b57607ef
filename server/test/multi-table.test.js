"use strict";

// One player at several cash tables at once: buy-ins checked against one
// balance, the running games that name every table the player sits at (also
// after leaving their screens), the control channel's state of every table,
// and the seats kept when the app starts again on the same device.

const test = require("node:test");
const assert = require("node:assert/strict");
const { connectClient, connected, delay, WAIT_MS } = require("../test-support/helpers");
const { ask, withServer, demo, balance, refused } = require("../test-support/tournament-helpers");
const { DEMO_ACCOUNT } = require("../src/accounts");
const { MESSAGES } = require("../src/tables");

const DEMO_ID = DEMO_ACCOUNT.id;

async function cashRooms(server, root) {
  const seated = new Map((await server.control("GET", "/tables")).body.tables.map((r) => [r.roomId, r.seated]));
  const answer = await ask(root, "SearchLobby", { gametype: "texas", game: "all", stacks: "all", maxPlayer: "all", currencyType: "cash", playerId: DEMO_ID });
  return answer.result.filter((r) => !r.isPasswordProtected && seated.get(r.roomId) < r.maxPlayers - 1);
}

const tableSocket = (root, room) => connected(root.io.socket("/" + room.namespaceString));
const join = (socket, room, chips, seatIndex) => ask(socket, "JoinRoom", { roomId: room.roomId, playerId: DEMO_ID, chips, seatIndex });
const freeSeat = async (server, room) => (await server.control("GET", `/tables/${room.roomId}`)).body.seats.findIndex((s) => s === null);

async function seatAt(server, root, room, chips) {
  const socket = await tableSocket(root, room);
  const answer = await join(socket, room, String(chips), await freeSeat(server, room));
  return { socket, answer };
}

async function until(what, predicate, ms = WAIT_MS) {
  const deadline = Date.now() + ms;
  while (!(await predicate())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await delay(20);
  }
}

test("one player sits at three tables, each buy-in taken from the one balance", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const rooms = (await cashRooms(server, root)).slice(0, 4);
  assert.ok(rooms.length >= 4, "four open rooms");
  const start = await balance(server, DEMO_ID);
  let spent = 0;
  for (const room of rooms.slice(0, 3)) {
    const { answer } = await seatAt(server, root, room, room.minBuyIn);
    assert.equal(answer.status, "success", `seated at ${room.roomName}`);
    spent += room.minBuyIn;
    assert.equal(await balance(server, DEMO_ID), start - spent);
  }
  // A fourth buy-in larger than what is left is refused and takes nothing.
  const accounts = server.app.modules.services.get("accounts");
  accounts.update(DEMO_ID, { chips: rooms[3].minBuyIn - 1 });
  const { answer } = await seatAt(server, root, rooms[3], rooms[3].minBuyIn);
  assert.deepEqual(answer, refused(MESSAGES.notEnoughChips, "400"));
  assert.equal(await balance(server, DEMO_ID), rooms[3].minBuyIn - 1);
});

test("the running games name every table the player sits at, in the order seated", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const rooms = (await cashRooms(server, root)).slice(0, 3);
  const sockets = [];
  for (const room of rooms) {
    const { socket, answer } = await seatAt(server, root, room, room.minBuyIn);
    assert.equal(answer.status, "success");
    sockets.push(socket);
  }
  // The player leaves the screens of two tables (nothing is sent for that)
  // and unsubscribes the third's events: still seated at all three.
  assert.equal((await ask(sockets[2], "UnSubscribeRoom", { roomId: rooms[2].roomId, playerId: DEMO_ID })).status, "success");
  const list = await ask(root, "GetRunningGameList", { playerId: DEMO_ID });
  assert.equal(list.status, "success");
  assert.deepEqual(list.result.map((r) => r.roomId), rooms.map((r) => r.roomId));
  assert.deepEqual(list.result.map((r) => r.namespaceString), rooms.map((r) => r.namespaceString));
  const running = await ask(root, "CheckRunningGame", { playerId: DEMO_ID });
  assert.equal(running.status, "success");
  assert.deepEqual(running.result.map((g) => [g.roomId, g.isTournament]), rooms.map((r) => [r.roomId, false]));

  // Leaving one table drops it from both lists.
  assert.equal((await ask(sockets[1], "LeaveRoom", { roomId: rooms[1].roomId, playerId: DEMO_ID })).status, "success");
  const after = await ask(root, "GetRunningGameList", { playerId: DEMO_ID });
  assert.deepEqual(after.result.map((r) => r.roomId), [rooms[0].roomId, rooms[2].roomId]);
  const runningAfter = await ask(root, "CheckRunningGame", { playerId: DEMO_ID });
  assert.deepEqual(runningAfter.result.map((g) => g.roomId), [rooms[0].roomId, rooms[2].roomId]);
});

test("the control channel gives the state of every table at once", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const [a, b] = await cashRooms(server, root);
  await seatAt(server, root, a, a.minBuyIn);
  await seatAt(server, root, b, b.maxBuyIn);
  const { status, body } = await server.control("GET", "/tables/state");
  assert.equal(status, 200);
  const all = (await server.control("GET", "/tables")).body.tables.map((r) => r.roomId);
  assert.deepEqual(body.tables.filter((r) => !r.isTournament).map((r) => r.roomId), all);
  for (const [room, chips] of [[a, a.minBuyIn], [b, b.maxBuyIn]]) {
    const state = body.tables.find((r) => r.roomId === room.roomId);
    const own = state.seats.find((s) => s && s.playerId === DEMO_ID);
    assert.equal(own.chips, chips, `the stack at ${room.roomName}`);
    for (const key of ["handNumber", "handRunning", "gameId", "currentRound", "turnPlayerId", "handEnds", "pot"])
      assert.ok(Object.hasOwn(state, key), `${key} at ${room.roomName}`);
    assert.equal(typeof state.turnPlayerId, "string");
  }
  assert.equal((await server.control("GET", "/tables/state", undefined, "wrong-token")).status, 401);
});

test("the app started again on the same device keeps the seats; another device leaves them", async (t) => {
  const server = await withServer(t);
  const device = "device-demo";
  const first = await demo(t, server);
  const rooms = (await cashRooms(server, first)).slice(0, 2);
  for (const room of rooms) assert.equal((await seatAt(server, first, room, room.minBuyIn)).answer.status, "success");
  const rootId = first.id;
  first.io.engine.close(); // the app ends without logging out
  await until("the server to see the disconnect", () => !server.app.io.of("/").sockets.has(rootId));

  const login = async (deviceId) => {
    const root = connectClient(server, "/", { query: { device_id: deviceId } });
    t.after(() => root.io.engine && root.io.engine.close());
    await connected(root);
    const answer = await ask(root, "LoginPlayer", {
      username: "demo", password: "demo123", forceLogin: true, AppId: "", deviceId, fcmId: "", os: "android", appVersion: "1.0.0",
    });
    assert.equal(answer.status, "success");
    return root;
  };
  const again = await login(device);
  const list = await ask(again, "GetRunningGameList", { playerId: DEMO_ID });
  assert.deepEqual(list.result.map((r) => r.roomId), rooms.map((r) => r.roomId), "the seats stayed");
  const table = await tableSocket(again, rooms[0]);
  const subscribed = await ask(table, "SubscribeRoom", { playerId: DEMO_ID, roomId: rooms[0].roomId });
  assert.equal(subscribed.status, "success");
  assert.equal(subscribed.result.oldPlayerBuyIn, rooms[0].minBuyIn, "the new connection speaks for the seat");

  const other = await login("device-other");
  const none = await ask(other, "CheckRunningGame", { playerId: DEMO_ID });
  assert.equal(none.status, "failed", "a login on another device leaves every seat");
  assert.equal(await balance(server, DEMO_ID), 10000);
});
