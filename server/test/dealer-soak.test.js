"use strict";

// Hundreds of seeded hands between bots (and one player who never acts) for
// each betting limit: chips are conserved in every hand (the engine's own
// check throws in strict mode; the table total is checked after every hand),
// every event has exactly the keys and JSON types of the client's records,
// and hole cards never reach the room before the showdown.

const test = require("node:test");
const assert = require("node:assert/strict");
const { createSandbox } = require("../src/dealer/sandbox");
const { checkShape } = require("../src/dealer/records");

const STACKS = [20, 60, 150, 300, 45, 100];
const REBUY = 100;

function soak({ limit, hands, seed }) {
  const players = STACKS.map((chips, i) => ({ chips, isBot: i !== 5 }));
  let rebuys = 0;
  let finished = 0;
  const totals = [];
  const box = createSandbox({
    players,
    seed,
    descriptor: { gameLimit: limit },
    options: {
      turnSeconds: 3,
      onHandEnd: () => {
        finished += 1;
        totals.push(box.room.seats.reduce((sum, s) => sum + s.chips, 0) - rebuys);
        for (const seat of box.room.seats) {
          if (seat.chips === 0) {
            seat.chips = REBUY;
            rebuys += REBUY;
          }
        }
        // The sleeper comes back now and then, times out twice and is away again.
        if (finished % 40 === 0) box.dealer.playerOnline("p5");
      },
    },
  });
  box.dealer.seatsChanged();
  assert.ok(box.clock.runUntil(() => finished >= hands, 365 * 24 * 3600 * 1000), "the hands were played");
  return { box, totals, rebuys };
}

for (const [limit, hands, seed] of [["No_Limit", 500, 11], ["Pot_Limit", 200, 12], ["Limit", 200, 13]]) {
  test(`${hands} seeded ${limit} hands`, async (t) => {
    const { box, totals } = soak({ limit, hands, seed });
    const initial = STACKS.reduce((a, b) => a + b, 0);

    await t.test("chips are conserved in every hand", () => {
      assert.equal(totals.length, hands);
      for (const [i, total] of totals.entries()) assert.ok(Math.abs(total - initial) < 1e-9, `hand ${i + 1}: ${total}`);
    });

    await t.test("every event has the client's keys and types", () => {
      const seen = new Set();
      for (const { event, payload } of box.events) {
        seen.add(event);
        assert.deepEqual(checkShape(event, payload), [], event);
      }
      for (const event of [
        "GameStarted", "OnGameBoot", "PlayerCards", "OnPlayerCards", "OnPlayersCardsDistribution", "OnTurnTimer",
        "PlayerAction", "RoundComplete", "GameFinished", "GameFinishedPlayersCards", "RevertPoint", "RevertPointFolded",
        "ResetGame", "onIdealPlayer", "OnGameStartWait", "playerInfoList",
      ]) assert.ok(seen.has(event), `${event} was sent`);
    });

    await t.test("side pots, splits and every action occurred", () => {
      const winners = box.named("GameFinished").flatMap((e) => e.payload.winners);
      assert.ok(winners.some((w) => w.sidePotPlayerIndex !== -1), "a side pot was won");
      const splits = box.named("GameFinished").filter((e) => {
        const perPot = new Map();
        for (const w of e.payload.winners) perPot.set(w.sidePotPlayerIndex, (perPot.get(w.sidePotPlayerIndex) || 0) + 1);
        return [...perPot.values()].some((n) => n > 1);
      });
      assert.ok(splits.length > 0, "a pot was split");
      const actions = new Set(box.named("PlayerAction").map((e) => e.payload.action.action));
      assert.deepEqual([...actions].sort(), [2, 3, 4, 6, 8]);
      for (const e of box.named("RoundComplete")) {
        const pots = e.payload.PlayerSidePot;
        const inPots = pots.mainPot + pots.sidePot.reduce((sum, p) => sum + p.sidePotAmount, 0);
        assert.ok(Math.abs(inPots - e.payload.potAmount) < 1e-9, "the pots add up to the pot amount");
      }
    });

    await t.test("hole cards reach the room only at the showdown", () => {
      let hole = [];
      for (const { to, event, payload } of box.events) {
        if (event === "GameStarted") hole = [];
        if (to !== null) {
          if (event === "OnPlayerCards") hole.push(...payload.cards);
          continue;
        }
        if (event === "GameFinishedPlayersCards" || event === "GameFinished") continue;
        const text = JSON.stringify(payload);
        for (const card of hole) assert.ok(!text.includes(`"${card}"`), `${event} shows ${card}`);
      }
    });
  });
}

test("the same seed plays the same hands", () => {
  const a = soak({ limit: "No_Limit", hands: 30, seed: 5 });
  const b = soak({ limit: "No_Limit", hands: 30, seed: 5 });
  assert.deepEqual(b.box.events.map((e) => [e.event, e.at]), a.box.events.map((e) => [e.event, e.at]));
  assert.deepEqual(b.box.room.seats.map((s) => s.chips), a.box.room.seats.map((s) => s.chips));
});
