"use strict";

// Hands at the cash tables against a real in-process server: players answer
// "OnTurnTimer" with actions over their sockets, the turn and amount checks,
// chips conserved across hands, leaving mid-hand, a subscription in the middle
// of a hand, scripted cards with side pots, busted seats and re-buys, chat,
// and an idle server that runs no hands. Most tests run the engine on real
// timers with short delays; the ones that assert that nothing happens run it
// on the engine's virtual clock.

const fs = require("fs");
const os = require("os");
const path = require("path");
const test = require("node:test");
const assert = require("node:assert/strict");
const { startServer } = require("../test-support/helpers");
const { MESSAGES } = require("../src/tables");
const chatRules = require("../src/table-chat");
const { createVirtualClock } = require("../src/dealer");
const { demo, registered } = require("../test-support/tournament-helpers");
const {
  DEMO_ID, CHECK, BET, CALL, FOLD, FAST,
  cents, ask, refused, ok, withServer, tableSocket, roomsOf, emptyRoom, tableState, balance, seatOf, chipsAtTable,
  dealerOf, waitTurn, nextEvent, record, actionPayload, preflopOnly, passive, shove, autoPlay, allAccepted, seatAll,
} = require("../test-support/table-helpers");

test("a player joins a bot table and plays hands by answering the turn timer; chips are conserved", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const room = (await roomsOf(server, root)).find((r) => r.seated >= 2 && r.seated < r.maxPlayers && !r.isPasswordProtected && r.minBuyIn <= 2000);
  assert.ok(room, "a public room with bots and a free seat");
  const socket = await tableSocket(root, room);
  assert.equal((await ask(socket, "SubscribeRoom", { playerId: DEMO_ID, roomId: room.roomId })).status, "success");
  const free = (await tableState(server, room.roomId)).seats.findIndex((s) => s === null);
  const resets = record(socket, "ResetGame");
  const ownCards = record(socket, "OnPlayerCards");
  const player = autoPlay(socket, room);
  assert.deepEqual(await ask(socket, "JoinRoom", { roomId: room.roomId, playerId: DEMO_ID, chips: String(room.maxBuyIn), seatIndex: free }), ok(MESSAGES.joined));
  const start = await chipsAtTable(server, room.roomId, [DEMO_ID]);

  const HANDS = 5;
  for (let n = resets.length; n < HANDS; n = resets.length) {
    await nextEvent(socket, "ResetGame");
    assert.equal(await chipsAtTable(server, room.roomId, [DEMO_ID]), start, `chips conserved at reset ${n + 1}`);
  }
  player.stop();
  assert.ok(player.answers.length >= 1, "the player had turns");
  allAccepted(player.answers, "demo");
  assert.ok(ownCards.length >= 1, "the player was dealt in");
  for (const cards of ownCards) {
    assert.equal(cards.playerId, DEMO_ID);
    assert.equal(cards.cards.length, 2);
  }
  const state = await tableState(server, room.roomId);
  assert.ok(state.handNumber >= HANDS, `hand number ${state.handNumber}`);
  assert.ok(state.seats.filter(Boolean).some((s) => s.isBot), "bots played along");
  // The stacks each hand ended with, by hand, for clients to compare with.
  assert.ok(state.handEnds.length >= HANDS);
  assert.equal(new Set(state.handEnds.map((end) => end.gameId)).size, state.handEnds.length, "one entry per hand");
  assert.ok(Object.keys(state.handEnds.at(-1).stacks).includes(DEMO_ID));

  // Leaving (in a hand or not) keeps the total: the stack comes back once.
  assert.deepEqual(await ask(socket, "LeaveRoom", { roomId: room.roomId, playerId: DEMO_ID }), ok(MESSAGES.left));
  assert.equal(await chipsAtTable(server, room.roomId, [DEMO_ID]), start, "conserved right after leaving");
  assert.equal((await ask(socket, "SubscribeRoom", { playerId: DEMO_ID, roomId: room.roomId })).status, "success");
  await nextEvent(socket, "ResetGame");
  assert.equal(await chipsAtTable(server, room.roomId, [DEMO_ID]), start, "conserved after leaving");
});

test("turns are checked: out of turn, another player's turn and bad amounts are refused while the hand goes on", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const bob = await registered(t, server, "bob");
  const room = emptyRoom(await roomsOf(server, root), (r) => r.gameLimit === "No_Limit" && r.maxPlayers >= 2);
  const sockets = [await tableSocket(root, room), await tableSocket(bob, room)];
  const firstTick = nextEvent(sockets[0], "OnTurnTimer");
  await seatAll(sockets, room, [room.minBuyIn, room.minBuyIn]);
  const tick = await firstTick;
  const mover = sockets.find((s) => s.playerId === tick.playerId);
  const other = sockets.find((s) => s !== mover);
  const b = tick.buttonAction;
  assert.equal(b.call, true, "the first to act faces the big blind");

  for (const [socket, payload, expected] of [
    [other, actionPayload(other, room, CALL, String(b.callAmount)), refused("It is not your turn.", "409")],
    [other, actionPayload(other, room, FOLD, "0"), refused("It is not your turn.", "409")],
    [mover, actionPayload(mover, room, CALL, "0", { playerId: other.playerId }), refused(MESSAGES.notYou, "403")],
    [mover, actionPayload(mover, room, CHECK, "0"), refused(`You cannot check: ${b.callAmount} to call.`)],
    [mover, actionPayload(mover, room, CALL, String(b.callAmount + room.bigBlind)), refused(`The call amount is ${b.callAmount}.`)],
    [mover, actionPayload(mover, room, BET, String(b.maxRaise + room.bigBlind)), refused(`The bet must be between ${b.minRaise} and ${b.maxRaise}.`)],
    [mover, actionPayload(mover, room, BET, String(b.minRaise / 4)), refused(`The bet must be between ${b.minRaise} and ${b.maxRaise}.`)],
    [mover, actionPayload(mover, room, BET, "-5"), refused('"betAmount" must not be negative.')],
    [mover, actionPayload(mover, room, CALL, "lots"), refused('"betAmount" must be a number.')],
    [mover, actionPayload(mover, room, "4", "0"), refused('"action" must be a number.')],
    [mover, actionPayload(mover, room, 5, "0"), refused("Unknown action.")],
    [mover, actionPayload(mover, room, CALL, "0", { hasRaised: "yes" }), refused('"hasRaised" must be true or false.')],
    [mover, null, refused(MESSAGES.invalid)],
  ]) {
    assert.deepEqual(await ask(socket, "PlayerAction", payload), expected, JSON.stringify(payload));
  }
  // Still the same turn: nothing was applied.
  const state = await ask(mover, "ReconnectGame", { playerId: mover.playerId, roomId: room.roomId });
  assert.equal(state.result.nextTurnPlayerId, mover.playerId);
  assert.equal(state.result.gameHistory.history.length, 2, "only the blinds so far");

  // Extra time: only for the player to act, once a hand.
  const extra = nextEvent(other, "ExtraTimer");
  assert.deepEqual(await ask(other, "ExtraTimer", { playerId: other.playerId, roomId: room.roomId }), refused("It is not your turn.", "409"));
  assert.deepEqual(await ask(mover, "ExtraTimer", { playerId: mover.playerId, roomId: room.roomId }), ok(MESSAGES.extraTime));
  const pushed = await extra;
  assert.equal(pushed.playerId, mover.playerId);
  assert.equal(pushed.extraTime, 20);
  assert.deepEqual(await ask(mover, "ExtraTimer", { playerId: mover.playerId, roomId: room.roomId }), refused("Extra time has already been used in this hand.", "409"));

  // A legal call is taken, and the hand plays on to its end.
  const finished = nextEvent(other, "GameFinished");
  const otherPlay = autoPlay(other, room, passive);
  assert.deepEqual(await ask(mover, "PlayerAction", actionPayload(mover, room, CALL, String(b.callAmount))), ok(MESSAGES.actionTaken));
  const moverPlay = autoPlay(mover, room, passive);
  await finished;
  moverPlay.stop();
  otherPlay.stop();
  allAccepted([...moverPlay.answers, ...otherPlay.answers], "players");
  assert.equal(await chipsAtTable(server, room.roomId, [DEMO_ID, bob.playerId]), 20000);
});

test("leaving in the middle of a hand folds the player and credits the stack once, when the hand ends", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const bob = await registered(t, server, "bob");
  const carol = await registered(t, server, "carol");
  const ids = [DEMO_ID, bob.playerId, carol.playerId];
  const room = emptyRoom(await roomsOf(server, root), (r) => r.maxPlayers >= 6 && r.minBuyIn <= 2000);
  const [me, ...others] = [await tableSocket(root, room), await tableSocket(bob, room), await tableSocket(carol, room)];
  await seatAll([me, ...others], room, [room.minBuyIn, room.minBuyIn, room.minBuyIn]);

  // Play the leaver's own turns (a call without an amount calls whatever is
  // due) until somebody else is to act.
  while ((await waitTurn(server, room.roomId)) === DEMO_ID)
    assert.deepEqual(await ask(me, "PlayerAction", actionPayload(me, room, CALL, "")), ok(MESSAGES.actionTaken));
  const before = await tableState(server, room.roomId);
  assert.equal(before.handRunning, true);
  const stack = seatOf(before, DEMO_ID).chips;
  const balanceBefore = await balance(server, DEMO_ID);

  const left = nextEvent(others[0], "PlayerLeft");
  assert.deepEqual(await ask(me, "LeaveRoom", { roomId: room.roomId, playerId: DEMO_ID }), ok(MESSAGES.left));
  assert.deepEqual(await left, { roomId: room.roomId, playerId: DEMO_ID });
  const during = await tableState(server, room.roomId);
  assert.equal(during.handRunning, true, "the hand goes on");
  assert.equal(during.gameId, before.gameId);
  assert.equal(seatOf(during, DEMO_ID), undefined);
  assert.deepEqual(during.pendingCredits, { [DEMO_ID]: stack });
  assert.equal(await balance(server, DEMO_ID), balanceBefore, "not credited during the hand");
  assert.equal(await chipsAtTable(server, room.roomId, ids), 30000);

  const finished = nextEvent(others[0], "GameFinished");
  const players = others.map((s) => autoPlay(s, room, passive));
  await finished;
  assert.equal(await balance(server, DEMO_ID), cents(balanceBefore + stack), "credited at the end of the hand");
  assert.deepEqual((await tableState(server, room.roomId)).pendingCredits, {});

  // The next hand (between the two others) credits nothing more.
  const next = await nextEvent(others[0], "GameStarted");
  assert.notEqual(next.gameId, before.gameId);
  await nextEvent(others[0], "GameFinished");
  for (const p of players) p.stop();
  for (const p of players) allAccepted(p.answers, "others");
  assert.equal(await balance(server, DEMO_ID), cents(balanceBefore + stack), "credited exactly once");
  assert.equal(await chipsAtTable(server, room.roomId, ids), 30000);
});

test("a subscription in the middle of a hand answers its cards, pot and the own hand; folded cards can be shown", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const bob = await registered(t, server, "bob");
  const carol = await registered(t, server, "carol");
  const room = emptyRoom(await roomsOf(server, root), (r) => r.maxPlayers >= 6 && r.minBuyIn <= 2000);
  const board = ["2C", "7D", "9H", "JS", "3C"];
  const seeded = await server.control("POST", "/tables/seed-hands", {
    roomId: room.roomId,
    presetCards: [{ hole: { [DEMO_ID]: ["AS", "AH"], [bob.playerId]: ["KD", "QC"] }, board }],
  });
  assert.equal(seeded.status, 200);
  assert.deepEqual([seeded.body.queued, seeded.body.nextHandNumber], [1, 1]);

  const [me, him] = [await tableSocket(root, room), await tableSocket(bob, room)];
  const started = nextEvent(me, "GameStarted");
  const ownCards = nextEvent(me, "OnPlayerCards");
  const flop = nextEvent(me, "RoundComplete", (r) => r.roundStarted === "Flop");
  // Both just call and check before the flop, then wait.
  const players = [autoPlay(me, room, preflopOnly(me, passive)), autoPlay(him, room, preflopOnly(him, passive))];
  await seatAll([me, him], room, [room.minBuyIn, room.minBuyIn]);
  const { gameId } = await started;
  assert.deepEqual((await ownCards).cards, ["AS", "AH"]);
  const flopRecord = await flop;
  assert.deepEqual(flopRecord.cards, board.slice(0, 3));
  await waitTurn(server, room.roomId);
  for (const p of players) p.stop();
  for (const p of players) allAccepted(p.answers, "preflop");

  const watcher = await tableSocket(carol, room);
  const seatList = nextEvent(watcher, "playerInfoList");
  const backs = nextEvent(watcher, "OnSubscibePlayersCards");
  const answer = await ask(watcher, "SubscribeRoom", { playerId: carol.playerId, roomId: room.roomId });
  assert.equal(answer.status, "success");
  const s = answer.result;
  const pot = 2 * room.bigBlind;
  assert.deepEqual(
    [s.gameId, s.gameHistory.currentRound, s.gameHistory.cards, s.gameHistory.potAmount, s.gameHistory.totalTablePotAmount, s.gameHistory.PlayerSidePot],
    [gameId, "Flop", board.slice(0, 3), pot, pot, { sidePot: [], mainPot: pot }]
  );
  assert.ok([DEMO_ID, bob.playerId].includes(s.nextTurnPlayerId), "somebody is to act");
  assert.deepEqual(s.playersRank, [], "a watcher holds no hand");
  assert.ok(s.gameHistory.history.length >= 4, "blinds and the preflop actions");
  assert.deepEqual((await seatList).playerInfo.map((p) => [p.id, p.status, p.chips]), [
    [DEMO_ID, "Playing", room.minBuyIn - room.bigBlind],
    [bob.playerId, "Playing", room.minBuyIn - room.bigBlind],
  ]);
  assert.deepEqual((await backs).playersCards.map((p) => [p.playerId, p.cards]), [
    [DEMO_ID, ["BC", "BC"]],
    [bob.playerId, ["BC", "BC"]],
  ]);

  // The player in the hand gets its own rank and cards back.
  const again = nextEvent(me, "OnPlayerCards");
  const mine = await ask(me, "ReconnectGame", { playerId: DEMO_ID, roomId: room.roomId });
  assert.deepEqual(mine.result.playersRank, [{ player_id: DEMO_ID, rank_name: "Pair" }]);
  assert.equal(mine.result.oldPlayerBuyIn, room.minBuyIn - room.bigBlind);
  assert.deepEqual((await again).cards, ["AS", "AH"]);
  assert.deepEqual(await ask(me, "BigPlayersCardsDetails", { playerId: DEMO_ID, roomId: room.roomId }), { ...ok(MESSAGES.cards), result: { cards: ["AS", "AH"] } });
  assert.deepEqual(await ask(root, "ShowFoldedPlayerCards", { playerId: DEMO_ID, roomId: room.roomId, gameId }), refused(MESSAGES.notFolded, "409"));

  // The player folds at the next own turn (the other checks meanwhile).
  const done = nextEvent(me, "GameFinished");
  const checker = autoPlay(him, room, passive);
  const folder = autoPlay(me, room, () => ({ action: FOLD, betAmount: "0" }));
  await done;
  checker.stop();
  folder.stop();
  allAccepted([...checker.answers, ...folder.answers], "flop");
  assert.deepEqual(await ask(root, "ShowFoldedPlayerCards", { playerId: DEMO_ID, roomId: room.roomId, gameId }), {
    ...ok(MESSAGES.cards),
    result: { roomId: room.roomId, playerId: DEMO_ID, cards: ["AS", "AH"], cardActiveTime: 1.5 },
  });
  assert.deepEqual(await ask(root, "ShowFoldedPlayerCards", { playerId: DEMO_ID, roomId: room.roomId, gameId: "other-hand" }), refused(MESSAGES.noSuchHand, "404"));
});

test("scripted cards give the side-pot outcome of three all-ins", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const bob = await registered(t, server, "bob");
  const carol = await registered(t, server, "carol");
  const ids = [DEMO_ID, bob.playerId, carol.playerId];
  const room = emptyRoom(await roomsOf(server, root), (r) => r.gameLimit === "No_Limit" && r.maxPlayers >= 6 && r.maxBuyIn <= 10000);
  const [s1, s2, s3] = [room.minBuyIn, 2 * room.minBuyIn, room.maxBuyIn];
  assert.ok(s3 > s2);
  const seeded = await server.control("POST", "/tables/seed-hands", {
    roomId: room.roomId,
    presetCards: [{ hole: { [DEMO_ID]: ["AS", "AH"], [bob.playerId]: ["KS", "KH"], [carol.playerId]: ["7C", "8D"] }, board: ["2S", "5D", "9C", "JD", "3H"] }],
  });
  assert.equal(seeded.status, 200);
  for (const [body, status, error] of [
    [{ roomId: "nope", presetCards: [{}] }, 404, "no room nope"],
    [{ roomId: room.roomId, presetCards: [] }, 400, '"presetCards" must be a list of 1 to 50 hands'],
    [{ roomId: room.roomId, presetCards: [{ board: ["AS", "1S"] }] }, 400, 'hand 0: "1S" is not a card'],
    [{ roomId: room.roomId, presetCards: [{ hole: { [DEMO_ID]: ["AS", "KD"] }, board: ["AS"] }] }, 400, "hand 0: AS is used twice"],
    [{ roomId: room.roomId, presetCards: [{ hole: { [DEMO_ID]: ["AS"] } }] }, 400, `hand 0: the hole cards of "${DEMO_ID}" must be two cards`],
    [{ roomId: room.roomId, presetCards: [{ board: ["2S", "3S", "4S", "5S", "6S", "7S"] }] }, 400, 'hand 0: "board" must be a list of at most 5 cards'],
  ]) {
    const answer = await server.control("POST", "/tables/seed-hands", body);
    assert.deepEqual([answer.status, answer.body.error], [status, error], JSON.stringify(body));
  }
  assert.equal((await tableState(server, room.roomId)).presetHands, 1, "refused scripts queue nothing");

  const sockets = [await tableSocket(root, room), await tableSocket(bob, room), await tableSocket(carol, room)];
  const showdown = nextEvent(sockets[0], "RoundComplete", (r) => r.roundStarted === "Showdown");
  const shown = nextEvent(sockets[0], "GameFinishedPlayersCards");
  const finished = nextEvent(sockets[0], "GameFinished");
  const players = sockets.map((s) => autoPlay(s, room, shove));
  await seatAll(sockets, room, [s1, s2, s3]);
  const result = await finished;
  for (const p of players) p.stop();
  for (const p of players) allAccepted(p.answers, "all-in");

  const bobSeat = 1;
  assert.deepEqual((await showdown).PlayerSidePot, {
    sidePot: [{ sidePotPlayerID: bob.playerId, sidePotAmount: 2 * (s2 - s1), sidePotPlayerSeatIndex: bobSeat }],
    mainPot: 3 * s1,
  });
  assert.deepEqual((await shown).playersCards.map((p) => [p.playerId, p.cards]).sort(), [
    [DEMO_ID, ["AS", "AH"]],
    [bob.playerId, ["KS", "KH"]],
    [carol.playerId, ["7C", "8D"]],
  ].sort());
  assert.deepEqual(
    result.winners.map((w) => [w.playerId, w.amount, w.sidePotPlayerIndex, w.winningType, w.chips]),
    [
      [DEMO_ID, 3 * s1, -1, "Pair", 3 * s1],
      [bob.playerId, 2 * (s2 - s1), bobSeat, "Pair", 2 * (s2 - s1)],
    ]
  );
  const state = await tableState(server, room.roomId);
  assert.deepEqual(ids.map((id) => seatOf(state, id).chips), [3 * s1, 2 * (s2 - s1), s3 - s2]);
  assert.equal(await chipsAtTable(server, room.roomId, ids), 30000);
  assert.equal(state.presetHands, 0, "the script was used");
});

test("a busted player keeps the seat until a re-buy; chips added during a hand join the stack after it", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const bob = await registered(t, server, "bob");
  const ids = [DEMO_ID, bob.playerId];
  const room = emptyRoom(await roomsOf(server, root), (r) => r.gameLimit === "No_Limit" && r.maxBuyIn >= 4 * r.minBuyIn && r.maxBuyIn <= 10000);
  const min = room.minBuyIn;
  await server.control("POST", "/tables/seed-hands", {
    roomId: room.roomId,
    presetCards: [{ hole: { [DEMO_ID]: ["AS", "AH"], [bob.playerId]: ["7C", "2D"] }, board: ["KS", "QD", "9C", "4D", "3H"] }],
  });
  const [me, him] = [await tableSocket(root, room), await tableSocket(bob, room)];
  const firstTick = nextEvent(me, "OnTurnTimer");
  const buyInPanel = nextEvent(him, "OnOpenBuyInPanel");
  const reset = nextEvent(him, "ResetGame");
  await seatAll([me, him], room, [2 * min, min]);
  await firstTick;
  const starts = record(him, "OnGameStartWait");

  // A re-buy during the hand is debited at once and waits for its end.
  const request = { roomId: room.roomId, chips: min, playerId: DEMO_ID };
  assert.deepEqual(await ask(me, "PlayerAddChips", request), ok(MESSAGES.chipsAfterHand));
  let state = await tableState(server, room.roomId);
  assert.equal(seatOf(state, DEMO_ID).pendingChips, min);
  assert.ok(seatOf(state, DEMO_ID).chips < 2 * min, "the stack in play is unchanged (blinds aside)");
  assert.equal(await balance(server, DEMO_ID), 10000 - 3 * min);
  assert.equal(await chipsAtTable(server, room.roomId, ids), 20000);

  const players = [autoPlay(me, room, shove), autoPlay(him, room, shove)];
  assert.deepEqual(await buyInPanel, { roomId: room.roomId });
  await reset;
  for (const p of players) p.stop();
  // Anything the reset started would have reached the socket before this answer.
  await ask(him, "GetPlayerReBuyInChips", { roomId: room.roomId, playerId: bob.playerId });
  assert.deepEqual(starts, [], "no hand with one player able to play");
  state = await tableState(server, room.roomId);
  assert.deepEqual([seatOf(state, DEMO_ID).chips, seatOf(state, DEMO_ID).pendingChips], [4 * min, 0], "won the other stack, then the re-buy");
  assert.equal(seatOf(state, bob.playerId).chips, 0, "the busted seat stays");
  assert.equal(state.handRunning, false);
  const list = await ask(him, "SubscribeRoom", { playerId: bob.playerId, roomId: room.roomId });
  assert.equal(list.result.oldPlayerBuyIn, 0);
  assert.equal(await chipsAtTable(server, room.roomId, ids), 20000);

  // The re-buy of the busted player starts the next hand.
  const next = nextEvent(him, "GameStarted");
  assert.deepEqual(await ask(him, "PlayerAddChips", { roomId: room.roomId, chips: min, playerId: bob.playerId }), ok(MESSAGES.chipsAdded));
  assert.equal((await next).gameNumber, "2");
  assert.equal(await chipsAtTable(server, room.roomId, ids), 20000);
});

test("chat lines go to the whole table and are not stored; being back needs a seat", async (t) => {
  const server = await withServer(t);
  const root = await demo(t, server);
  const bob = await registered(t, server, "bob");
  const carol = await registered(t, server, "carol");
  const room = emptyRoom(await roomsOf(server, root));
  const [me, him, stranger] = [await tableSocket(root, room), await tableSocket(bob, room), await tableSocket(carol, room)];
  for (const s of [me, him]) assert.equal((await ask(s, "SubscribeRoom", { playerId: s.playerId, roomId: room.roomId })).status, "success");
  const heard = [nextEvent(me, "Chat"), nextEvent(him, "Chat")];
  const strangerHeard = record(stranger, "Chat");
  const chat = (socket, message) => ask(socket, "Chat", { playerId: socket.playerId, roomId: room.roomId, message });
  assert.deepEqual(await chat(me, "nice hand"), ok(MESSAGES.chatSent));
  for (const line of await Promise.all(heard)) assert.deepEqual(line, { playerId: DEMO_ID, roomId: room.roomId, message: "nice hand" });
  for (const [socket, message, expected] of [
    [me, "", refused(MESSAGES.chatEmpty)],
    [me, "   ", refused(MESSAGES.chatEmpty)],
    [me, "x".repeat(201), refused(chatRules.MESSAGES.tooLong)],
    [me, 5, refused('"message" must be a text.')],
    [stranger, "hello", refused(MESSAGES.notAtTable, "409")],
  ])
    assert.deepEqual(await chat(socket, message), expected, JSON.stringify(message));
  assert.deepEqual(strangerHeard, [], "only subscribers hear the table");
  const state = await ask(me, "SubscribeRoom", { playerId: DEMO_ID, roomId: room.roomId });
  assert.deepEqual(state.result.gameHistory.history, []);

  const online = (socket) => ask(socket, "PlayerOnline", { playerId: socket.playerId, roomId: room.roomId });
  assert.deepEqual(await online(me), refused("You are not seated at this table.", "409"));
  assert.deepEqual(await ask(me, "JoinRoom", { roomId: room.roomId, playerId: DEMO_ID, chips: String(room.minBuyIn), seatIndex: 0 }), ok(MESSAGES.joined));
  assert.deepEqual(await online(me), ok(MESSAGES.online));
  assert.deepEqual(await ask(me, "PlayerAction", actionPayload(me, room, CHECK, "0")), refused("No hand is running.", "409"));
});

test("an idle server runs no hands; a watcher starts them and the hand in play finishes after the watcher leaves", async (t) => {
  const clock = createVirtualClock();
  const server = await withServer(t, { dealerClock: clock, dealerOptions: { strictChecks: true } });
  const idle = () => server.control("GET", "/tables");
  assert.equal(clock.pending(), 0, "no timer at start");
  assert.equal(clock.advance(3600 * 1000), 0, "an hour passes without a timer");
  let tables = (await idle()).body.tables;
  assert.ok(tables.some((r) => r.seated >= 2), "bots sit at some rooms");
  assert.deepEqual(tables.filter((r) => r.handNumber > 0 || r.handRunning), [], "no hand anywhere");

  const root = await demo(t, server);
  const room = (await roomsOf(server, root)).find((r) => r.seated >= 2 && !r.isPasswordProtected);
  const socket = await tableSocket(root, room);
  const wait = nextEvent(socket, "OnGameStartWait");
  assert.equal((await ask(socket, "SubscribeRoom", { playerId: DEMO_ID, roomId: room.roomId })).status, "success");
  await wait;
  assert.equal(clock.pending(), 1, "the start of a hand is scheduled");
  const dealer = dealerOf(server, room.roomId);
  assert.ok(clock.runUntil(() => dealer.running, 60000), "the hand starts");
  const running = await tableState(server, room.roomId);
  const stacks = (state) => cents(state.seats.filter(Boolean).reduce((sum, s) => sum + s.chips, 0) + state.pot - state.botChipsAdded);
  const total = stacks(running);

  assert.deepEqual(await ask(socket, "UnSubscribeRoom", { roomId: room.roomId, playerId: DEMO_ID }), ok(MESSAGES.unsubscribed));
  assert.ok(clock.runUntil(() => clock.pending() === 0, 3600 * 1000), "the timers run out");
  const after = await tableState(server, room.roomId);
  assert.deepEqual([after.handNumber, after.handRunning, after.previousGameId], [1, false, running.gameId], "the hand in play finished, no other began");
  assert.equal(stacks(after), total, "bots' chips conserved");
  tables = (await idle()).body.tables;
  assert.deepEqual(tables.filter((r) => r.handRunning), []);
});

test("sit-out choices hold hands back and a stored pre-action is played at the player's turn", async (t) => {
  const clock = createVirtualClock();
  const server = await withServer(t, { dealerClock: clock, dealerOptions: { strictChecks: true, buttonSeat: 1 } });
  const root = await demo(t, server);
  const bob = await registered(t, server, "bob");
  const room = emptyRoom(await roomsOf(server, root), (r) => r.gameLimit === "No_Limit");
  const [me, him] = [await tableSocket(root, room), await tableSocket(bob, room)];
  await seatAll([me], room, [room.minBuyIn]);
  const sitOut = (value) => ask(me, "SitOutNextHand", { playerId: DEMO_ID, roomId: room.roomId, actionValue: value });
  assert.deepEqual(await sitOut(true), ok(MESSAGES.sitOutSaved));
  assert.deepEqual(await ask(him, "JoinRoom", { roomId: room.roomId, playerId: bob.playerId, chips: String(room.minBuyIn), seatIndex: 1 }), ok(MESSAGES.joined));
  assert.equal(clock.pending(), 0, "one player able to play: no hand");
  assert.deepEqual(await sitOut(false), ok(MESSAGES.sitOutSaved));
  assert.equal(clock.pending(), 1, "both play now: a hand is scheduled");

  const dealer = dealerOf(server, room.roomId);
  assert.ok(clock.runUntil(() => dealer.snapshot("").nextTurnPlayerId !== "", 60000));
  assert.equal(dealer.snapshot("").nextTurnPlayerId, bob.playerId, "the button acts first heads-up");
  assert.deepEqual(await ask(me, "DefaultActionSelection", { playerId: DEMO_ID, roomId: room.roomId, option: "isFold" }), ok(MESSAGES.optionSaved));
  const raise = await ask(him, "PlayerAction", actionPayload(him, room, BET, String(2 * room.bigBlind + room.smallBlind)));
  assert.deepEqual(raise, ok(MESSAGES.actionTaken));
  clock.advance(500);
  const state = await tableState(server, room.roomId);
  assert.equal(state.handRunning, false, "the stored fold ended the hand");
  assert.deepEqual(seatOf(state, DEMO_ID).defaults, { isFold: false, isCheck: false, isCall: false }, "the choice is used up");
  assert.deepEqual([seatOf(state, DEMO_ID).chips, seatOf(state, bob.playerId).chips], [room.minBuyIn - room.bigBlind, room.minBuyIn + room.bigBlind]);
});

test("a busted bot buys in again within the room's bounds and the table's chips stay accounted", async (t) => {
  const clock = createVirtualClock();
  const server = await withServer(t, { dealerClock: clock, dealerOptions: { strictChecks: true } });
  const root = await demo(t, server);
  const lobbyRoom = (await roomsOf(server, root)).find((r) => r.seated >= 3 && !r.isPasswordProtected);
  assert.ok(lobbyRoom, "a public room with three bots or more");
  // Short stacks (one big blind each) make the blinds all-ins, so bots bust soon.
  const room = server.app.modules.services.get("tables").findRoom(lobbyRoom.roomId);
  for (const seat of room.seats) if (seat) seat.chips = lobbyRoom.bigBlind;
  const start = cents(room.seats.filter(Boolean).reduce((sum, s) => sum + s.chips, 0));
  const socket = await tableSocket(root, lobbyRoom);
  const lists = record(socket, "playerInfoList");
  assert.equal((await ask(socket, "SubscribeRoom", { playerId: DEMO_ID, roomId: lobbyRoom.roomId })).status, "success");
  assert.ok(clock.runUntil(() => room.botChipsAdded > 0 && !room.dealer.running, 24 * 3600 * 1000), "some bot busted");
  const state = await tableState(server, lobbyRoom.roomId);
  const rebought = state.seats.filter((s) => s && s.chips >= state.minBuyIn);
  assert.ok(rebought.length >= 1, "the busted bot has a new stack");
  for (const seat of rebought) assert.ok(seat.isBot && seat.chips <= state.maxBuyIn);
  assert.deepEqual(state.seats.filter((s) => s && s.chips === 0), [], "no bot stays busted");
  assert.equal(cents(state.seats.filter(Boolean).reduce((sum, s) => sum + s.chips, 0) + state.pot - state.botChipsAdded), start);
  // The seat list with the new stack reached the watcher.
  await ask(socket, "GetPlayerReBuyInChips", { roomId: lobbyRoom.roomId, playerId: DEMO_ID });
  const last = lists[lists.length - 1];
  assert.deepEqual(last.playerInfo.map((p) => p.chips).sort(), state.seats.filter(Boolean).map((s) => s.chips).sort());
});

test("closing the server calls off the hand in play and gives every stack back to the accounts file", async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "holdem-tables-"));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const file = path.join(dir, "accounts.json");
  const server = await startServer({ dealerOptions: FAST, accountsFile: file });
  let closed = false;
  t.after(() => (closed ? undefined : server.close()));
  const root = await demo(t, server);
  const bob = await registered(t, server, "bob");
  const room = emptyRoom(await roomsOf(server, root), (r) => r.minBuyIn <= 2000);
  const sockets = [await tableSocket(root, room), await tableSocket(bob, room)];
  await seatAll(sockets, room, [room.minBuyIn, room.maxBuyIn]);
  await waitTurn(server, room.roomId);
  const state = await tableState(server, room.roomId);
  assert.equal(state.handRunning, true);
  assert.ok(state.pot > 0, "the blinds are in the pot");
  await server.close();
  closed = true;
  const saved = JSON.parse(fs.readFileSync(file, "utf8")).accounts;
  assert.deepEqual(
    [DEMO_ID, bob.playerId].map((id) => saved.find((a) => a.id === id).chips),
    [10000, 10000],
    "blinds returned and stacks credited"
  );
});
