"use strict";

// The table chat's rules, the store of finished hands (what each player may
// see of them) and, against a real in-process server, the show-cards offer
// after a hand won without a showdown and the two history requests.

const test = require("node:test");
const assert = require("node:assert/strict");
const { startServer, connected, withTimeout, delay, WAIT_MS } = require("../test-support/helpers");
const { demo, registered } = require("../test-support/tournament-helpers");
const chat = require("../src/table-chat");
const history = require("../src/table-history");

const ask = (socket, event, ...args) => withTimeout(socket.emitWithAck(event, ...args), WAIT_MS, `the answer to "${event}"`);

test("chat lines: empty, too long and too many in ten seconds are refused; the window slides", () => {
  let now = 0;
  const rules = chat.createChatRules({ now: () => now });
  const cases = [
    ["", chat.MESSAGES.empty],
    [" \t ", chat.MESSAGES.empty],
    [42, chat.MESSAGES.notText],
    ["x".repeat(201), chat.MESSAGES.tooLong],
  ];
  for (const [line, message] of cases) assert.deepEqual(rules.accept("p1", line), { ok: false, message, code: "400" }, JSON.stringify(line));
  // 200 characters as the player counts them: an emoji is one.
  assert.equal(rules.accept("p1", "\u{1F600}".repeat(200)).ok, true);
  now = 1_000;
  assert.equal(rules.accept("p1", "x".repeat(200)).ok, true);
  for (let i = 0; i < 3; i++) assert.equal(rules.accept("p1", `line ${i}`).ok, true);
  assert.deepEqual(rules.accept("p1", "sixth"), { ok: false, message: chat.MESSAGES.tooFast, code: "429" });
  assert.equal(rules.accept("p2", "another player has a window of its own").ok, true);
  now = 9_999;
  assert.equal(rules.accept("p1", "still too soon").ok, false);
  now = 10_000; // the first line (at 0) has left the window, the others (at 1 s) have not
  assert.equal(rules.accept("p1", "again").ok, true);
  assert.equal(rules.accept("p1", "but one only").ok, false);
  rules.forget("p1");
  assert.equal(rules.accept("p1", "a new session").ok, true);
});

// A hand as the engine summarises it: p1 and p2 dealt in, bot b3 too.
function summary(over = {}) {
  return {
    gameId: "g1",
    gameNumber: "1",
    players: [
      { playerId: "p1", username: "ann", seatIndex: 0, isBot: false, startStack: 500 },
      { playerId: "p2", username: "bob", seatIndex: 1, isBot: false, startStack: 400 },
      { playerId: "b3", username: "Bot", seatIndex: 2, isBot: true, startStack: 300 },
    ],
    holeCards: { p1: ["AS", "AD"], p2: ["7C", "2D"], b3: ["KH", "KC"] },
    folded: ["p2"],
    history: [
      { roomId: "r", playerId: "p1", betAmount: 5, action: 0, hasRaised: false, gameRound: "Preflop" },
      { roomId: "r", playerId: "p2", betAmount: 10, action: 1, hasRaised: false, gameRound: "Preflop" },
      { roomId: "r", playerId: "b3", betAmount: 10, action: 4, hasRaised: false, gameRound: "Preflop" },
      { roomId: "r", playerId: "p2", betAmount: 0, action: 6, hasRaised: false, gameRound: "Flop" },
    ],
    board: ["2S", "3S", "4S", "5H", "9D"],
    showdown: ["p1", "b3"],
    winnerEntries: [{ playerId: "p1", playerName: "ann", amount: 30, bestCards: ["AS", "2S", "3S", "4S", "5H"] }],
    payouts: { p1: 30 },
    smallBlind: 5,
    bigBlind: 10,
    ...over,
  };
}
const room = { roomId: "r", descriptor: { roomName: "Emerald", smallBlind: 5, bigBlind: 10 } };

test("a stored hand shows a player's own cards and the shown ones only; the showdown is a street of its own", () => {
  const store = history.createHandStore();
  store.record(room, summary(), Date.UTC(2026, 11, 25, 9, 41, 7));
  const detail = store.detailFor("p2", "g1");
  assert.equal(detail.ok, true);
  const hand = detail.result.gameHistory;
  assert.equal(hand.dataTime, "2026-12-25 09:41:07");
  assert.equal(hand.gameName, "Emerald");
  assert.equal(hand.stack, "5/10");
  assert.deepEqual(
    hand.players.map((p) => [p.id, p.cards, p.chips]),
    [["p1", ["AS", "AD"], 500], ["p2", ["7C", "2D"], 400], ["b3", ["KH", "KC"], 300]],
  );
  // p1 sees the showdown players' cards but not p2's folded hand.
  assert.deepEqual(store.detailFor("p1", "g1").result.gameHistory.players.map((p) => p.cards), [["AS", "AD"], [], ["KH", "KC"]]);
  assert.deepEqual(
    hand.handsEvents.map((e) => [e.gameRound, e.id, e.playerAction, e.betAmount, e.cards]),
    [
      ["Preflop", "p1", "0", 5, []],
      ["Preflop", "p2", "1", 10, []],
      ["Preflop", "b3", "4", 10, []],
      ["Flop", "p2", "6", 0, []],
      ["ShowDown", "p1", "null", 0, ["AS", "AD"]],
      ["ShowDown", "b3", "null", 0, ["KH", "KC"]],
    ],
  );
  assert.deepEqual(hand.tableCards, { Flop: ["2S", "3S", "4S"], Turn: ["5H"], River: ["9D"] });
  assert.deepEqual(hand.winners, [{ id: "p1", playerName: "ann", winningAmount: 30, winningHands: ["AS", "2S", "3S", "4S", "5H"] }]);
  assert.deepEqual(store.detailFor("x9", "g1"), { ok: false, message: history.MESSAGES.notYourHand, code: "403" });
  assert.deepEqual(store.detailFor("p1", "nope"), { ok: false, message: history.MESSAGES.noSuchHand, code: "404" });
});

test("a hand won without a showdown offers the folder and the winner to show; a shown hand is seen by all", () => {
  const store = history.createHandStore();
  const hand = store.record(room, summary({ showdown: [], winnerEntries: [], payouts: { p1: 25 }, folded: ["p2", "b3"], board: [] }), 0);
  assert.deepEqual([...hand.offered].sort(), ["p1", "p2"], "humans only, the winner and the folder");
  const seenByP2 = store.detailFor("p2", "g1").result.gameHistory;
  assert.deepEqual(seenByP2.players.map((p) => p.cards), [[], ["7C", "2D"], []]);
  assert.deepEqual(seenByP2.winners, [{ id: "p1", playerName: "ann", winningAmount: 25, winningHands: [] }]);
  assert.deepEqual(seenByP2.tableCards, { Flop: [], Turn: [], River: [] });
  assert.deepEqual(store.show("r", "b3", "g1"), { ok: false, message: history.MESSAGES.notOffered, code: "409" });
  assert.deepEqual(store.show("other", "p1", "g1"), { ok: false, message: history.MESSAGES.noSuchHand, code: "404" });
  assert.deepEqual(store.show("r", "p1", "g1"), { ok: true, cards: ["AS", "AD"], already: false });
  assert.deepEqual(store.show("r", "p1", "g1").already, true);
  assert.deepEqual(store.detailFor("p2", "g1").result.gameHistory.players.map((p) => p.cards), [["AS", "AD"], ["7C", "2D"], []]);
});

test("the hand list is the caller's own hands, newest first, with the own cards and the amount the caller won", () => {
  const store = history.createHandStore({ maxHands: 3 });
  store.record(room, summary({ gameId: "g1" }), 0);
  store.record(room, summary({ gameId: "g2", payouts: { p2: 12 }, winnerEntries: [] , showdown: [] }), 1000);
  store.record(room, summary({ gameId: "g3", players: summary().players.filter((p) => p.playerId !== "p2") }), 2000);
  const list = store.listFor("p2").gamesHistoryList;
  assert.deepEqual(list.map((h) => h.gameId), ["g2", "g1"]);
  assert.deepEqual(list[0].winner, { winningAmount: 12, winningHands: [] });
  assert.deepEqual(list[1].handCards, ["7C", "2D"]);
  assert.deepEqual(list[1].winner, { winningAmount: 0, winningHands: ["AS", "2S", "3S", "4S", "5H"] });
  store.record(room, summary({ gameId: "g4" }), 3000); // g1 is dropped
  assert.deepEqual(store.listFor("p2").gamesHistoryList.map((h) => h.gameId), ["g4", "g2"]);
  assert.deepEqual(store.listFor("nobody").gamesHistoryList, []);
});

// ---- against the server ----

const FAST = { startDelayMs: 40, dealDelayMs: 5, streetDelayMs: 5, runoutDelayMs: 5, finishDelayMs: 400, autoActionDelayMs: 5, botMinMs: 2, botMaxMs: 6, strictChecks: true };

function nextEvent(socket, event, predicate = () => true, ms = 20000) {
  let on;
  return withTimeout(
    new Promise((resolve) => {
      on = (payload) => {
        if (predicate(payload)) resolve(payload);
      };
      socket.on(event, on);
    }),
    ms,
    `"${event}"`,
  ).finally(() => socket.off(event, on));
}

test("heads-up, a fold before the flop: both are offered to show, the winner shows, the history keeps the folder's cards hidden", async (t) => {
  const server = await startServer({ dealerOptions: FAST });
  t.after(() => server.close());
  const ann = await demo(t, server);
  const bob = await registered(t, server, "bob");
  const tables = (await server.control("GET", "/tables")).body.tables;
  const answer = await ask(ann, "SearchLobby", { gametype: "texas", game: "all", stacks: "all", maxPlayer: "all", currencyType: "cash", playerId: ann.playerId });
  const room = answer.result.find((r) => !r.isPasswordProtected && tables.find((x) => x.roomId === r.roomId).seated === 0);
  const seat = async (root, index) => {
    const socket = await connected(root.io.socket("/" + room.namespaceString));
    socket.playerId = root.playerId;
    assert.equal((await ask(socket, "SubscribeRoom", { playerId: root.playerId, roomId: room.roomId })).status, "success");
    assert.equal((await ask(socket, "JoinRoom", { roomId: room.roomId, playerId: root.playerId, chips: String(room.minBuyIn), seatIndex: index })).status, "success");
    return socket;
  };
  const [a, b] = [await seat(ann, 0), await seat(bob, 1)];
  // Whoever acts first folds: the other wins without a showdown.
  const foldFirst = (socket) =>
    socket.on("OnTurnTimer", (tick) => {
      if (tick.playerId === socket.playerId && !socket.folded) {
        socket.folded = true;
        ask(socket, "PlayerAction", { playerId: socket.playerId, betAmount: "0", action: 6, roomId: room.roomId, hasRaised: false }).catch(() => {});
      }
    });
  const offer = nextEvent(a, "DisplayShowCardButton");
  foldFirst(a);
  foldFirst(b);
  const finished = await nextEvent(a, "GameFinished");
  const shown = await offer;
  assert.equal(shown.gameId, finished.previousGameId);
  assert.deepEqual([...shown.playerIdList].sort(), [ann.playerId, bob.playerId].sort());
  assert.equal(shown.buttonActiveTime, history.OFFER_SECONDS);
  const [winnerSocket, loserSocket] = a.folded ? [b, a] : [a, b];
  const winnerRoot = winnerSocket === a ? ann : bob;
  const loserRoot = winnerSocket === a ? bob : ann;
  // The winner shows; the other player hears it, the winner does not.
  const heard = nextEvent(loserSocket, "ShowCardResult");
  let selfHeard = 0;
  winnerSocket.on("ShowCardResult", () => (selfHeard += 1));
  const show = await ask(winnerSocket, "ShowMyCards", { roomId: room.roomId, gameId: shown.gameId, playerId: winnerRoot.playerId });
  assert.equal(show.status, "success");
  assert.equal(show.result, "success");
  const result = await heard;
  assert.equal(result.playerId, winnerRoot.playerId);
  assert.equal(result.cards.length, 2);
  await delay(50);
  assert.equal(selfHeard, 0);
  // Somebody else's game id, or a hand not offered, is refused.
  assert.equal((await ask(winnerSocket, "ShowMyCards", { roomId: room.roomId, gameId: "nope", playerId: winnerRoot.playerId })).status, "failed");

  const list = await ask(loserRoot, "playerGameHistory", { playerId: loserRoot.playerId });
  assert.equal(list.status, "success");
  assert.equal(list.result.gamesHistoryList[0].gameId, shown.gameId);
  const forLoser = (await ask(loserRoot, "GameHistory", { playerId: loserRoot.playerId, gameId: shown.gameId })).result.gameHistory;
  const cardsOf = (hand, id) => hand.players.find((p) => p.id === id).cards;
  assert.deepEqual(cardsOf(forLoser, winnerRoot.playerId), result.cards, "shown cards are in the history");
  const forWinner = (await ask(winnerRoot, "GameHistory", { playerId: winnerRoot.playerId, gameId: shown.gameId })).result.gameHistory;
  assert.deepEqual(cardsOf(forWinner, loserRoot.playerId), [], "the folder's cards stay hidden");
  assert.equal(cardsOf(forWinner, winnerRoot.playerId).length, 2);
  assert.deepEqual(forWinner.tableCards, { Flop: [], Turn: [], River: [] });
  assert.ok(forWinner.handsEvents.every((e) => e.gameRound === "Preflop"));
  // A player who was not dealt in sees nothing of it.
  const carol = await registered(t, server, "carol");
  const refused = await ask(carol, "GameHistory", { playerId: carol.playerId, gameId: shown.gameId });
  assert.equal(refused.status, "failed");
  assert.equal(refused.result, undefined);
  assert.deepEqual((await ask(carol, "playerGameHistory", { playerId: carol.playerId })).result.gamesHistoryList, []);
  // Asking as somebody else is refused.
  assert.equal((await ask(carol, "playerGameHistory", { playerId: ann.playerId })).status, "failed");
});
