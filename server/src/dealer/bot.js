"use strict";

// The seated bots' play: a rough hand strength in [0, 1] and a few seeded
// choices, so hands between bots vary (folds, calls, raises, the odd bluff
// and all-in) and exercise every path of the engine.

const { rankIndex, evaluate } = require("./cards");
const { PokerPlayerAction } = require("./vocab");

// Strength by the ranking library's hand rank (1 high card .. 9 straight flush).
const MADE_HAND = [0, 0.2, 0.5, 0.7, 0.78, 0.84, 0.88, 0.93, 0.97, 1];

function strength(holeCards, board) {
  if (board.length === 0) {
    const [a, b] = holeCards.map(rankIndex);
    const high = Math.max(a, b);
    const low = Math.min(a, b);
    let s = ((high + low) / 24) * 0.55;
    if (a === b) s += 0.35;
    if (holeCards[0][1] === holeCards[1][1]) s += 0.05;
    if (high - low <= 1) s += 0.04;
    return Math.min(1, s);
  }
  return MADE_HAND[evaluate(holeCards, board).solved.rank] ?? 0.2;
}

/** An amount in [min, max] rounded down to a multiple of `unit` (never below min). */
function pickAmount(random, min, max, unit) {
  if (max <= min) return min;
  const raw = min + random.next() * (max - min) * 0.5;
  const rounded = Math.floor(raw / unit) * unit;
  return Math.min(max, Math.max(min, rounded));
}

/**
 * ctx: { options (turnOptions), holeCards, board, potTotal, stack, smallBlind, random }
 * returns { action, add } with add in chip units.
 */
function decide(ctx) {
  const { options, random } = ctx;
  const s = Math.min(1, Math.max(0, strength(ctx.holeCards, ctx.board) + (random.next() - 0.5) * 0.2));
  const r = random.next();
  const raise = () => {
    if (options.allIn && (s > 0.9 || options.maxAdd >= ctx.stack) && random.next() < 0.3)
      return { action: PokerPlayerAction.Allin, add: ctx.stack };
    const add = pickAmount(random, options.minAdd, options.maxAdd, ctx.smallBlind);
    return { action: add === ctx.stack ? PokerPlayerAction.Allin : PokerPlayerAction.Bet, add };
  };
  if (options.check) {
    if (options.canRaise && (s > 0.7 ? r < 0.6 : r < 0.08)) return raise();
    return { action: PokerPlayerAction.Check, add: 0 };
  }
  if (options.canRaise && s > 0.8 && r < 0.5) return raise();
  const potOdds = options.callAmount / (ctx.potTotal + options.callAmount);
  if (s > potOdds + 0.1 || r < 0.12) {
    return { action: options.callAmount >= ctx.stack ? PokerPlayerAction.Allin : PokerPlayerAction.Call, add: options.callAmount };
  }
  return { action: PokerPlayerAction.Fold, add: 0 };
}

module.exports = { decide, strength };
