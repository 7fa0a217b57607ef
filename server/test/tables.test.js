"use strict";

// The cash tables against a real in-process server: the room namespaces,
// subscriptions and their answer, seats with buy-ins debited from the
// account and credited back, re-buys, pre-action choices, bots, and seats
// across dropped connections, new logins and the end of a session.

const test = require("node:test");
const assert = require("node:assert/strict");
const { startServer, connectClient, connected, withTimeout, once, delay, WAIT_MS } = require("../test-support/helpers");
const { DEMO_ACCOUNT } = require("../src/accounts");
const { MESSAGES } = require("../src/tables");
const { AVATAR_COUNT } = require("../src/table-bots");

const DEMO_ID = DEMO_ACCOUNT.id;
const DEVICE = "device-1";

function ask(socket, event, ...args) {
  return withTimeout(socket.emitWithAck(event, ...args), WAIT_MS, `the answer to "${event}"`);
}

const refused = (message, statusCode = "400") => ({ status: "failed", message, statusCode });
const ok = (message) => ({ status: "success", message, statusCode: "200" });

async function waitFor(what, predicate, ms = WAIT_MS) {
  const deadline = Date.now() + ms;
  for (;;) {
    if (await predicate()) return;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await delay(20);
  }
}

async function withServer(t, options = {}) {
  const server = await startServer(options);
  t.after(() => server.close());
  return server;
}

/** A root connection (closed after the test), logged in when a user name is given. */
async function rootClient(t, server, { username, password, device = DEVICE, forceLogin = true } = {}) {
  const root = connectClient(server, "/", { query: { device_id: device } });
  t.after(() => root.io.engine && root.io.engine.close());
  await connected(root);
  if (username) {
    const answer = await ask(root, "LoginPlayer", {
      username, password, forceLogin, AppId: "", deviceId: device, fcmId: "", os: "android", appVersion: "1.0.0",
    });
    assert.equal(answer.status, "success", `login of ${username}`);
    root.playerId = answer.result.playerId;
  }
  return root;
}

const demo = (t, server, extra = {}) => rootClient(t, server, { username: "demo", password: "demo123", ...extra });

/** Registers a second account and logs it in on a connection of its own. */
async function registered(t, server, username) {
  const root = await rootClient(t, server, { device: `device-${username}` });
  const answer = await ask(root, "RegisterPlayer", {
    name: "Test Player", username, password: "pw-" + username, email: `${username}@example.org`, phone: "0123456789",
    device_id: `device-${username}`, os: "android", appVersion: "1.0.0",
  });
  assert.equal(answer.status, "success");
  root.close();
  return rootClient(t, server, { username, password: "pw-" + username, device: `device-${username}` });
}

/** The socket of a room's game namespace on the same connection as root. */
async function tableSocket(root, room) {
  const socket = root.io.socket("/" + room.namespaceString);
  return connected(socket);
}

/** Every room the lobby lists (cash and coin), with its seat count from the control channel. */
async function roomsOf(server, root) {
  const seated = new Map((await server.control("GET", "/tables")).body.tables.map((r) => [r.roomId, r.seated]));
  const list = [];
  for (const currencyType of ["cash", "coin"]) {
    const answer = await ask(root, "SearchLobby", { gametype: "texas", game: "all", stacks: "all", maxPlayer: "all", currencyType, playerId: root.playerId });
    for (const room of answer.result) list.push({ ...room, seated: seated.get(room.roomId) });
  }
  return list;
}

/** Rooms without bots or password, at least 6 seats, optionally with a given maximum buy-in. */
function emptyRooms(rooms, filter = () => true) {
  return rooms.filter((r) => r.seated === 0 && !r.isPasswordProtected && r.maxPlayers >= 6 && filter(r));
}

const tableState = async (server, roomId) => (await server.control("GET", `/tables/${roomId}`)).body;
const balance = async (server, playerId) => (await server.control("GET", "/accounts")).body.accounts.find((a) => a.playerId === playerId).chips;
const join = (socket, room, playerId, chips, seatIndex = 0) => ask(socket, "JoinRoom", { roomId: room.roomId, playerId, chips, seatIndex });
const payloadOf = (room, playerId, extra = {}) => ({ playerId, roomId: room.roomId, ...extra });

function assertTypes(record, types, what) {
  assert.deepEqual(Object.keys(record).sort(), Object.keys(types).sort(), `${what}: keys`);
  for (const [key, type] of Object.entries(types)) {
    const value = record[key];
    if (type === "integer") assert.ok(Number.isInteger(value), `${what}.${key} is an integer`);
    else if (type === "array") assert.ok(Array.isArray(value), `${what}.${key} is a list`);
    else if (type === "object") assert.ok(value !== null && typeof value === "object" && !Array.isArray(value), `${what}.${key} is an object`);
    else assert.equal(typeof value, type, `${what}.${key} is a ${type}`);
  }
}

const GAME_HISTORY_TYPES = {
  gameHistory: "object", turnTime: "integer", roomId: "string", gameId: "string", tableNumber: "string", isTournament: "boolean",
  nextTurnPlayerId: "string", limitType: "string", oldPlayerBuyIn: "number", minBuyIn: "number", maxBuyIn: "number",
  smallBlindChips: "number", bigBlindChips: "number", previousGameNumber: "string", previousGameId: "string",
  defaultButtons: "object", playersRank: "array",
};
const GA_TYPES = { history: "array", currentRound: "string", cards: "array", potAmount: "number", PlayerSidePot: "object", totalTablePotAmount: "number" };
const BUTTON_TYPES = { sitOutNextHand: "boolean", sitOutNextBigBlind: "boolean", isFold: "boolean", isCheck: "boolean", isCall: "boolean" };
const LIST_TYPES = { playerInfo: "array", dealerPlayerId: "string", smallBlindPlayerId: "string", bigBlindPlayerId: "string", roomId: "string" };
const INFO_TYPES = {
  id: "string", username: "string", chips: "number", betAmount: "number", folded: "boolean", allIn: "boolean", talked: "boolean",
  idealPlayer: "boolean", seatIndex: "integer", cards: "array", status: "string", avatar: "integer", fb_avatar: "string",
  token: "string", player: "object",
};
const NO_CHOICES = { sitOutNextHand: false, sitOutNextBigBlind: false, isFold: false, isCheck: false, isCall: false };

test("a subscription answers the table state and then pushes the seats", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const rooms = await roomsOf(server, root);
  const withBots = rooms.find((r) => r.seated > 0 && !r.isPasswordProtected);
  assert.ok(withBots, "some room has bots");
  const socket = await tableSocket(root, withBots);
  const seats = once(socket, "playerInfoList", "the seat list");
  const answer = await ask(socket, "SubscribeRoom", payloadOf(withBots, DEMO_ID));
  assert.equal(answer.status, "success");
  assert.equal(answer.statusCode, "200");
  const state = answer.result;
  assertTypes(state, GAME_HISTORY_TYPES, "PokerGameHistory");
  assertTypes(state.gameHistory, GA_TYPES, "gameHistory");
  assertTypes(state.defaultButtons, BUTTON_TYPES, "defaultButtons");
  assert.deepEqual(state.gameHistory, { history: [], currentRound: "", cards: [], potAmount: 0, PlayerSidePot: { sidePot: [], mainPot: 0 }, totalTablePotAmount: 0 });
  assert.deepEqual(
    [state.roomId, state.tableNumber, state.isTournament, state.limitType, state.oldPlayerBuyIn, state.gameId],
    [withBots.roomId, withBots.roomName, false, withBots.gameLimit, 0, ""]
  );
  assert.deepEqual([state.minBuyIn, state.maxBuyIn, state.smallBlindChips, state.bigBlindChips], [withBots.minBuyIn, withBots.maxBuyIn, withBots.smallBlind, withBots.bigBlind]);
  assert.ok(state.turnTime > 0);
  assert.deepEqual(state.defaultButtons, NO_CHOICES);
  assert.deepEqual(state.playersRank, []);

  const [list] = await seats;
  assertTypes(list, LIST_TYPES, "PlayerInfoList");
  assert.equal(list.roomId, withBots.roomId);
  assert.equal(list.playerInfo.length, withBots.seated);
  for (const entry of list.playerInfo) {
    assertTypes(entry, INFO_TYPES, "PlayerInfos");
    assert.equal(entry.status, "Waiting");
    assert.deepEqual(entry.cards, [], "no hole cards in the shared list");
    assert.ok(entry.seatIndex >= 0 && entry.seatIndex < withBots.maxPlayers);
  }

  const again = await ask(socket, "ReconnectGame", payloadOf(withBots, DEMO_ID));
  assert.equal(again.status, "success");
  assert.deepEqual(again.result, state, "ReconnectGame answers the same state");
});

test("table requests need the caller's own login, a known room and its namespace", async (t) => {
  const server = await withServer(t);
  const anonymous = await rootClient(t, server);
  const root = await demo(t, server);
  const [room, other] = emptyRooms(await roomsOf(server, root));
  const stranger = await tableSocket(anonymous, room);
  for (const event of ["SubscribeRoom", "ReconnectGame", "JoinRoom", "LeaveRoom", "GetPlayerReBuyInChips", "BigPlayersCardsDetails"]) {
    assert.deepEqual(await ask(stranger, event, payloadOf(room, DEMO_ID, { chips: "100", seatIndex: 0 })), refused(MESSAGES.notLoggedIn, "401"), event);
  }
  const socket = await tableSocket(root, room);
  for (const [payload, expected] of [
    [payloadOf(room, "000000000000000000000999"), refused(MESSAGES.notYou, "403")],
    [payloadOf(room, 7), refused('"playerId" must be a text.')],
    [{ roomId: room.roomId }, refused(MESSAGES.notLoggedIn)],
    ["not an object", refused(MESSAGES.invalid)],
    [null, refused(MESSAGES.invalid)],
    [{ playerId: DEMO_ID, roomId: "no-such-room" }, refused(MESSAGES.noSuchRoom, "404")],
    [{ playerId: DEMO_ID }, refused('"roomId" is missing.')],
    [payloadOf(other, DEMO_ID), refused(MESSAGES.wrongNamespace)],
  ]) {
    assert.deepEqual(await ask(socket, "SubscribeRoom", payload), expected, JSON.stringify(payload));
  }
  assert.equal((await ask(socket, "SubscribeRoom", JSON.stringify(payloadOf(room, DEMO_ID)))).status, "success", "a JSON text of the object is taken");

  const unknown = root.io.socket("/cash_texas_nope");
  const [err] = await once(unknown, "connect_error", "the refusal of an unknown namespace");
  assert.equal(err.message, "Invalid namespace");
});

test("joining within the bounds debits the balance; anything else is refused", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const rooms = await roomsOf(server, root);
  const [room] = emptyRooms(rooms, (r) => r.maxBuyIn <= 2000);
  const socket = await tableSocket(root, room);
  const lastSeat = room.maxPlayers - 1;
  for (const [chips, seatIndex, message] of [
    [String(room.minBuyIn - room.bigBlind), 0, `The buy-in must be at least ${room.minBuyIn}.`],
    [String(room.maxBuyIn + room.bigBlind), 0, `The buy-in can be at most ${room.maxBuyIn}.`],
    ["abc", 0, '"chips" must be an amount.'],
    ["NaN", 0, '"chips" must be an amount.'],
    ["Infinity", 0, '"chips" must be an amount.'],
    ["1e3", 0, '"chips" must be an amount.'],
    ["-500", 0, '"chips" must be an amount.'],
    ["", 0, '"chips" must be an amount.'],
    [" 500", 0, '"chips" must be an amount.'],
    ["0", 0, '"chips" must be more than 0.'],
    ["500.125", 0, '"chips" must have at most two decimals.'],
    [true, 0, '"chips" must be an amount.'],
    [undefined, 0, '"chips" is missing.'],
    [String(room.minBuyIn), -1, `"seatIndex" must be a seat number from 0 to ${lastSeat}.`],
    [String(room.minBuyIn), room.maxPlayers, `"seatIndex" must be a seat number from 0 to ${lastSeat}.`],
    [String(room.minBuyIn), 1.5, `"seatIndex" must be a seat number from 0 to ${lastSeat}.`],
    [String(room.minBuyIn), "0", `"seatIndex" must be a seat number from 0 to ${lastSeat}.`],
  ]) {
    assert.deepEqual(await join(socket, room, DEMO_ID, chips, seatIndex), refused(message), `chips ${JSON.stringify(chips)} at seat ${seatIndex}`);
  }
  assert.equal(await balance(server, DEMO_ID), 10000, "refusals debit nothing");
  assert.deepEqual(tableStateSeats(await tableState(server, room.roomId)), []);

  const seats = once(socket, "playerInfoList", "the seat list after the join");
  assert.deepEqual(await join(socket, room, DEMO_ID, String(room.minBuyIn), 2), ok(MESSAGES.joined));
  assert.equal(await balance(server, DEMO_ID), 10000 - room.minBuyIn);
  const [list] = await seats;
  assert.deepEqual(list.playerInfo.map((p) => [p.id, p.username, p.chips, p.seatIndex, p.avatar]), [[DEMO_ID, "demo", room.minBuyIn, 2, 0]]);
  assert.deepEqual(tableStateSeats(await tableState(server, room.roomId)), [[2, DEMO_ID, room.minBuyIn]]);

  const running = await ask(root, "CheckRunningGame", { playerId: DEMO_ID });
  assert.deepEqual(running.result.map((r) => r.roomId), [room.roomId]);
  const listed = (await roomsOf(server, root)).find((r) => r.roomId === room.roomId);
  assert.equal(listed.playerCount, 1, "the lobby counts the seated player");

  assert.deepEqual(await join(socket, room, DEMO_ID, String(room.minBuyIn), 3), refused(MESSAGES.alreadySeated, "409"));
  const resubscribed = await ask(socket, "SubscribeRoom", payloadOf(room, DEMO_ID));
  assert.equal(resubscribed.result.oldPlayerBuyIn, room.minBuyIn, "the stack still seated here");
});

function tableStateSeats(state) {
  return state.seats.filter(Boolean).map((s) => [s.seatIndex, s.playerId, s.chips]);
}

test("a buy-in beyond the balance, a taken seat and a full table are refused", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const bob = await registered(t, server, "bob");
  const rooms = await roomsOf(server, root);
  const [big] = emptyRooms(rooms, (r) => r.maxBuyIn === 10000);
  const [small] = emptyRooms(rooms, (r) => r.maxBuyIn <= 2000);
  assert.ok(big && small);

  const bigSocket = await tableSocket(root, big);
  assert.equal((await join(bigSocket, big, DEMO_ID, "10000", 0)).status, "success");
  assert.equal(await balance(server, DEMO_ID), 0);
  const smallSocket = await tableSocket(root, small);
  assert.deepEqual(await join(smallSocket, small, DEMO_ID, String(small.minBuyIn), 0), refused(MESSAGES.notEnoughChips));

  const bobSocket = await tableSocket(bob, big);
  assert.deepEqual(await join(bobSocket, big, bob.playerId, String(big.minBuyIn), 0), refused(MESSAGES.seatTaken, "409"));
  assert.deepEqual(await join(bobSocket, big, DEMO_ID, String(big.minBuyIn), 1), refused(MESSAGES.notYou, "403"), "not as another player");
  assert.equal(await balance(server, bob.playerId), 10000);

  // Bots fill every seat but one; bob takes it; the next player finds the table full.
  const bots = await server.control("POST", "/tables/bots", { roomId: small.roomId, count: 9 });
  assert.equal(bots.status, 200);
  assert.equal(bots.body.added.length, small.maxPlayers - 1);
  const free = bots.body.seats.findIndex((s) => s === null);
  const bobSmall = await tableSocket(bob, small);
  assert.equal((await join(bobSmall, small, bob.playerId, String(small.minBuyIn), free)).status, "success");
  const carol = await registered(t, server, "carol");
  const carolSocket = await tableSocket(carol, small);
  assert.deepEqual(
    await join(carolSocket, small, carol.playerId, String(small.minBuyIn), free),
    refused(`Maximum ${small.maxPlayers} players are allowed to play on this table`, "409")
  );
});

test("leaving credits the stack and tells the other subscribers", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const bob = await registered(t, server, "bob");
  const [room] = emptyRooms(await roomsOf(server, root), (r) => r.maxBuyIn <= 2000);
  const socket = await tableSocket(root, room);
  const watcher = await tableSocket(bob, room);
  const first = once(watcher, "playerInfoList", "the seat list of the subscription");
  assert.equal((await ask(watcher, "SubscribeRoom", payloadOf(room, bob.playerId))).status, "success");
  await first;

  const joined = once(watcher, "playerInfoList", "the watcher's seat list after the join");
  assert.equal((await join(socket, room, DEMO_ID, String(room.maxBuyIn), 4)).status, "success");
  assert.deepEqual((await joined)[0].playerInfo.map((p) => p.id), [DEMO_ID]);
  assert.equal(await balance(server, DEMO_ID), 10000 - room.maxBuyIn);

  const left = once(watcher, "PlayerLeft", "PlayerLeft at the watcher");
  const after = once(watcher, "playerInfoList", "the watcher's seat list after the leave");
  assert.deepEqual(await ask(socket, "LeaveRoom", { roomId: room.roomId, playerId: DEMO_ID }), ok(MESSAGES.left));
  assert.deepEqual((await left)[0], { roomId: room.roomId, playerId: DEMO_ID });
  assert.deepEqual((await after)[0].playerInfo, []);
  assert.equal(await balance(server, DEMO_ID), 10000, "the whole stack came back");
  assert.deepEqual(await ask(root, "CheckRunningGame", { playerId: DEMO_ID }), refused("No Running Game Found!", "404"));
  assert.deepEqual(await ask(socket, "LeaveRoom", { roomId: room.roomId, playerId: DEMO_ID }), refused(MESSAGES.notSeated, "409"));
  assert.deepEqual(await ask(watcher, "LeaveRoom", { roomId: room.roomId, playerId: DEMO_ID }), refused(MESSAGES.notYou, "403"));
});

test("an unsubscribed socket gets no more pushes", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const bob = await registered(t, server, "bob");
  const [room] = emptyRooms(await roomsOf(server, root), (r) => r.maxBuyIn <= 2000);
  const watcher = await tableSocket(bob, room);
  const first = once(watcher, "playerInfoList", "the seat list of the subscription");
  assert.equal((await ask(watcher, "SubscribeRoom", payloadOf(room, bob.playerId))).status, "success");
  await first;
  assert.deepEqual(await ask(watcher, "UnSubscribeRoom", { roomId: room.roomId, playerId: bob.playerId }), ok(MESSAGES.unsubscribed));
  assert.equal((await tableState(server, room.roomId)).subscribers, 0);

  const pushes = [];
  watcher.on("playerInfoList", (list) => pushes.push(list));
  const socket = await tableSocket(root, room);
  const own = once(socket, "playerInfoList", "the joining player's seat list");
  assert.equal((await join(socket, room, DEMO_ID, String(room.minBuyIn), 0)).status, "success");
  await own;
  // A request on the watcher's socket is answered after anything pushed to it before.
  await ask(watcher, "GetPlayerReBuyInChips", { roomId: room.roomId, playerId: bob.playerId });
  assert.deepEqual(pushes, []);
});

test("re-buy limits and adding chips", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const [room] = emptyRooms(await roomsOf(server, root), (r) => r.maxBuyIn <= 2000 && r.maxBuyIn >= 3 * r.minBuyIn);
  const socket = await tableSocket(root, room);
  const request = { roomId: room.roomId, playerId: DEMO_ID };
  assert.deepEqual(await ask(socket, "GetPlayerReBuyInChips", request), refused(MESSAGES.notSeated, "409"));
  assert.deepEqual(await ask(socket, "PlayerAddChips", { ...request, chips: room.minBuyIn }), refused(MESSAGES.notSeated, "409"));

  assert.equal((await join(socket, room, DEMO_ID, String(room.minBuyIn), 0)).status, "success");
  const limits = await ask(socket, "GetPlayerReBuyInChips", request);
  assert.equal(limits.status, "success");
  assertTypes(limits.result, { roomId: "string", minBuyIn: "number", maxBuyIn: "number", playerChips: "number" }, "GetPlayerReBuyInChips");
  assert.deepEqual(limits.result, { roomId: room.roomId, minBuyIn: room.minBuyIn, maxBuyIn: room.maxBuyIn - room.minBuyIn, playerChips: 10000 - room.minBuyIn });

  for (const [chips, message] of [
    [room.maxBuyIn - room.minBuyIn + room.bigBlind, `Your stack can be at most ${room.maxBuyIn} at this table.`],
    ["many", '"chips" must be an amount.'],
    [-room.bigBlind, '"chips" must be more than 0.'],
    [0, '"chips" must be more than 0.'],
    [null, '"chips" is missing.'],
    [{ amount: 5 }, '"chips" must be an amount.'],
  ]) {
    assert.deepEqual(await ask(socket, "PlayerAddChips", { ...request, chips }), refused(message), JSON.stringify(chips));
  }
  const seats = once(socket, "playerInfoList", "the seat list after the re-buy");
  assert.deepEqual(await ask(socket, "PlayerAddChips", { ...request, chips: room.minBuyIn }), ok(MESSAGES.chipsAdded));
  assert.equal((await seats)[0].playerInfo[0].chips, 2 * room.minBuyIn);
  assert.equal(await balance(server, DEMO_ID), 10000 - 2 * room.minBuyIn);

  // Close to the maximum the minimum shrinks to what still fits; at it, nothing is offered.
  const rest = room.maxBuyIn - 2 * room.minBuyIn - room.bigBlind;
  assert.equal((await ask(socket, "PlayerAddChips", { ...request, chips: rest })).status, "success");
  const near = await ask(socket, "GetPlayerReBuyInChips", request);
  assert.deepEqual([near.result.minBuyIn, near.result.maxBuyIn], [room.bigBlind, room.bigBlind]);
  assert.equal((await ask(socket, "PlayerAddChips", { ...request, chips: room.bigBlind })).status, "success");
  assert.deepEqual(await ask(socket, "GetPlayerReBuyInChips", request), refused(MESSAGES.atMaximum, "409"));
  assert.equal((await tableState(server, room.roomId)).seats[0].chips, room.maxBuyIn);
  assert.equal(await balance(server, DEMO_ID), 10000 - room.maxBuyIn, "chips are conserved");
});

test("pre-action and sit-out choices are stored and come back with the next subscription", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const [room] = emptyRooms(await roomsOf(server, root), (r) => r.maxBuyIn <= 2000);
  const socket = await tableSocket(root, room);
  const choose = (option) => ask(socket, "DefaultActionSelection", payloadOf(room, DEMO_ID, { option }));
  assert.deepEqual(await choose("isCheck"), refused(MESSAGES.notSeated, "409"), "only a seated player has choices");
  assert.equal((await join(socket, room, DEMO_ID, String(room.minBuyIn), 1)).status, "success");

  for (const option of ["isCheck", "isFold", "isCall", "removeIsFold", "removeIsCall"]) assert.deepEqual(await choose(option), ok(MESSAGES.optionSaved), option);
  for (const [option, message] of [["check", '"option" is not a known value.'], ["toString", '"option" is not a known value.'], [1, '"option" must be a text.']])
    assert.deepEqual(await choose(option), refused(message), String(option));
  assert.deepEqual(await ask(socket, "SitOutNextHand", payloadOf(room, DEMO_ID, { actionValue: true })), ok(MESSAGES.sitOutSaved));
  assert.deepEqual(await ask(socket, "SitOutNextBigBlind", payloadOf(room, DEMO_ID, { actionValue: "yes" })), refused('"actionValue" must be true or false.'));
  assert.deepEqual(await ask(socket, "SitOutNextBigBlind", payloadOf(room, DEMO_ID, {})), refused('"actionValue" must be true or false.'));

  const expected = { sitOutNextHand: true, sitOutNextBigBlind: false, isFold: false, isCheck: true, isCall: false };
  assert.deepEqual((await ask(socket, "SubscribeRoom", payloadOf(room, DEMO_ID))).result.defaultButtons, expected);
  const seat = (await tableState(server, room.roomId)).seats[1];
  assert.deepEqual({ sitOutNextHand: seat.sitOutNextHand, sitOutNextBigBlind: seat.sitOutNextBigBlind, ...seat.defaults }, expected);
  assert.equal((await ask(socket, "SitOutNextHand", payloadOf(room, DEMO_ID, { actionValue: false }))).status, "success");
  assert.equal((await ask(socket, "ReconnectGame", payloadOf(room, DEMO_ID))).result.defaultButtons.sitOutNextHand, false);
});

test("cards are refused while no hand has been dealt", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const [room] = emptyRooms(await roomsOf(server, root));
  const socket = await tableSocket(root, room);
  assert.equal((await join(socket, room, DEMO_ID, String(room.minBuyIn), 0)).status, "success");
  assert.deepEqual(await ask(socket, "BigPlayersCardsDetails", payloadOf(room, DEMO_ID)), refused(MESSAGES.noCards, "404"));
  const folded = { playerId: DEMO_ID, roomId: room.roomId, gameId: "some-hand" };
  assert.deepEqual(await ask(root, "ShowFoldedPlayerCards", folded), refused(MESSAGES.noSuchHand, "404"), "on the root namespace");
  assert.deepEqual(await ask(root, "ShowFoldedPlayerCards", { ...folded, gameId: 4 }), refused('"gameId" must be a text.'));
  assert.deepEqual(await ask(root, "ShowFoldedPlayerCards", { ...folded, playerId: "000000000000000000000999" }), refused(MESSAGES.notYou, "403"));
});

test("bots sit at some rooms from the start, the same for the same seed", async (t) => {
  const server = await withServer(t, { seed: 11 });
  const twin = await withServer(t, { seed: 11 });
  const tables = (await server.control("GET", "/tables")).body.tables;
  const withBots = tables.filter((r) => r.seated > 0);
  assert.ok(withBots.length >= Math.floor(tables.length / 3), "about every third room has bots");
  assert.ok(withBots.length < tables.length, "and not every room");
  const accountIds = new Set((await server.control("GET", "/accounts")).body.accounts.map((a) => a.playerId));
  for (const summary of withBots) {
    const state = await tableState(server, summary.roomId);
    const bots = state.seats.filter(Boolean);
    assert.ok(bots.length >= 1 && bots.length <= 5 && bots.length < state.maxPlayers, `${summary.roomId}: ${bots.length} bots never fill the room`);
    assert.equal(new Set(bots.map((b) => b.username)).size, bots.length, "names differ at a table");
    for (const bot of bots) {
      assert.equal(bot.isBot, true);
      assert.ok(!accountIds.has(bot.playerId), "bots are not accounts");
      assert.ok(Number.isInteger(bot.avatar) && bot.avatar >= 0 && bot.avatar < AVATAR_COUNT);
      assert.ok(bot.chips >= state.minBuyIn && bot.chips <= state.maxBuyIn, `stack ${bot.chips} within ${state.minBuyIn}..${state.maxBuyIn}`);
      assert.ok(bot.username.length > 0);
    }
    assert.deepEqual(state.seats, (await tableState(twin, summary.roomId)).seats, "same seed, same bots");
  }
  const other = await withServer(t, { seed: 12 });
  const seatsOf = async (s) => Promise.all(withBots.map(async (r) => (await tableState(s, r.roomId)).seats));
  assert.notDeepEqual(await seatsOf(other), await seatsOf(server), "another seed seats other bots");

  const empty = tables.find((r) => r.seated === 0);
  const added = await server.control("POST", "/tables/bots", { roomId: empty.roomId, count: 2 });
  assert.equal(added.status, 200);
  assert.equal(added.body.added.length, Math.min(2, empty.maxPlayers - 1));
  for (const [body, status] of [
    [{ roomId: "nope", count: 1 }, 404],
    [{ count: 1 }, 400],
    [{ roomId: empty.roomId, count: 0 }, 400],
    [{ roomId: empty.roomId, count: "2" }, 400],
  ])
    assert.equal((await server.control("POST", "/tables/bots", body)).status, status, JSON.stringify(body));
  const headsUp = tables.find((r) => r.maxPlayers === 2 && r.seated === 1);
  if (headsUp) assert.equal((await server.control("POST", "/tables/bots", { roomId: headsUp.roomId })).status, 409, "the last seat stays free");
  assert.equal((await server.control("GET", `/tables/${empty.roomId}`, undefined, "wrong-token")).status, 401);
});

test("a dropped connection keeps the seat until the player comes back", async (t) => {
  const server = await withServer(t);
  const first = await demo(t, server);
  const [room] = emptyRooms(await roomsOf(server, first), (r) => r.maxBuyIn <= 2000);
  const socket = await tableSocket(first, room);
  assert.equal((await join(socket, room, DEMO_ID, String(room.minBuyIn), 3)).status, "success");
  const rootId = first.id;
  first.io.engine.close();
  await waitFor("the server to see the disconnect", () => !server.app.io.of("/").sockets.has(rootId));
  await waitFor("the subscription to go", async () => (await tableState(server, room.roomId)).subscribers === 0);
  assert.deepEqual(tableStateSeats(await tableState(server, room.roomId)), [[3, DEMO_ID, room.minBuyIn]], "the seat is kept");

  const again = await rootClient(t, server);
  assert.deepEqual(await ask(again, "ReconnectPlayer", { playerId: DEMO_ID }), ok("Player reconnected."));
  const table = await tableSocket(again, room);
  const seats = once(table, "playerInfoList", "the seat list after reconnecting");
  const state = await ask(table, "ReconnectGame", payloadOf(room, DEMO_ID));
  assert.equal(state.status, "success");
  assert.equal(state.result.oldPlayerBuyIn, room.minBuyIn);
  assert.deepEqual((await seats)[0].playerInfo.map((p) => [p.id, p.seatIndex]), [[DEMO_ID, 3]]);
  assert.equal(await balance(server, DEMO_ID), 10000 - room.minBuyIn, "nothing was credited or debited");
  assert.equal((await ask(table, "LeaveRoom", { roomId: room.roomId, playerId: DEMO_ID })).status, "success", "the new connection speaks for the seat");
});

test("a new login of the player leaves every seat and credits the stacks", async (t) => {
  const server = await withServer(t);
  const first = await demo(t, server);
  const bob = await registered(t, server, "bob");
  const [a, b] = emptyRooms(await roomsOf(server, first), (r) => r.maxBuyIn <= 2000);
  assert.equal((await join(await tableSocket(first, a), a, DEMO_ID, String(a.minBuyIn), 0)).status, "success");
  assert.equal((await join(await tableSocket(first, b), b, DEMO_ID, String(b.maxBuyIn), 1)).status, "success");
  assert.equal(await balance(server, DEMO_ID), 10000 - a.minBuyIn - b.maxBuyIn);
  const watcher = await tableSocket(bob, a);
  assert.equal((await ask(watcher, "SubscribeRoom", payloadOf(a, bob.playerId))).status, "success");

  const tables = server.app.modules.services.get("tables");
  assert.equal(tables.emitPlayer(tables.findRoom(a.roomId), DEMO_ID, "probe", {}), 1, "private pushes reach the seated player");
  const left = once(watcher, "PlayerLeft", "PlayerLeft after the forced logout");
  const forced = once(first, "forceLogOut", "the forced logout of the first device");
  const second = await demo(t, server, { device: "device-2" });
  await forced;
  assert.deepEqual((await left)[0], { roomId: a.roomId, playerId: DEMO_ID });
  assert.equal(await balance(server, DEMO_ID), 10000);
  assert.deepEqual(tableStateSeats(await tableState(server, a.roomId)), []);
  assert.deepEqual(tableStateSeats(await tableState(server, b.roomId)), []);
  assert.deepEqual(await ask(second, "CheckRunningGame", { playerId: DEMO_ID }), refused("No Running Game Found!", "404"));
  assert.equal(tables.emitPlayer(tables.findRoom(a.roomId), DEMO_ID, "probe", {}), 0, "nothing private reaches the old device");
});

test("the end of a session leaves its seats", async (t) => {
  const server = await withServer(t, { sessionGraceMs: 150 });
  const root = await demo(t, server);
  const [room] = emptyRooms(await roomsOf(server, root), (r) => r.maxBuyIn <= 2000);
  assert.equal((await join(await tableSocket(root, room), room, DEMO_ID, String(room.minBuyIn), 0)).status, "success");
  root.io.engine.close();
  await waitFor("the seat to be freed", async () => tableStateSeats(await tableState(server, room.roomId)).length === 0);
  assert.equal(await balance(server, DEMO_ID), 10000);
});

test("private rooms open to players who gave the password", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const blue = (await roomsOf(server, root)).find((r) => r.roomName === "Blue Room");
  const socket = await tableSocket(root, blue);
  assert.deepEqual(await ask(socket, "SubscribeRoom", payloadOf(blue, DEMO_ID)), refused(MESSAGES.locked, "403"));
  assert.deepEqual(await join(socket, blue, DEMO_ID, String(blue.minBuyIn), 0), refused(MESSAGES.locked, "403"));
  assert.equal((await ask(root, "PrivateRoomLogin", { playerId: DEMO_ID, roomId: blue.roomId, password: "blue-room" })).status, "success");
  assert.equal((await ask(socket, "SubscribeRoom", payloadOf(blue, DEMO_ID))).status, "success");
});
