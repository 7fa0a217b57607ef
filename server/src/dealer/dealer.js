"use strict";

// The hand engine of one cash table: deals, runs the betting streets with
// their turn clocks, settles pots and starts the next hand. It owns no seats:
// the table module keeps `room.seats` and tells the engine when they change;
// the engine reads them at the start of every hand and keeps each seated
// player's `chips` equal to the stack in play.
//
// Amounts are kept in whole units of 1/100 chip so that sums and splits are
// exact; every event carries chips. Every change of stacks or pots is
// followed by a conservation check (stacks + pots + chips taken away by
// players who left == chips at the start of the hand).
//
// This file holds the options, the engine's shared state `ctx` (the room,
// the clock and its timers, the emitters, the conservation check) and the
// interface; the parts of the engine share `ctx` and call each other
// through it:
//   seats.js        reading and writing the table's seats, seat changes during a hand
//   hand-views.js   "playerInfoList", the brief stacks, the subscriber's snapshot
//   hand-start.js   "OnGameStartWait", button and blinds, the deal
//   turns.js        who acts next, the turn clock, time-outs, choices, bots
//   actions.js      what the player may do, checking and applying an action
//   streets.js      the end of a street, the showdown, the end of the hand
//   hand-state.js   questions about a hand (pure), amounts.js the chip units

const { LIMIT_TYPES } = require("./betting");
const { PokerPlayerAction } = require("./vocab");
const { UNIT, toUnits, toChips, money, parseAmount } = require("./amounts");
const { byId } = require("./hand-state");
const { seatParts } = require("./seats");
const { viewParts } = require("./hand-views");
const { handStartParts } = require("./hand-start");
const { turnParts } = require("./turns");
const { actionParts } = require("./actions");
const { streetParts } = require("./streets");

const DEFAULTS = Object.freeze({
  turnSeconds: 15,
  startDelayMs: 3000,
  dealDelayMs: 1500,
  streetDelayMs: 1000,
  runoutDelayMs: 1500,
  finishDelayMs: 5000,
  autoActionDelayMs: 500,
  botMinMs: 500,
  botMaxMs: 1500,
  extraTimeSeconds: 20,
  timeoutsBeforeAway: 2,
  publicHandRanks: false,
  strictChecks: false,
  onHandEnd: null,
  presetCards: null,
  buttonSeat: null,
  canStart: null,
  blinds: null,
  onHandStart: null,
  sitOutAllowed: true,
});

class ChipConservationError extends Error {}

function createDealer({ room, random, clock, emitRoom, emitPlayer, log, options = {} }) {
  const opts = { ...DEFAULTS, ...options };
  const roomId = String(room.roomId ?? "");
  const descriptor = room.descriptor || {};
  const limit = LIMIT_TYPES.includes(descriptor.gameLimit) ? descriptor.gameLimit : "No_Limit";
  const smallBlind = Math.max(1, toUnits(descriptor.smallBlind ?? 0.5));
  const bigBlind = Math.max(smallBlind, toUnits(descriptor.bigBlind ?? 1));
  // The blinds of the next hand: the room's, or (tournaments) what
  // options.blinds() says when the hand starts; a hand keeps its blinds.
  function nextBlinds() {
    if (typeof opts.blinds !== "function") return { sb: smallBlind, bb: bigBlind };
    const b = opts.blinds() || {};
    const sb = Math.max(1, toUnits(b.smallBlind ?? toChips(smallBlind)));
    return { sb, bb: Math.max(sb, toUnits(b.bigBlind ?? toChips(bigBlind))) };
  }
  const turnSeconds = Math.max(1, Math.round(opts.turnSeconds));

  const st = {
    stopped: false,
    hand: null,
    startTimer: null,
    buttonSeat: -1,
    handCount: 0,
    previousGameId: "",
    previousGameNumber: "",
    timeouts: new Map(), // playerId -> consecutive time-outs
    winstreak: new Map(), // playerId -> hands won in a row
    timers: new Set(),
  };

  // ---- timers ---------------------------------------------------------

  function later(ms, fn) {
    const id = clock.setTimeout(() => {
      st.timers.delete(id);
      if (st.stopped) return;
      fn();
    }, ms);
    st.timers.add(id);
    return id;
  }

  function cancel(id) {
    if (id === null || id === undefined) return;
    clock.clearTimeout(id);
    st.timers.delete(id);
  }

  function emit(event, payload) {
    try {
      emitRoom(event, payload);
    } catch (err) {
      log.error(`dealer ${roomId}: emitting ${event} failed:`, err);
    }
  }

  function emitTo(playerId, event, payload) {
    try {
      emitPlayer(playerId, event, payload);
    } catch (err) {
      log.error(`dealer ${roomId}: emitting ${event} to a player failed:`, err);
    }
  }

  function checkChips(hand, where) {
    const now = hand.players.reduce((sum, p) => sum + p.stack + p.total, 0) + hand.cashedOut;
    const expected = hand.startTotal + hand.adjustments;
    if (now === expected) return;
    const text = `dealer ${roomId}: CHIP CONSERVATION BROKEN after ${where} in hand ${hand.gameId}: ${toChips(now)} chips in play, ${toChips(expected)} expected`;
    log.error(text);
    if (opts.strictChecks) throw new ChipConservationError(text);
  }

  const ctx = { room, random, clock, log, opts, roomId, limit, turnSeconds, st, nextBlinds, later, cancel, emit, emitTo, checkChips };
  Object.assign(ctx, seatParts(ctx), viewParts(ctx), handStartParts(ctx), turnParts(ctx), actionParts(ctx), streetParts(ctx));
  const { syncSeats, reconcile, findSeat, playerInfoList, refreshPlayers, snapshot, scheduleStart, validate, finishTurn } = ctx;

  // ---- the interface --------------------------------------------------------

  function seatsChanged() {
    if (st.stopped) return;
    const hand = st.hand;
    if (hand && !hand.finished) reconcile(hand);
    scheduleStart();
  }

  function act(playerId, request) {
    const hand = st.hand;
    if (st.stopped) return { ok: false, message: "The table is closed." };
    if (!request || typeof request !== "object") return { ok: false, message: "Invalid action." };
    if (!Number.isInteger(request.action)) return { ok: false, message: '"action" must be a number.' };
    let add;
    if (request.betAmount !== undefined && request.betAmount !== null && request.betAmount !== "") {
      const amount = parseAmount(request.betAmount);
      if (Number.isNaN(amount)) return { ok: false, message: '"betAmount" must be a number.' };
      if (amount < 0) return { ok: false, message: '"betAmount" must not be negative.' };
      add = toUnits(amount);
    }
    if (request.hasRaised !== undefined && typeof request.hasRaised !== "boolean") return { ok: false, message: '"hasRaised" must be true or false.' };
    if (!hand || hand.finished) return { ok: false, message: "No hand is running." };
    const p = byId(hand, playerId);
    if (!p || p.left) return { ok: false, message: "You are not in this hand." };
    if (!hand.turn || hand.turn.player !== p) return { ok: false, message: "It is not your turn." };
    // Fold, check and all-in carry no amount of their own (the client sends 0 or the stack).
    const checked = validate(hand, p, request.action, request.action === PokerPlayerAction.Bet || request.action === PokerPlayerAction.Call ? add : undefined);
    if (checked.message) return { ok: false, message: checked.message };
    st.timeouts.set(playerId, 0);
    finishTurn(hand, p, checked.kind, checked.add);
    return { ok: true };
  }

  function playerOnline(playerId) {
    if (st.stopped) return { ok: false, message: "The table is closed." };
    const seat = findSeat(playerId);
    if (!seat) return { ok: false, message: "You are not seated at this table." };
    st.timeouts.set(playerId, 0);
    if (seat.idealPlayer) {
      seat.idealPlayer = false;
      emit("onIdealPlayer", { roomId, playerId, status: false });
      refreshPlayers();
      scheduleStart();
    }
    return { ok: true };
  }

  function extraTime(playerId) {
    const hand = st.hand;
    const turn = hand && !hand.finished ? hand.turn : null;
    if (st.stopped || !turn || turn.player.playerId !== playerId) return { ok: false, message: "It is not your turn." };
    if (turn.extraUsed.has(playerId)) return { ok: false, message: "Extra time has already been used in this hand." };
    turn.extraUsed.add(playerId);
    turn.timer += opts.extraTimeSeconds;
    turn.maxTimer = Math.max(turn.maxTimer, turn.timer);
    emit("ExtraTimer", { roomId, playerId, extraTime: opts.extraTimeSeconds, timer: turn.timer, maxTimer: turn.maxTimer });
    return { ok: true, seconds: opts.extraTimeSeconds };
  }

  // Ends every timer; a hand in play is called off and every player gets
  // back what they put in.
  function stop() {
    if (st.stopped) return;
    const hand = st.hand;
    if (hand && !hand.finished) {
      for (const p of hand.players) {
        if (p.left) {
          if (p.total > 0) log.warn(`dealer ${roomId}: ${money(p.total)} chips of ${p.playerId}, who left, are forfeited`);
          continue;
        }
        p.stack += p.total;
        p.total = 0;
        p.bet = 0;
      }
      syncSeats(hand);
      log.info(`dealer ${roomId}: hand ${hand.gameId} called off, bets returned`);
    }
    st.stopped = true;
    for (const id of st.timers) clock.clearTimeout(id);
    st.timers.clear();
    st.hand = null;
  }

  return {
    seatsChanged,
    act,
    playerOnline,
    extraTime,
    snapshot,
    stop,
    playerInfoList,
    isInHand: (playerId) => {
      const hand = st.hand;
      const p = hand && !hand.finished ? byId(hand, playerId) : null;
      return !!(p && !p.left);
    },
    get running() {
      return !!(st.hand && !st.hand.finished);
    },
    get handCount() {
      return st.handCount;
    },
    turnTime: turnSeconds,
    limit,
  };
}

module.exports = { createDealer, ChipConservationError, DEFAULTS, UNIT, parseAmount };
