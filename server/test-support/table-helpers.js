"use strict";

// Helpers of the tests that play hands at the cash tables over sockets
// (test/tables-hands.test.js): short engine delays, a server with them, the
// room and table views of the control channel, the chips that belong to a
// table, bounded waits for a turn or an event, and players that answer
// their own turns with a strategy.

const assert = require("node:assert/strict");
const { startServer, connected, withTimeout, delay, WAIT_MS } = require("./helpers");
const { DEMO_ACCOUNT } = require("../src/accounts");
const { MESSAGES } = require("../src/tables");

const DEMO_ID = DEMO_ACCOUNT.id;
const CHECK = 2;
const BET = 3;
const CALL = 4;
const FOLD = 6;
const ALLIN = 8;

// Short pauses so hands take milliseconds; turns stay long so a test's
// player never times out by accident.
const FAST = {
  startDelayMs: 40,
  dealDelayMs: 5,
  streetDelayMs: 5,
  runoutDelayMs: 5,
  finishDelayMs: 40,
  autoActionDelayMs: 5,
  botMinMs: 2,
  botMaxMs: 6,
  strictChecks: true,
};
const HAND_WAIT_MS = 20000;

const cents = (x) => Math.round(x * 100) / 100;
const ask = (socket, event, ...args) => withTimeout(socket.emitWithAck(event, ...args), WAIT_MS, `the answer to "${event}"`);
const refused = (message, statusCode = "400") => ({ status: "failed", message, statusCode });
const ok = (message) => ({ status: "success", message, statusCode: "200" });

async function withServer(t, options = {}) {
  const server = await startServer({ dealerOptions: FAST, ...options });
  t.after(() => server.close());
  return server;
}

/** The game-namespace socket of a room on the same connection as root; `.playerId` is root's. */
async function tableSocket(root, room) {
  const socket = await connected(root.io.socket("/" + room.namespaceString));
  socket.playerId = root.playerId;
  return socket;
}

async function roomsOf(server, root) {
  const seated = new Map((await server.control("GET", "/tables")).body.tables.map((r) => [r.roomId, r.seated]));
  const answer = await ask(root, "SearchLobby", { gametype: "texas", game: "all", stacks: "all", maxPlayer: "all", currencyType: "cash", playerId: root.playerId });
  return answer.result.map((room) => ({ ...room, seated: seated.get(room.roomId) }));
}

const emptyRoom = (rooms, filter = () => true) => {
  const room = rooms.find((r) => r.seated === 0 && !r.isPasswordProtected && filter(r));
  assert.ok(room, "a suitable empty room");
  return room;
};

const tableState = async (server, roomId) => {
  const answer = await server.control("GET", `/tables/${roomId}`);
  assert.equal(answer.status, 200);
  return answer.body;
};
const accountsOf = async (server) => (await server.control("GET", "/accounts")).body.accounts;
const balance = async (server, playerId) => (await accountsOf(server)).find((a) => a.playerId === playerId).chips;
const seatOf = (state, playerId) => state.seats.find((s) => s && s.playerId === playerId);

/**
 * Every chip that belongs to the table and its players: their balances, the
 * stacks, re-buys waiting for the end of the hand, stacks of leavers not yet
 * credited and the pot, less the chips busted bots were given.
 */
async function chipsAtTable(server, roomId, playerIds) {
  const state = await tableState(server, roomId);
  const accounts = await accountsOf(server);
  const balances = playerIds.reduce((sum, id) => sum + accounts.find((a) => a.playerId === id).chips, 0);
  const stacks = state.seats.filter(Boolean).reduce((sum, s) => sum + s.chips + s.pendingChips, 0);
  const leavers = Object.values(state.pendingCredits).reduce((sum, c) => sum + c, 0);
  return cents(balances + stacks + leavers + state.pot - state.botChipsAdded);
}

const dealerOf = (server, roomId) => server.app.modules.services.get("tables").findRoom(roomId).dealer;

/** Waits (bounded) until somebody is to act at the room; returns that player id. */
async function waitTurn(server, roomId, ms = HAND_WAIT_MS) {
  const deadline = Date.now() + ms;
  for (;;) {
    const next = dealerOf(server, roomId).snapshot("").nextTurnPlayerId;
    if (next !== "") return next;
    if (Date.now() > deadline) throw new Error("timed out waiting for a turn");
    await delay(5);
  }
}

/** Resolves the next `event` payload on socket that satisfies predicate. */
function nextEvent(socket, event, predicate = () => true, ms = HAND_WAIT_MS) {
  let on;
  return withTimeout(
    new Promise((resolve) => {
      on = (payload) => {
        if (!predicate(payload)) return;
        socket.off(event, on);
        resolve(payload);
      };
      socket.on(event, on);
    }),
    ms,
    `"${event}"`
  ).finally(() => socket.off(event, on));
}

/** Records every `event` payload arriving on socket. */
function record(socket, event) {
  const list = [];
  socket.on(event, (payload) => list.push(payload));
  return list;
}

const actionPayload = (socket, room, action, betAmount, extra = {}) => ({
  playerId: socket.playerId, betAmount, action, roomId: room.roomId, hasRaised: action === BET, ...extra,
});

/** A legal action for the turn: sometimes the minimum bet or raise, else check, call, all-in or fold. */
function legalAction(b, turn) {
  if (turn % 3 === 1 && (b.bet || b.raise)) return { action: BET, betAmount: String(b.minRaise) };
  if (b.check) return { action: CHECK, betAmount: "0" };
  if (b.call) return { action: CALL, betAmount: String(b.callAmount) };
  if (b.allIn) return { action: ALLIN, betAmount: String(b.allInAmount) };
  return { action: FOLD, betAmount: "0" };
}

/** A strategy that plays `inner` before the flop only, by the streets this socket saw. */
function preflopOnly(socket, inner) {
  let street = "Preflop";
  socket.on("RoundComplete", (r) => (street = r.roundStarted));
  return (b) => (street === "Preflop" ? inner(b) : null);
}

const passive = (b) => (b.check ? { action: CHECK, betAmount: "0" } : { action: CALL, betAmount: String(b.callAmount) });
const shove = (b) => (b.allIn ? { action: ALLIN, betAmount: String(b.allInAmount) } : passive(b));

/**
 * Answers the player's own turns on socket with choose(buttonAction, n)
 * (null: leave this turn alone). Keeps every answer; stop() ends it.
 */
function autoPlay(socket, room, choose = legalAction) {
  const answers = [];
  let busy = false;
  let turns = 0;
  const onTick = async (tick) => {
    if (tick.playerId !== socket.playerId || busy) return;
    const choice = choose(tick.buttonAction, turns);
    if (!choice) return;
    busy = true;
    turns += 1;
    try {
      answers.push({ ...choice, answer: await ask(socket, "PlayerAction", actionPayload(socket, room, choice.action, choice.betAmount)) });
    } catch (err) {
      answers.push({ ...choice, answer: { status: "failed", message: err.message } });
    }
    busy = false;
  };
  socket.on("OnTurnTimer", onTick);
  return { answers, stop: () => socket.off("OnTurnTimer", onTick) };
}

const allAccepted = (answers, who) => {
  for (const a of answers) assert.deepEqual(a.answer, ok(MESSAGES.actionTaken), `${who}: ${JSON.stringify(a)}`);
};

/** Seats every socket's player at room with the given buy-ins, seat i for player i. */
async function seatAll(sockets, room, buyIns) {
  for (let i = 0; i < sockets.length; i++) {
    const answer = await ask(sockets[i], "JoinRoom", { roomId: room.roomId, playerId: sockets[i].playerId, chips: String(buyIns[i]), seatIndex: i });
    assert.deepEqual(answer, ok(MESSAGES.joined), `join of ${sockets[i].playerId}`);
  }
}

module.exports = {
  DEMO_ID, CHECK, BET, CALL, FOLD, ALLIN, FAST, HAND_WAIT_MS,
  cents, ask, refused, ok, withServer, tableSocket, roomsOf, emptyRoom, tableState, accountsOf, balance, seatOf, chipsAtTable,
  dealerOf, waitTurn, nextEvent, record, actionPayload, legalAction, preflopOnly, passive, shove, autoPlay, allAccepted, seatAll,
};
