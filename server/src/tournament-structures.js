"use strict";

// The rules of the development server's tournaments that need no sockets:
// blind structures, starting stacks, the payout table and the splitting of
// prizes between players who share places. Amounts are chips with at most
// two decimals; sums are done in hundredths so that they are exact.

const toUnits = (chips) => Math.round(Number(chips) * 100);
const toChips = (units) => units / 100;
const cents = (chips) => toChips(toUnits(chips));

// Blinds of the levels as multiples of the first level's: 10/20, 15/30, 20/40, 30/60, ...
const LEVEL_FACTORS = [1, 1.5, 2, 3, 4, 6, 8, 10, 15, 20, 30, 40, 60, 80, 100, 150, 200, 300, 400, 600, 800, 1000, 1500, 2000, 3000, 4000, 6000, 8000, 10000];

// Seconds of a level (before --hand-pace) by kind and speed.
const LEVEL_SECONDS = {
  sng: { regular: 240, turbo: 150, hyper_turbo: 90 },
  regular: { regular: 480, turbo: 240, hyper_turbo: 120 },
};

/** Starting stacks are 75 big blinds of the first level (10/20 gives the classic 1500). */
const STARTING_BIG_BLINDS = 75;

/** The levels: [{ smallBlind, bigBlind, seconds }] (seconds before pacing). */
function blindLevels({ smallBlind, bigBlind, kind = "sng", speed = "regular" }) {
  const seconds = (LEVEL_SECONDS[kind] || LEVEL_SECONDS.sng)[speed] || LEVEL_SECONDS.sng.regular;
  return LEVEL_FACTORS.map((f) => ({ smallBlind: cents(smallBlind * f), bigBlind: cents(bigBlind * f), seconds }));
}

function startingStack(bigBlind) {
  return cents(bigBlind * STARTING_BIG_BLINDS);
}

// Shares of the prize pool in percent, by the number of entries.
const PAYOUT_SHARES = [
  { upTo: 2, shares: [100] },
  { upTo: 6, shares: [65, 35] },
  { upTo: 10, shares: [50, 30, 20] },
  { upTo: 20, shares: [40, 25, 20, 15] },
  { upTo: 30, shares: [35, 22, 16, 12, 9, 6] },
  { upTo: Infinity, shares: [30, 20, 14, 10, 8, 6, 5, 4, 3] },
];

function payoutShares(entries) {
  if (!(entries > 0)) return [];
  const row = PAYOUT_SHARES.find((r) => entries <= r.upTo);
  return row.shares.slice(0, entries);
}

/**
 * The payout table: [{ position, amount }], amounts in cents adding up to
 * exactly the prize pool (the rounding remainder goes to the first place).
 */
function payouts(prizePool, entries) {
  const shares = payoutShares(entries);
  if (shares.length === 0) return [];
  const pool = toUnits(prizePool);
  const total = shares.reduce((a, b) => a + b, 0);
  const units = shares.map((s) => Math.floor((pool * s) / total));
  units[0] += pool - units.reduce((a, b) => a + b, 0);
  return units.map((u, i) => ({ position: i + 1, amount: toChips(u) }));
}

/**
 * Shares the prizes of places among the players who finished there.
 * groups: [{ places: [p, ...], playerIds: [id, ...] }] (a group of k players
 * holds k consecutive places). Returns Map playerId -> prize; a group splits
 * the sum of its places evenly, odd hundredths to its first players.
 */
function prizesFor(table, groups) {
  const byPlace = new Map(table.map((row) => [row.position, toUnits(row.amount)]));
  const prizes = new Map();
  for (const group of groups) {
    const sum = group.places.reduce((acc, p) => acc + (byPlace.get(p) || 0), 0);
    const n = group.playerIds.length;
    const each = Math.floor(sum / n);
    let rest = sum - each * n;
    for (const id of group.playerIds) {
      prizes.set(id, toChips(each + (rest > 0 ? 1 : 0)));
      if (rest > 0) rest -= 1;
    }
  }
  return prizes;
}

/**
 * Orders the players busted in one hand into place groups: more chips at
 * the start of the hand is the better place; equal stacks share places.
 * busted: [{ playerId, startStack }]; aliveBefore: the players still in
 * before them, so they take the places aliveBefore - k + 1 .. aliveBefore.
 * Returns the groups, best first.
 */
function bustGroups(busted, aliveBefore) {
  const sorted = [...busted].sort((a, b) => b.startStack - a.startStack);
  const groups = [];
  let place = aliveBefore - busted.length + 1;
  for (const p of sorted) {
    const last = groups[groups.length - 1];
    if (last && last.stack === p.startStack) {
      last.playerIds.push(p.playerId);
      last.places.push(place);
    } else groups.push({ stack: p.startStack, playerIds: [p.playerId], places: [place] });
    place += 1;
  }
  return groups.map(({ playerIds, places }) => ({ playerIds, places }));
}

/** Splits n players into as few tables of `seats` as hold them, as evenly as possible: the sizes. */
function tableSizes(n, seats) {
  if (n <= 0) return [];
  const tables = Math.ceil(n / seats);
  const base = Math.floor(n / tables);
  const extra = n % tables;
  return Array.from({ length: tables }, (_, i) => base + (i < extra ? 1 : 0));
}

module.exports = {
  LEVEL_FACTORS,
  LEVEL_SECONDS,
  STARTING_BIG_BLINDS,
  PAYOUT_SHARES,
  blindLevels,
  startingStack,
  payoutShares,
  payouts,
  prizesFor,
  bustGroups,
  tableSizes,
  cents,
  toUnits,
  toChips,
};
