"use strict";

// The socket-less rules of the tournaments: blind levels, stacks, the
// payout table, shared places and the table sizes at the start.

const test = require("node:test");
const assert = require("node:assert/strict");
const S = require("../src/tournament-structures");

test("blind levels rise from the lobby stake and the stack is 75 big blinds", () => {
  const levels = S.blindLevels({ smallBlind: 10, bigBlind: 20, kind: "sng", speed: "turbo" });
  assert.deepEqual(levels.slice(0, 4).map((l) => `${l.smallBlind}/${l.bigBlind}`), ["10/20", "15/30", "20/40", "30/60"]);
  assert.ok(levels.every((l, i) => i === 0 || l.bigBlind > levels[i - 1].bigBlind));
  assert.ok(levels.every((l) => l.seconds === S.LEVEL_SECONDS.sng.turbo));
  assert.deepEqual(S.blindLevels({ smallBlind: 0.5, bigBlind: 1 }).slice(0, 2).map((l) => l.smallBlind), [0.5, 0.75]);
  assert.equal(S.startingStack(20), 1500);
  assert.equal(S.startingStack(1), 75);
});

test("the payout table pays more places for larger fields and always adds up to the prize pool", () => {
  assert.deepEqual(S.payouts(20, 2), [{ position: 1, amount: 20 }]);
  assert.deepEqual(S.payouts(300, 6), [{ position: 1, amount: 195 }, { position: 2, amount: 105 }]);
  assert.equal(S.payouts(0, 0).length, 0);
  for (let entries = 1; entries <= 200; entries += 1) {
    for (const pool of [0, 1, 0.03, 10 * entries, 33.33 * entries, 12345.67]) {
      const table = S.payouts(pool, entries);
      assert.ok(table.length >= 1 && table.length <= Math.min(9, entries), `${entries} entries: ${table.length} places`);
      const sum = table.reduce((acc, row) => acc + Math.round(row.amount * 100), 0);
      assert.equal(sum, Math.round(pool * 100), `${entries} entries, pool ${pool}`);
      assert.ok(table.every((row, i) => i === 0 || row.amount <= table[i - 1].amount), "better places never pay less");
      assert.ok(table.every((row) => Math.abs(row.amount * 100 - Math.round(row.amount * 100)) < 1e-6), "cents");
    }
  }
});

test("players busted in one hand take places by their stacks; equal stacks share the prizes", () => {
  const groups = S.bustGroups([{ playerId: "a", startStack: 100 }, { playerId: "b", startStack: 300 }, { playerId: "c", startStack: 100 }], 5);
  assert.deepEqual(groups, [{ playerIds: ["b"], places: [3] }, { playerIds: ["a", "c"], places: [4, 5] }]);
  const table = [{ position: 1, amount: 50 }, { position: 2, amount: 30 }, { position: 3, amount: 20.01 }];
  const prizes = S.prizesFor(table, [{ playerIds: ["x"], places: [1] }, { playerIds: ["y", "z"], places: [2, 3] }]);
  assert.equal(prizes.get("x"), 50);
  assert.equal(Math.round((prizes.get("y") + prizes.get("z")) * 100), 5001);
  assert.deepEqual([prizes.get("y"), prizes.get("z")], [25.01, 25]);
});

test("entrants are spread over as few tables as hold them, evenly", () => {
  assert.deepEqual(S.tableSizes(11, 6), [6, 5]);
  assert.deepEqual(S.tableSizes(13, 6), [5, 4, 4]);
  assert.deepEqual(S.tableSizes(6, 6), [6]);
  assert.deepEqual(S.tableSizes(0, 6), []);
  for (let n = 1; n < 120; n++) {
    const sizes = S.tableSizes(n, 9);
    assert.equal(sizes.reduce((a, b) => a + b, 0), n);
    assert.equal(sizes.length, Math.ceil(n / 9));
    assert.ok(Math.max(...sizes) - Math.min(...sizes) <= 1);
  }
});
