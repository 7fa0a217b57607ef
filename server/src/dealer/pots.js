"use strict";

// Pot arithmetic in whole chip units (cents of a chip, see dealer.js), so
// that splitting and summing are exact.
//
// A contribution is { key, amount, folded, allIn }: what one player has put
// into the hand so far.

/**
 * Main pot and side pots: [{ amount, eligible: [key...], cap, closedBy }],
 * lowest level first. A level starts at every distinct total of an all-in
 * player still in the hand; chips above the highest such total form the last
 * pot. Folded players' chips count, but they are never eligible. A pot that
 * nobody eligible reached (only folded players' chips) is merged into the
 * pot below it.
 */
function computePots(contributions) {
  const live = contributions.filter((c) => !c.folded);
  const caps = [...new Set(live.filter((c) => c.allIn).map((c) => c.amount))].sort((a, b) => a - b);
  const pots = [];
  let previous = 0;
  const addPot = (cap, closedBy) => {
    let amount = 0;
    for (const c of contributions) amount += Math.max(0, Math.min(c.amount, cap) - previous);
    const eligible = live.filter((c) => c.amount > previous).map((c) => c.key);
    if (amount > 0) {
      if (eligible.length === 0 && pots.length > 0) pots[pots.length - 1].amount += amount;
      else pots.push({ amount, eligible, cap, closedBy });
    }
    previous = cap;
  };
  for (const cap of caps) {
    const closer = live.find((c) => c.allIn && c.amount === cap);
    addPot(cap, closer ? closer.key : null);
  }
  addPot(Infinity, null);
  return pots;
}

/**
 * The part of the highest contribution nobody else matched:
 * { key, amount } or null. Folded players' chips count as matching.
 */
function uncalled(contributions) {
  if (contributions.length === 0) return null;
  const sorted = [...contributions].sort((a, b) => b.amount - a.amount);
  const second = sorted.length > 1 ? sorted[1].amount : 0;
  const excess = sorted[0].amount - second;
  return excess > 0 ? { key: sorted[0].key, amount: excess } : null;
}

/**
 * Splits `amount` among `keys` (already in order from the first seat left of
 * the button): equal shares, the odd units one each from the front.
 */
function split(amount, keys) {
  const share = Math.floor(amount / keys.length);
  let odd = amount - share * keys.length;
  return keys.map((key) => {
    const extra = odd > 0 ? 1 : 0;
    odd -= extra;
    return { key, amount: share + extra };
  });
}

module.exports = { computePots, uncalled, split };
