"use strict";

// The hand engine on scripted tables: pots and side pots, split pots and the
// odd chip, raise limits of each betting limit, time-outs and the away state,
// pre-action and sit-out choices, refusals, players leaving, stopping.
// Everything runs on a virtual clock with a seeded generator.

const test = require("node:test");
const assert = require("node:assert/strict");
const { createSandbox } = require("../src/dealer/sandbox");
const { turnOptions } = require("../src/dealer/betting");
const { computePots, uncalled, split } = require("../src/dealer/pots");
const { evaluate, bestOf, shuffledDeck } = require("../src/dealer/cards");
const { checkShape, shapeProblems, SNAPSHOT_SHAPE } = require("../src/dealer/records");
const { createRandom } = require("../src/random");

const FOLD = 6;
const CHECK = 2;
const CALL = 4;
const BET = 3;
const ALLIN = 8;

const humans = (...chips) => chips.map((c) => ({ chips: c }));
const chipsOf = (box) => box.room.seats.filter(Boolean).map((s) => s.chips);
const sum = (values) => values.reduce((a, b) => a + b, 0);
const lastTick = (box) => box.last("OnTurnTimer").payload;

function assertShapes(box) {
  for (const { event, payload } of box.events) assert.deepEqual(checkShape(event, payload), [], event);
}

test("pots", async (t) => {
  await t.test("three all-in players with different stacks make a main pot and two side pots", () => {
    const pots = computePots([
      { key: "a", amount: 50, allIn: true, folded: false },
      { key: "b", amount: 100, allIn: true, folded: false },
      { key: "c", amount: 200, allIn: true, folded: false },
      { key: "d", amount: 200, allIn: false, folded: false },
      { key: "e", amount: 30, allIn: false, folded: true },
    ]);
    assert.deepEqual(pots.map((p) => [p.amount, p.eligible, p.closedBy]), [
      [230, ["a", "b", "c", "d"], "a"],
      [150, ["b", "c", "d"], "b"],
      [200, ["c", "d"], "c"],
    ]);
  });

  await t.test("chips only folded players reached go to the pot below", () => {
    const pots = computePots([
      { key: "a", amount: 40, allIn: true, folded: false },
      { key: "b", amount: 100, allIn: false, folded: true },
    ]);
    assert.deepEqual(pots.map((p) => [p.amount, p.eligible]), [[140, ["a"]]]);
  });

  await t.test("the unmatched part of the top bet is uncalled", () => {
    assert.deepEqual(uncalled([{ key: "a", amount: 300 }, { key: "b", amount: 120 }, { key: "c", amount: 50 }]), { key: "a", amount: 180 });
    assert.equal(uncalled([{ key: "a", amount: 100 }, { key: "b", amount: 100 }]), null);
  });

  await t.test("splits give the odd units from the front", () => {
    assert.deepEqual(split(101, ["x", "y"]), [{ key: "x", amount: 51 }, { key: "y", amount: 50 }]);
    assert.deepEqual(split(8, ["x", "y", "z"]), [{ key: "x", amount: 3 }, { key: "y", amount: 3 }, { key: "z", amount: 2 }]);
  });
});

test("cards", async (t) => {
  await t.test("the seeded shuffle is a permutation and repeats with the seed", () => {
    const a = shuffledDeck(createRandom(42));
    assert.equal(new Set(a).size, 52);
    assert.deepEqual(shuffledDeck(createRandom(42)), a);
    assert.notDeepEqual(shuffledDeck(createRandom(43)), a);
  });

  await t.test("hands are named and ranked", () => {
    const royal = evaluate(["AS", "KS"], ["QS", "JS", "TS", "2D", "3C"]);
    assert.equal(royal.name, "Royal Flush");
    assert.deepEqual([...royal.cards].sort(), ["AS", "JS", "KS", "QS", "TS"]);
    const pair = evaluate(["AD", "AH"], ["2S", "5D", "9C", "JD", "3H"]);
    const kings = evaluate(["KD", "KH"], ["2S", "5D", "9C", "JD", "3H"]);
    assert.equal(pair.name, "Pair");
    assert.deepEqual(bestOf([kings, pair]), [1]);
    assert.deepEqual(bestOf([evaluate(["2C", "3D"], ["AS", "KS", "QS", "JS", "TS"]), royal]), [0, 1]);
  });
});

test("a hand with three all-in players of different stacks pays a main pot and two side pots", () => {
  const box = createSandbox({
    players: humans(50, 100, 200, 300),
    options: {
      buttonSeat: 3,
      presetCards: () => ({
        hole: { p0: ["AS", "AH"], p1: ["KS", "KH"], p2: ["QS", "QH"], p3: ["7C", "2D"] },
        board: ["2S", "5D", "9C", "JD", "3H"],
      }),
    },
  });
  box.startHand();
  // Order: p2 (first after the big blind), p3, p0 (small blind), p1 (big blind).
  for (const who of ["p2", "p3", "p0", "p1"]) {
    assert.equal(box.waitTurn(), who);
    const options = lastTick(box).buttonAction;
    assert.equal(box.dealer.act(who, options.allIn ? { action: ALLIN } : { action: CALL, betAmount: String(options.callAmount) }).ok, true, who);
  }
  box.finishHand();
  const revert = box.named("RevertPoint");
  assert.equal(revert.length, 1);
  assert.equal(revert[0].payload.playerId, "p3");
  assert.equal(revert[0].payload.amount, 100);
  const streets = box.named("RoundComplete").map((e) => e.payload);
  assert.deepEqual(streets.map((s) => s.roundStarted), ["Flop", "Turn", "River", "Showdown"]);
  assert.deepEqual(streets[3].cards, ["2S", "5D", "9C", "JD", "3H"]);
  assert.deepEqual(streets[3].PlayerSidePot, {
    mainPot: 200,
    sidePot: [
      { sidePotPlayerID: "p1", sidePotAmount: 150, sidePotPlayerSeatIndex: 1 },
      { sidePotPlayerID: "p2", sidePotAmount: 200, sidePotPlayerSeatIndex: 2 },
    ],
  });
  const winners = box.last("GameFinished").payload.winners;
  assert.deepEqual(
    winners.map((w) => [w.playerId, w.amount, w.chips, w.sidePotPlayerIndex, w.winnerSeatIndex, w.winningType]),
    [
      ["p0", 200, 200, -1, 0, "Pair"],
      ["p1", 150, 150, 1, 1, "Pair"],
      ["p2", 200, 200, 2, 2, "Pair"],
    ],
  );
  assert.deepEqual(chipsOf(box), [200, 150, 200, 100]);
  const shown = box.last("GameFinishedPlayersCards").payload.playersCards.map((c) => [c.playerId, c.cards]);
  assert.equal(shown.length, 4);
  assertShapes(box);
});

test("a split pot gives the odd chip to the first winner left of the button", () => {
  const box = createSandbox({
    players: humans(10, 10, 10),
    descriptor: { smallBlind: 0.05, bigBlind: 0.1 },
    options: { buttonSeat: 0, presetCards: () => ({ board: ["AS", "KS", "QS", "JS", "TS"] }) },
  });
  box.startHand();
  assert.equal(box.play(CALL, "0.1"), "p0");
  assert.equal(box.play(FOLD, "0"), "p1");
  assert.equal(box.play(CHECK, "0"), "p2");
  for (let i = 0; i < 6; i++) box.play(CHECK, "0");
  box.finishHand();
  const winners = box.last("GameFinished").payload.winners;
  assert.deepEqual(winners.map((w) => [w.playerId, w.amount, w.winningType, w.sidePotPlayerIndex]), [
    ["p2", 0.13, "Royal Flush", -1],
    ["p0", 0.12, "Royal Flush", -1],
  ]);
  assert.deepEqual(chipsOf(box), [10.02, 9.95, 10.03]);
  assertShapes(box);
});

test("raise limits", async (t) => {
  // Blinds 1/2, 200 each, button on seat 0: p0 acts first, then p1 (small blind), p2 (big blind).
  const rows = [
    { limit: "No_Limit", first: { callAmount: 2, minRaise: 4, maxRaise: 200, allIn: true }, afterMinRaise: { callAmount: 3, minRaise: 5, maxRaise: 199 } },
    { limit: "Pot_Limit", first: { callAmount: 2, minRaise: 4, maxRaise: 7, allIn: false }, afterMinRaise: { callAmount: 3, minRaise: 5, maxRaise: 13 } },
    { limit: "Limit", first: { callAmount: 2, minRaise: 4, maxRaise: 4, allIn: false }, afterMinRaise: { callAmount: 3, minRaise: 5, maxRaise: 5 } },
  ];
  for (const row of rows) {
    await t.test(`${row.limit}: the offered range and its refusals`, () => {
      const box = createSandbox({ players: humans(200, 200, 200), descriptor: { gameLimit: row.limit }, options: { buttonSeat: 0 } });
      box.startHand();
      assert.equal(box.waitTurn(), "p0");
      const first = lastTick(box).buttonAction;
      for (const [key, value] of Object.entries(row.first)) assert.equal(first[key], value, `first ${key}`);
      assert.equal(first.raise, true);
      assert.equal(first.bet, false);
      assert.equal(first.check, false);
      assert.equal(first.call, true);
      assert.match(box.dealer.act("p0", { action: BET, betAmount: first.minRaise - 1 }).message, /^The bet must be/);
      assert.match(box.dealer.act("p0", { action: BET, betAmount: first.maxRaise + 1 }).message, /^The bet must be/);
      assert.deepEqual(box.dealer.act("p0", { action: BET, betAmount: String(first.minRaise), hasRaised: true }), { ok: true });
      const raised = box.last("PlayerAction").payload.action;
      assert.deepEqual([raised.action, raised.betAmount, raised.hasRaised], [BET, first.minRaise, true]);
      assert.equal(box.waitTurn(), "p1");
      const second = lastTick(box).buttonAction;
      for (const [key, value] of Object.entries(row.afterMinRaise)) assert.equal(second[key], value, `second ${key}`);
      assertShapes(box);
    });
  }

  await t.test("No_Limit: a re-raise must be at least the last raise", () => {
    const box = createSandbox({ players: humans(200, 200, 200), options: { buttonSeat: 0 } });
    box.startHand();
    box.waitTurn("p0");
    assert.equal(box.dealer.act("p0", { action: BET, betAmount: 10 }).ok, true); // to 10: a raise of 8
    box.waitTurn("p1");
    const options = lastTick(box).buttonAction;
    assert.deepEqual([options.callAmount, options.minRaise], [9, 17]);
  });

  await t.test("Limit: four bets a street, then only calls", () => {
    const box = createSandbox({ players: humans(200, 200, 200), descriptor: { gameLimit: "Limit" }, options: { buttonSeat: 0 } });
    box.startHand();
    for (const who of ["p0", "p1", "p2"]) {
      assert.equal(box.waitTurn(), who);
      const o = lastTick(box).buttonAction;
      assert.equal(box.dealer.act(who, { action: BET, betAmount: o.minRaise }).ok, true, who);
    }
    box.waitTurn("p0");
    const capped = lastTick(box).buttonAction;
    assert.deepEqual([capped.raise, capped.call, capped.callAmount, capped.allIn], [false, true, 4, false]);
    assert.equal(box.dealer.act("p0", { action: BET, betAmount: 6 }).message, "You cannot bet or raise now.");
  });

  await t.test("Limit: the turn and river bet two big blinds", () => {
    const options = turnOptions({ limit: "Limit", bigBlind: 200, round: 2, stack: 10000, bet: 0, currentBet: 0, minIncrement: 200, mayReopen: true, othersCanAct: true, betsCount: 0, potTotal: 1200 });
    assert.deepEqual([options.bet, options.minAdd, options.maxAdd], [true, 400, 400]);
  });

  await t.test("Pot_Limit: a bet into the pot is at most the pot", () => {
    const options = turnOptions({ limit: "Pot_Limit", bigBlind: 200, round: 1, stack: 10000, bet: 0, currentBet: 0, minIncrement: 200, mayReopen: true, othersCanAct: true, betsCount: 0, potTotal: 1200 });
    assert.deepEqual([options.bet, options.raise, options.minAdd, options.maxAdd], [true, false, 200, 1200]);
  });

  await t.test("a short all-in does not reopen the betting", () => {
    const box = createSandbox({ players: humans(200, 200, 5), options: { buttonSeat: 0 } });
    box.startHand();
    box.waitTurn("p0");
    assert.equal(box.dealer.act("p0", { action: BET, betAmount: 4 }).ok, true);
    box.waitTurn("p1");
    assert.equal(box.dealer.act("p1", { action: CALL, betAmount: 3 }).ok, true);
    box.waitTurn("p2");
    assert.equal(box.dealer.act("p2", { action: ALLIN, betAmount: 3 }).ok, true); // to 5: one over the bet of 4
    assert.equal(box.last("PlayerAction").payload.action.action, ALLIN);
    box.waitTurn("p0");
    const options = lastTick(box).buttonAction;
    assert.deepEqual([options.raise, options.call, options.callAmount, options.allIn], [false, true, 1, false]);
    assert.equal(box.dealer.act("p0", { action: BET, betAmount: 10 }).message, "You cannot bet or raise now.");
  });
});

test("refusals", async (t) => {
  const box = createSandbox({ players: humans(100, 100, 100), options: { buttonSeat: 0 } });
  await t.test("before any hand", () => {
    assert.deepEqual(box.dealer.act("p0", { action: FOLD }), { ok: false, message: "No hand is running." });
  });
  box.startHand();
  box.waitTurn("p0");
  const rows = [
    ["another player's turn", "p1", { action: FOLD }, "It is not your turn."],
    ["a player not at the table", "stranger", { action: FOLD }, "You are not in this hand."],
    ["no object", "p0", "fold", "Invalid action."],
    ["an action that is not a number", "p0", { action: "6" }, '"action" must be a number.'],
    ["an action number without a name", "p0", { action: 5 }, "Unknown action."],
    ["an amount that is not a number", "p0", { action: BET, betAmount: "ten" }, '"betAmount" must be a number.'],
    ["an amount of an object", "p0", { action: BET, betAmount: { n: 5 } }, '"betAmount" must be a number.'],
    ["a negative amount", "p0", { action: BET, betAmount: -4 }, '"betAmount" must not be negative.'],
    ["a bet without an amount", "p0", { action: BET }, '"betAmount" must be a number.'],
    ["a check facing a bet", "p0", { action: CHECK }, "You cannot check: 2 to call."],
    ["a call of the wrong amount", "p0", { action: CALL, betAmount: "5" }, "The call amount is 2."],
    ["a bet below the minimum", "p0", { action: BET, betAmount: "3" }, "The bet must be between 4 and 100."],
    ["a bet above the stack", "p0", { action: BET, betAmount: 101 }, "The bet must be between 4 and 100."],
    ["a raise flag that is not true or false", "p0", { action: FOLD, hasRaised: "yes" }, '"hasRaised" must be true or false.'],
  ];
  for (const [name, who, request, message] of rows) {
    await t.test(name, () => {
      const before = box.events.length;
      assert.deepEqual(box.dealer.act(who, request), { ok: false, message });
      assert.equal(box.named("PlayerAction", before).length, 0, "nothing happened");
      assert.equal(box.dealer.snapshot("").nextTurnPlayerId, "p0");
    });
  }
  await t.test("an amount as text is taken", () => {
    assert.deepEqual(box.dealer.act("p0", { action: BET, betAmount: " 4.00 ", hasRaised: true }), { ok: true });
    assert.deepEqual(box.dealer.act("p0", { action: FOLD }), { ok: false, message: "It is not your turn." });
  });
});

test("time-outs fold or check, and two in a row mark the player away", () => {
  const box = createSandbox({ players: humans(100, 100, 100), options: { buttonSeat: 0, turnSeconds: 5 } });
  box.startHand();
  const from = box.events.length;
  box.waitTurn("p0");
  box.clock.advance(5000);
  const ticks = box.named("OnTurnTimer", from).filter((e) => e.payload.playerId === "p0").map((e) => e.payload.timer);
  assert.deepEqual(ticks, [5, 4, 3, 2, 1, 0]);
  const folded = box.named("PlayerAction", from)[0].payload.action;
  assert.deepEqual([folded.playerId, folded.action], ["p0", FOLD]);
  assert.equal(box.seat("p0").idealPlayer, false);
  assert.equal(box.play(CALL, "1"), "p1");
  box.waitTurn("p2");
  const beforeCheck = box.events.length;
  box.clock.advance(5000); // the big blind's free option: a check
  const checked = box.named("PlayerAction", beforeCheck)[0].payload.action;
  assert.deepEqual([checked.playerId, checked.action], ["p2", CHECK]);
  while (box.dealer.running) box.play(CHECK, 0);
  box.finishHand();

  // Hand 2: button p1, p0 is the big blind and times out a second time.
  box.clock.runUntil(() => box.named("GameStarted").length === 2);
  box.play(CALL, 2); // p1
  box.play(CALL, 1); // p2
  box.waitTurn("p0");
  const before = box.events.length;
  box.clock.advance(5000);
  assert.equal(box.seat("p0").idealPlayer, true);
  assert.deepEqual(box.named("onIdealPlayer", before).map((e) => e.payload), [{ roomId: "room-1", playerId: "p0", status: true }]);
  // Away: the player's later turns in this hand are taken at once, without a clock.
  let awayTurns = 0;
  while (box.dealer.running) {
    if (box.waitTurn() !== "p0") {
      box.play(CHECK, 0);
      continue;
    }
    const away = box.events.length;
    box.clock.advance(1000);
    assert.deepEqual(box.named("PlayerAction", away).map((e) => [e.payload.action.playerId, e.payload.action.action]), [["p0", CHECK]]);
    awayTurns += 1;
  }
  assert.equal(awayTurns, 3);

  // Hand 3 is dealt without the away player; coming back clears the state.
  box.clock.runUntil(() => box.named("GameStarted").length === 3);
  const dealt = box.last("OnPlayersCardsDistribution").payload.playersCards.map((c) => c.playerId).sort();
  assert.deepEqual(dealt, ["p1", "p2"]);
  assert.deepEqual(box.dealer.playerOnline("p0"), { ok: true });
  assert.equal(box.seat("p0").idealPlayer, false);
  assert.deepEqual(box.last("onIdealPlayer").payload, { roomId: "room-1", playerId: "p0", status: false });
  assert.deepEqual(box.dealer.playerOnline("nobody"), { ok: false, message: "You are not seated at this table." });
  assertShapes(box);
});

test("stored pre-action choices are taken at the player's turn and then cleared", () => {
  const box = createSandbox({ players: humans(100, 100, 100), options: { buttonSeat: 0, turnSeconds: 5 } });
  box.seat("p1").defaults.isCall = true;
  box.seat("p2").defaults.isCheck = true;
  box.seat("p0").defaults.isCheck = true; // facing the big blind: not taken
  box.startHand();
  box.waitTurn("p0");
  const from = box.events.length;
  box.clock.advance(2000);
  assert.equal(box.named("PlayerAction", from).length, 0, "a check choice does not act facing a bet");
  assert.equal(box.dealer.act("p0", { action: FOLD }).ok, true);
  assert.equal(box.seat("p0").defaults.isCheck, false, "cleared by the player's own action");
  box.clock.runUntil(() => box.named("RoundComplete").length === 1);
  const actions = box.named("PlayerAction", from).map((e) => [e.payload.action.playerId, e.payload.action.action, e.payload.action.betAmount]);
  assert.deepEqual(actions, [["p0", FOLD, 0], ["p1", CALL, 1], ["p2", CHECK, 0]]);
  assert.deepEqual(box.seat("p1").defaults, { isFold: false, isCheck: false, isCall: false });
  assert.deepEqual(box.seat("p2").defaults, { isFold: false, isCheck: false, isCall: false });
  // Fold to any bet checks when checking is free, folds to a bet.
  box.seat("p2").defaults.isFold = true;
  assert.equal(box.waitTurn(), "p1");
  assert.equal(box.dealer.act("p1", { action: BET, betAmount: 4 }).ok, true);
  box.finishHand();
  assert.deepEqual(box.last("RevertPointFolded").payload.playerId, "p1");
  assert.equal(box.named("PlayerAction").at(-1).payload.action.action, FOLD);
});

test("sit-out choices", async (t) => {
  await t.test("sitting out the next hand deals the player out", () => {
    const box = createSandbox({ players: humans(100, 100, 100), options: { buttonSeat: 0 } });
    box.seat("p2").sitOutNextHand = true;
    box.startHand();
    assert.deepEqual(box.last("OnPlayersCardsDistribution").payload.playersCards.map((c) => c.playerId).sort(), ["p0", "p1"]);
  });
  await t.test("sitting out at the big blind deals the player out when it comes", () => {
    const box = createSandbox({ players: humans(100, 100, 100), options: { buttonSeat: 0 } });
    box.seat("p2").sitOutNextBigBlind = true; // button p0, small blind p1, big blind p2
    box.startHand();
    assert.deepEqual(box.last("OnPlayersCardsDistribution").payload.playersCards.map((c) => c.playerId).sort(), ["p0", "p1"]);
    assert.equal(box.seat("p2").sitOutNextHand, true);
    assert.equal(box.seat("p2").sitOutNextBigBlind, false);
  });
});

test("heads-up: the button posts the small blind, acts first before the flop and last after it", () => {
  const box = createSandbox({ players: humans(100, 100), options: { buttonSeat: 1 } });
  box.startHand();
  const boot = box.last("OnGameBoot").payload;
  assert.deepEqual([boot.dealerPlayerId, boot.smallBlindPlayerId, boot.bigBlindPlayerId], ["p1", "p1", "p0"]);
  assert.deepEqual([boot.smallBlindChips, boot.smallBlindPlayerChips, boot.bigBlindChips, boot.bigBlindPlayerChips, boot.totalTablePotAmount], [1, 99, 2, 98, 3]);
  assert.equal(box.play(CALL, 1), "p1");
  assert.equal(box.play(CHECK, 0), "p0");
  assert.equal(box.waitTurn(), "p0", "the big blind opens the flop");
  assert.equal(box.play(CHECK, 0), "p0");
  assert.equal(box.play(CHECK, 0), "p1");
  while (box.dealer.running) box.play(CHECK, 0);
  box.clock.runUntil(() => box.named("GameStarted").length === 2);
  assert.equal(box.last("OnGameBoot").payload.dealerPlayerId, "p0", "the button moves");
});

test("hole cards go only to their owner", () => {
  const box = createSandbox({ players: humans(100, 100, 100), options: { buttonSeat: 0 } });
  box.startHand();
  const own = box.named("OnPlayerCards");
  assert.deepEqual(own.map((e) => e.to).sort(), ["p0", "p1", "p2"]);
  for (const e of own) assert.equal(e.payload.playerId, e.to);
  for (const e of box.named("PlayerCards")) {
    for (const entry of e.payload.players) assert.equal(entry.cards.length, entry.playerId === e.to ? 2 : 0);
  }
  const secret = own.flatMap((e) => e.payload.cards);
  const roomText = JSON.stringify(box.events.filter((e) => e.to === null).map((e) => e.payload));
  for (const card of secret) assert.ok(!roomText.includes(`"${card}"`), card);
  assert.deepEqual(box.last("OnPlayersCardsDistribution").payload.playersCards.map((c) => c.cards), [["BC", "BC"], ["BC", "BC"], ["BC", "BC"]]);
  const snap = box.dealer.snapshot("p1");
  assert.deepEqual(snap.holeCards, own.find((e) => e.to === "p1").payload.cards);
  assert.deepEqual(box.dealer.snapshot("watcher").holeCards, []);
  assert.deepEqual(shapeProblems(snap, SNAPSHOT_SHAPE), []);
  assert.deepEqual(Object.keys(snap.seatStates).sort(), ["p0", "p1", "p2"]);
  assert.deepEqual(snap.seatStates.p2, { folded: false, allIn: false, talked: false, betAmount: 2, status: "Playing" });
  assert.equal(snap.totalTablePotAmount, 3);
  assert.equal(snap.currentRound, "Preflop");
});

test("extra time lengthens the turn once a hand", () => {
  const box = createSandbox({ players: humans(100, 100), options: { buttonSeat: 0, turnSeconds: 5, extraTimeSeconds: 10 } });
  box.startHand();
  box.waitTurn("p0");
  assert.deepEqual(box.dealer.extraTime("p1"), { ok: false, message: "It is not your turn." });
  assert.deepEqual(box.dealer.extraTime("p0"), { ok: true, seconds: 10 });
  assert.deepEqual(box.dealer.extraTime("p0"), { ok: false, message: "Extra time has already been used in this hand." });
  box.clock.advance(10000);
  assert.equal(box.dealer.snapshot("").nextTurnPlayerId, "p0", "still thinking after the normal time");
  box.clock.advance(6000);
  assert.equal(box.named("PlayerAction").at(-1).payload.action.action, FOLD);
  assertShapes(box);
});

test("a player who leaves during a hand is folded; the chips stay accounted for", async (t) => {
  await t.test("three players: the hand goes on", () => {
    const box = createSandbox({ players: humans(100, 100, 100), options: { buttonSeat: 0 } });
    box.startHand();
    box.waitTurn("p0");
    const leaving = box.seat("p1").chips; // 99 after the small blind
    box.room.seats[1] = null;
    box.dealer.seatsChanged();
    assert.equal(box.dealer.snapshot("").seatStates.p1, undefined);
    box.play(CALL, 2);
    box.play(CHECK, 0);
    while (box.dealer.running) box.play(CHECK, 0);
    box.finishHand();
    assert.equal(sum(chipsOf(box)) + leaving, 300);
  });
  await t.test("heads-up: the other player wins at once", () => {
    const box = createSandbox({ players: humans(100, 100), options: { buttonSeat: 0 } });
    box.startHand();
    box.waitTurn("p0");
    box.room.seats[0] = null;
    box.dealer.seatsChanged();
    box.finishHand();
    assert.equal(box.last("RevertPointFolded").payload.playerId, "p1");
    assert.equal(box.seat("p1").chips, 101);
  });
});

test("stopping calls the hand off and returns the bets", () => {
  const box = createSandbox({ players: humans(100, 100, 100), options: { buttonSeat: 0 } });
  box.startHand();
  box.play(BET, 10);
  box.dealer.stop();
  assert.deepEqual(chipsOf(box), [100, 100, 100]);
  assert.equal(box.clock.pending(), 0);
  assert.equal(box.dealer.act("p1", { action: FOLD }).message, "The table is closed.");
  box.dealer.seatsChanged();
  assert.equal(box.clock.pending(), 0);
});

test("a stack the table changes during a hand is logged and counted as an adjustment", () => {
  const box = createSandbox({ players: humans(100, 100), options: { buttonSeat: 0 } });
  box.startHand();
  box.waitTurn("p0");
  const before = box.seat("p1").chips;
  box.seat("p1").chips = 150;
  box.dealer.seatsChanged();
  assert.match(box.logLines.join(""), /changed during a hand \(98 -> 150\)/);
  while (box.dealer.running) box.play(box.last("OnTurnTimer").payload.buttonAction.check ? CHECK : CALL);
  assert.equal(sum(chipsOf(box)), 200 + 150 - before);
});
