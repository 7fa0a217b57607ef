"use strict";

// Actions: what the player to act may do now (betting.js's rules applied to
// the hand), the check of an action number and amount, and applying an
// action to the hand with its "PlayerAction". `ctx` is the engine's shared
// state (dealer.js).

const { turnOptions, refuseRaise, limitBet } = require("./betting");
const { PokerPlayerAction, ROUNDS } = require("./vocab");
const { actionEntry } = require("./payloads");
const { toChips, money } = require("./amounts");
const { canAct, tableTotal } = require("./hand-state");

function actionParts(ctx) {
  const { roomId, limit, emit, checkChips } = ctx;

  function optionsFor(hand, p) {
    const others = hand.players.filter((o) => o !== p && canAct(o));
    return turnOptions({
      limit,
      bigBlind: hand.bigBlind,
      round: hand.round,
      stack: p.stack,
      bet: p.bet,
      currentBet: hand.currentBet,
      minIncrement: hand.minIncrement,
      mayReopen: p.actedLevel === null || hand.fullRaiseLevel > p.actedLevel,
      othersCanAct: others.length > 0,
      betsCount: hand.betsCount,
      potTotal: hand.players.reduce((sum, p2) => sum + p2.total, 0),
    });
  }

  function clearChoices(seat) {
    if (!seat || !seat.defaults || typeof seat.defaults !== "object") return;
    seat.defaults.isFold = false;
    seat.defaults.isCheck = false;
    seat.defaults.isCall = false;
  }

  /** Checks an action number and amount (units or undefined): { kind, add } or { message }. */
  function validate(hand, p, action, add) {
    const o = optionsFor(hand, p);
    switch (action) {
      case PokerPlayerAction.Fold:
        return { kind: "fold", add: 0 };
      case PokerPlayerAction.Check:
        if (!o.check) return { message: `You cannot check: ${money(o.callAmount)} to call.` };
        return { kind: "check", add: 0 };
      case PokerPlayerAction.Call:
        if (o.check) return { kind: "check", add: 0 };
        if (add !== undefined && add !== o.callAmount) return { message: `The call amount is ${money(o.callAmount)}.` };
        return { kind: "call", add: o.callAmount };
      case PokerPlayerAction.Bet: {
        if (add === undefined) return { message: '"betAmount" must be a number.' };
        const refusal = refuseRaise(o, add, p.stack, money);
        if (refusal) return { message: refusal };
        return { kind: "raise", add };
      }
      case PokerPlayerAction.Allin:
        if (!o.allIn) return { message: "You cannot go all-in now." };
        return { kind: "allin", add: p.stack };
      default:
        return { message: "Unknown action." };
    }
  }

  // Applies one action to the hand and reports it; the caller moves on.
  function commit(hand, p, kind, add) {
    const before = hand.currentBet;
    if (kind === "fold") p.folded = true;
    else if (kind !== "check") {
      const paid = Math.min(add, p.stack);
      p.stack -= paid;
      p.bet += paid;
      p.total += paid;
      add = paid;
      if (p.stack === 0) p.allIn = true;
    } else add = 0;
    if (p.bet > hand.currentBet) {
      const raise = p.bet - hand.currentBet;
      const full = limit === "Limit" ? limitBet(hand.bigBlind, hand.round) : Math.max(hand.bigBlind, hand.minIncrement);
      if (raise >= full) {
        if (limit !== "Limit") hand.minIncrement = raise;
        hand.fullRaiseLevel = p.bet;
        hand.betsCount += 1;
      }
      hand.currentBet = p.bet;
    }
    p.talked = true;
    p.actedLevel = hand.fullRaiseLevel;
    const hasRaised = p.bet > before;
    let action;
    if (kind === "fold") action = PokerPlayerAction.Fold;
    else if (kind === "check") action = PokerPlayerAction.Check;
    else if (p.allIn) action = PokerPlayerAction.Allin;
    else action = hasRaised ? PokerPlayerAction.Bet : PokerPlayerAction.Call;
    const entry = actionEntry({ roomId, playerId: p.playerId, betAmount: toChips(add), action, hasRaised, gameRound: ROUNDS[hand.round] });
    hand.history.push(entry);
    clearChoices(ctx.seatOf(p));
    ctx.syncSeats(hand);
    checkChips(hand, `an action of ${p.playerId}`);
    emit("PlayerAction", { action: entry, playerBuyIn: toChips(p.stack), totalTablePotAmount: tableTotal(hand), players: ctx.playersBrief(hand), roomId });
  }

  return { optionsFor, validate, commit };
}

module.exports = { actionParts };
