"use strict";

// What the player to act may do, per betting limit, in chip units.
//
// No_Limit: a bet or raise adds at least the call plus the minimum increment
//   (the big blind, or the last full raise of the street if larger), at most
//   the whole stack.
// Pot_Limit: the same minimum; at most the call plus the pot after calling.
// Limit: exactly the call plus the street's fixed bet (big blind before the
//   turn, two big blinds from the turn), at most four bets a street.
// A short all-in never reopens the betting for players who already acted
// (`mayReopen` false); raising is pointless when nobody else can act.

const LIMIT_BETS_PER_STREET = 4;
const LIMIT_TYPES = ["No_Limit", "Limit", "Pot_Limit"];

/** The fixed bet of a Limit street (0 Preflop, 1 Flop, 2 Turn, 3 River). */
function limitBet(bigBlind, round) {
  return round >= 2 ? 2 * bigBlind : bigBlind;
}

/**
 * state: { limit, bigBlind, round, stack, bet, currentBet, minIncrement,
 *          mayReopen, othersCanAct, betsCount, potTotal }
 * returns { toCall, check, call, callAmount, canRaise, bet, raise, minAdd,
 *           maxAdd, allIn, allInAmount }
 */
function turnOptions(state) {
  const { limit, bigBlind, round, stack, bet, currentBet, potTotal } = state;
  const toCall = Math.max(0, currentBet - bet);
  const callAmount = Math.min(toCall, stack);
  let canRaise = stack > toCall && state.mayReopen && state.othersCanAct;
  let minAdd = 0;
  let maxAdd = 0;
  if (limit === "Limit") {
    if (state.betsCount >= LIMIT_BETS_PER_STREET) canRaise = false;
    const add = toCall + limitBet(bigBlind, round);
    minAdd = maxAdd = Math.min(add, stack);
  } else {
    const increment = Math.max(bigBlind, state.minIncrement);
    minAdd = Math.min(stack, toCall + increment);
    if (limit === "Pot_Limit") maxAdd = Math.min(stack, toCall + potTotal + toCall);
    else maxAdd = stack;
    maxAdd = Math.max(maxAdd, minAdd);
  }
  if (!canRaise) minAdd = maxAdd = 0;
  const allIn = stack > 0 && (stack <= toCall || (canRaise && stack <= maxAdd));
  return {
    toCall,
    check: toCall === 0,
    call: toCall > 0,
    callAmount,
    canRaise,
    bet: canRaise && currentBet === 0,
    raise: canRaise && currentBet > 0,
    minAdd,
    maxAdd,
    allIn,
    allInAmount: allIn ? stack : 0,
  };
}

/**
 * Checks a bet or raise of `add` units against the options: null when it is
 * allowed, else the refusal text (amounts written by `money`).
 */
function refuseRaise(options, add, stack, money) {
  if (!options.canRaise) return "You cannot bet or raise now.";
  if (add === stack && options.allIn) return null;
  if (add < options.minAdd || add > options.maxAdd) {
    return options.minAdd === options.maxAdd
      ? `The bet must be ${money(options.minAdd)}.`
      : `The bet must be between ${money(options.minAdd)} and ${money(options.maxAdd)}.`;
  }
  return null;
}

module.exports = { turnOptions, refuseRaise, limitBet, LIMIT_BETS_PER_STREET, LIMIT_TYPES };
