"use strict";

// Turns: who acts next on a street, the turn clock ("OnTurnTimer" every
// second, the time-out's check or fold, away players), the actions taken
// for a player (pre-action choices, away players) and the bots' thinking
// time and choice. `ctx` is the engine's shared state (dealer.js).

const { decide } = require("./bot");
const { buttonAction } = require("./payloads");
const { toChips } = require("./amounts");
const { live, canAct } = require("./hand-state");

function turnParts(ctx) {
  const { st, opts, random, roomId, log, emit, later, cancel, turnSeconds } = ctx;

  // The next player after index `from` who still has to act, or -1 when the
  // street's betting is over. A lone player able to act who has matched the
  // bet needs no turn: nobody is left to bet against.
  function nextToAct(hand, from) {
    const n = hand.players.length;
    const able = hand.players.filter(canAct);
    for (let k = 1; k <= n; k++) {
      const p = hand.players[(from + k) % n];
      if (!canAct(p)) continue;
      if (p.talked && p.bet >= hand.currentBet) continue;
      if (able.length === 1 && p.bet >= hand.currentBet) continue;
      return (from + k) % n;
    }
    return -1;
  }

  function continueBetting(hand, from) {
    if (hand !== st.hand || hand.finished) return;
    if (live(hand).length === 1) return ctx.finishByFold(hand);
    const next = nextToAct(hand, from);
    if (next < 0) return ctx.endStreet(hand);
    beginTurn(hand, next);
  }

  function beginTurn(hand, index) {
    const p = hand.players[index];
    const turn = { index, player: p, timer: turnSeconds, maxTimer: turnSeconds, tickTimer: null, actTimer: null, extraUsed: hand.extraUsed };
    hand.turn = turn;
    const seat = ctx.seatOf(p);
    if (seat && seat.idealPlayer) {
      turn.actTimer = later(opts.autoActionDelayMs, () => autoAct(hand, turn, "away"));
    } else if (seat && hasChoice(seat)) {
      turn.actTimer = later(opts.autoActionDelayMs, () => applyChoice(hand, turn));
    } else if (p.isBot) {
      const ms = opts.botMinMs + Math.floor(random.next() * (opts.botMaxMs - opts.botMinMs + 1));
      turn.actTimer = later(ms, () => botAct(hand, turn));
    }
    tick(hand, turn);
  }

  function tick(hand, turn) {
    if (hand.turn !== turn) return;
    const p = turn.player;
    emit("OnTurnTimer", { playerId: p.playerId, timer: turn.timer, maxTimer: turn.maxTimer, roomId, buttonAction: buttonAction(ctx.optionsFor(hand, p), toChips) });
    if (turn.timer <= 0) return timeOut(hand, turn);
    turn.tickTimer = later(1000, () => {
      turn.timer -= 1;
      tick(hand, turn);
    });
  }

  function endTurn(hand) {
    const turn = hand.turn;
    if (!turn) return;
    cancel(turn.tickTimer);
    cancel(turn.actTimer);
    hand.turn = null;
  }

  const hasChoice = (seat) => !!(seat.defaults && (seat.defaults.isFold || seat.defaults.isCall || seat.defaults.isCheck));

  // The stored pre-action choice, read when it is applied: fold to any bet
  // (checks when checking is free), call any bet (checks likewise), check
  // (only when checking is free; otherwise the player decides).
  function applyChoice(hand, turn) {
    if (hand.turn !== turn) return;
    const p = turn.player;
    const seat = ctx.seatOf(p);
    const d = (seat && seat.defaults) || {};
    const o = ctx.optionsFor(hand, p);
    let kind = null;
    if (d.isFold) kind = o.check ? "check" : "fold";
    else if (d.isCall) kind = o.check ? "check" : "call";
    else if (d.isCheck && o.check) kind = "check";
    if (!kind) return;
    st.timeouts.set(p.playerId, 0);
    finishTurn(hand, p, kind, kind === "call" ? o.callAmount : 0);
  }

  function autoAct(hand, turn, why) {
    if (hand.turn !== turn) return;
    const p = turn.player;
    const o = ctx.optionsFor(hand, p);
    log.debug(`dealer ${roomId}: ${why}: ${o.check ? "check" : "fold"} for ${p.playerId}`);
    finishTurn(hand, p, o.check ? "check" : "fold", 0);
  }

  function timeOut(hand, turn) {
    if (hand.turn !== turn) return;
    const p = turn.player;
    const count = (st.timeouts.get(p.playerId) || 0) + 1;
    st.timeouts.set(p.playerId, count);
    const o = ctx.optionsFor(hand, p);
    endTurn(hand);
    ctx.commit(hand, p, o.check ? "check" : "fold", 0);
    const seat = ctx.seatOf(p);
    if (seat && !seat.isBot && !seat.idealPlayer && count >= opts.timeoutsBeforeAway) {
      seat.idealPlayer = true;
      emit("onIdealPlayer", { roomId, playerId: p.playerId, status: true });
      ctx.refreshPlayers();
    }
    continueBetting(hand, hand.players.indexOf(p));
  }

  function botAct(hand, turn) {
    if (hand.turn !== turn) return;
    const p = turn.player;
    const o = ctx.optionsFor(hand, p);
    const choice = decide({
      options: o,
      holeCards: p.cards,
      board: hand.board,
      potTotal: hand.players.reduce((sum, q) => sum + q.total, 0),
      stack: p.stack,
      smallBlind: hand.smallBlind,
      random,
    });
    const checked = ctx.validate(hand, p, choice.action, choice.add);
    if (checked.message) {
      log.warn(`dealer ${roomId}: bot choice refused (${checked.message}); checking or folding`);
      return finishTurn(hand, p, o.check ? "check" : "fold", 0);
    }
    finishTurn(hand, p, checked.kind, checked.add);
  }

  function finishTurn(hand, p, kind, add) {
    endTurn(hand);
    ctx.commit(hand, p, kind, add);
    continueBetting(hand, hand.players.indexOf(p));
  }

  return { continueBetting, endTurn, finishTurn };
}

module.exports = { turnParts };
