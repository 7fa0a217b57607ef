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

const { BACK, shuffledDeck, evaluate, bestOf } = require("./cards");
const { computePots, uncalled, split } = require("./pots");
const { turnOptions, refuseRaise, limitBet, LIMIT_TYPES } = require("./betting");
const { decide } = require("./bot");
const { PokerPlayerAction, PlayerStatus, ROUNDS, SHOWDOWN } = require("./vocab");
const { winnerEntry, actionEntry, buttonAction, playerCards } = require("./payloads");

const UNIT = 100;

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

const toUnits = (chips) => Math.round(Number(chips) * UNIT);
const toChips = (units) => units / UNIT;
const money = (units) => String(toChips(units));

/** A finite number, or a text that is one (the client sends amounts as text); else NaN. */
function parseAmount(value) {
  if (typeof value === "number") return Number.isFinite(value) ? value : NaN;
  if (typeof value === "string" && /^\s*[+-]?(\d+(\.\d*)?|\.\d+)\s*$/.test(value)) return Number(value);
  return NaN;
}

function hexId(random) {
  let id = "";
  for (let i = 0; i < 24; i++) id += Math.floor(random.next() * 16).toString(16);
  return id;
}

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

  // ---- seats ------------------------------------------------------------

  const seats = () => (Array.isArray(room.seats) ? room.seats : []);
  const validSeat = (seat) => seat && typeof seat === "object" && typeof seat.playerId === "string" && seat.playerId !== "";
  const seatOf = (p) => {
    const seat = seats()[p.seatIndex];
    return validSeat(seat) && seat.playerId === p.playerId ? seat : null;
  };
  const findSeat = (playerId) => seats().find((s) => validSeat(s) && s.playerId === playerId) || null;
  // Tournaments (sitOutAllowed false) deal every seat with chips: away players
  // post their blinds and fold or check when their turn comes.
  const eligible = (seat) =>
    validSeat(seat) && toUnits(seat.chips) > 0 && (!opts.sitOutAllowed || (!seat.idealPlayer && !seat.sitOutNextHand));

  // ---- hand state helpers ---------------------------------------------

  const live = (hand) => hand.players.filter((p) => !p.folded);
  const canAct = (p) => !p.folded && !p.allIn;
  const contributions = (hand, collectedOnly = false) =>
    hand.players.map((p) => ({ key: p.playerId, amount: collectedOnly ? p.total - p.bet : p.total, folded: p.folded, allIn: p.allIn }));
  const byId = (hand, playerId) => hand.players.find((p) => p.playerId === playerId) || null;
  // Seat order starting from the first seat left of the button.
  const fromButton = (hand, p) => (hand.players.indexOf(p) - hand.dealerIndex - 1 + 2 * hand.players.length) % hand.players.length;

  function syncSeats(hand) {
    for (const p of hand.players) {
      const seat = seatOf(p);
      if (seat && !p.left) seat.chips = toChips(p.stack);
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

  // The owner of a side pot, whose seat shows its badge: the all-in player
  // whose stack closed it, else (the open pot) its first player left of the button.
  function potOwner(hand, pot) {
    const key = pot.closedBy ?? [...pot.eligible].sort((a, b) => fromButton(hand, byId(hand, a)) - fromButton(hand, byId(hand, b)))[0];
    return byId(hand, key);
  }

  function sidePots(hand, collectedOnly) {
    const pots = computePots(contributions(hand, collectedOnly));
    return {
      pots,
      record: {
        sidePot: pots.slice(1).map((pot) => {
          const owner = potOwner(hand, pot);
          return { sidePotPlayerID: owner ? owner.playerId : "", sidePotAmount: toChips(pot.amount), sidePotPlayerSeatIndex: owner ? owner.seatIndex : 0 };
        }),
        mainPot: pots.length > 0 ? toChips(pots[0].amount) : 0,
      },
    };
  }

  const tableTotal = (hand) => toChips(hand.players.reduce((sum, p) => sum + p.total, 0));

  function statusOf(p) {
    if (p.folded) return PlayerStatus.Fold;
    if (p.allIn) return PlayerStatus.Allin;
    return PlayerStatus.Playing;
  }

  function rankOf(hand, p) {
    return { player_id: p.playerId, rank_name: evaluate(p.cards, hand.board).name };
  }

  // ---- records ----------------------------------------------------------

  function playersBrief(hand) {
    return hand.players.filter((p) => !p.left).map((p) => ({ id: p.playerId, chips: toChips(p.stack), winstreak: st.winstreak.get(p.playerId) || 0 }));
  }

  function playerInfoList() {
    const hand = st.hand;
    const playerInfo = [];
    seats().forEach((seat, seatIndex) => {
      if (!validSeat(seat)) return;
      const p = hand && !hand.finished ? byId(hand, seat.playerId) : null;
      const inHand = p && !p.left && p.seatIndex === seatIndex;
      const avatar = Number.isInteger(seat.avatar) ? seat.avatar : 0;
      const chips = inHand ? toChips(p.stack) : Number(seat.chips) || 0;
      const username = typeof seat.username === "string" ? seat.username : "";
      playerInfo.push({
        id: seat.playerId,
        username,
        chips,
        betAmount: inHand ? toChips(p.bet) : 0,
        folded: inHand ? p.folded : false,
        allIn: inHand ? p.allIn : false,
        talked: inHand ? p.talked : false,
        idealPlayer: !!seat.idealPlayer,
        seatIndex,
        cards: [],
        status: inHand ? statusOf(p) : seat.idealPlayer ? PlayerStatus.Ideal : PlayerStatus.Waiting,
        avatar,
        fb_avatar: "",
        token: "",
        player: { playerId: seat.playerId, username, avatar, chips },
      });
    });
    return {
      playerInfo,
      dealerPlayerId: hand ? hand.dealerPlayerId : "",
      smallBlindPlayerId: hand ? hand.smallBlindPlayerId : "",
      bigBlindPlayerId: hand ? hand.bigBlindPlayerId : "",
      roomId,
    };
  }

  const refreshPlayers = () => emit("playerInfoList", playerInfoList());

  // ---- starting a hand ------------------------------------------------

  // The table may hold hands back (nobody watching): then no timer runs at all.
  const mayStart = () => typeof opts.canStart !== "function" || opts.canStart() === true;

  function scheduleStart() {
    if (st.stopped || st.hand || st.startTimer !== null) return;
    if (seats().filter(eligible).length < 2 || !mayStart()) return;
    emit("OnGameStartWait", { roomId, timer: opts.startDelayMs / 1000, message: "The next hand starts shortly." });
    st.startTimer = later(opts.startDelayMs, () => {
      st.startTimer = null;
      startHand();
    });
  }

  // Chooses the button and blinds among the eligible seats; a player due for
  // the big blind who asked to sit out at it is dealt out from now on.
  function choosePositions() {
    for (let guard = 0; guard <= seats().length; guard++) {
      const indexes = [];
      seats().forEach((seat, i) => {
        if (eligible(seat)) indexes.push(i);
      });
      if (indexes.length < 2) return null;
      let d;
      if (st.buttonSeat < 0) {
        const first = Number.isInteger(opts.buttonSeat) ? indexes.findIndex((i) => i >= opts.buttonSeat) : -1;
        d = first >= 0 ? first : Math.floor(random.next() * indexes.length);
      } else {
        d = indexes.findIndex((i) => i > st.buttonSeat);
        if (d < 0) d = 0;
      }
      const n = indexes.length;
      const sb = n === 2 ? d : (d + 1) % n;
      const bb = n === 2 ? (d + 1) % n : (d + 2) % n;
      const bbSeat = seats()[indexes[bb]];
      if (opts.sitOutAllowed && bbSeat.sitOutNextBigBlind) {
        bbSeat.sitOutNextBigBlind = false;
        bbSeat.sitOutNextHand = true;
        continue;
      }
      return { indexes, d, sb, bb };
    }
    return null;
  }

  function startHand() {
    if (st.stopped || st.hand || !mayStart()) return;
    const positions = choosePositions();
    if (!positions) return;
    const { indexes, d, sb, bb } = positions;
    st.buttonSeat = indexes[d];
    st.handCount += 1;
    const blinds = nextBlinds();
    const players = indexes.map((seatIndex) => {
      const seat = seats()[seatIndex];
      return {
        playerId: seat.playerId,
        username: typeof seat.username === "string" ? seat.username : "",
        seatIndex,
        isBot: !!seat.isBot,
        stack: toUnits(seat.chips),
        bet: 0,
        total: 0,
        folded: false,
        allIn: false,
        talked: false,
        actedLevel: null,
        left: false,
        cards: [],
      };
    });
    const hand = {
      gameId: hexId(random),
      gameNumber: String(st.handCount),
      deck: shuffledDeck(random),
      board: [],
      round: 0,
      players,
      dealerIndex: d,
      dealerPlayerId: players[d].playerId,
      smallBlindPlayerId: players[sb].playerId,
      bigBlindPlayerId: players[bb].playerId,
      smallBlind: blinds.sb,
      bigBlind: blinds.bb,
      currentBet: 0,
      minIncrement: blinds.bb,
      fullRaiseLevel: 0,
      betsCount: 0,
      turn: null,
      flowTimer: null,
      phase: "dealing",
      finished: false,
      startTotal: players.reduce((sum, p) => sum + p.stack, 0),
      cashedOut: 0,
      adjustments: 0,
      history: [],
      extraUsed: new Set(), // players who had their extra time this hand
    };
    st.hand = hand;

    const post = (p, amount, action) => {
      const paid = Math.min(amount, p.stack);
      p.stack -= paid;
      p.bet += paid;
      p.total += paid;
      if (p.stack === 0) p.allIn = true;
      hand.history.push(actionEntry({ roomId, playerId: p.playerId, betAmount: toChips(paid), action, hasRaised: false, gameRound: ROUNDS[0] }));
      return paid;
    };
    const startStacks = Object.fromEntries(players.map((p) => [p.playerId, toChips(p.stack)]));
    hand.startStacks = startStacks;
    const sbPaid = post(players[sb], hand.smallBlind, PokerPlayerAction.SmallBlind);
    const bbPaid = post(players[bb], hand.bigBlind, PokerPlayerAction.BigBlind);
    hand.currentBet = hand.bigBlind;
    hand.fullRaiseLevel = hand.bigBlind;
    hand.betsCount = 1;

    const n = players.length;
    const dealOrder = [];
    for (let k = 1; k <= n; k++) dealOrder.push(players[(d + k) % n]);
    // A preset (tests, demonstrations) fixes some hole cards and the board;
    // everything else still comes from the shuffled deck.
    const preset = typeof opts.presetCards === "function" ? opts.presetCards(hand.gameNumber) : null;
    if (preset) {
      const fixed = [...Object.values(preset.hole || {}).flat(), ...(preset.board || [])];
      hand.deck = hand.deck.filter((c) => !fixed.includes(c));
      for (const p of dealOrder) if (preset.hole && Array.isArray(preset.hole[p.playerId])) p.cards = [...preset.hole[p.playerId]];
    }
    for (let r = 0; r < 2; r++) for (const p of dealOrder) if (p.cards.length < 2) p.cards.push(hand.deck.pop());
    if (preset && Array.isArray(preset.board)) {
      // The streets pop from the end of the deck, a card burnt before each.
      const board = [...preset.board];
      const order = [];
      for (const count of [3, 1, 1]) {
        order.push(hand.deck.pop());
        for (let i = 0; i < count; i++) order.push(board.length > 0 ? board.shift() : hand.deck.pop());
      }
      hand.deck.push(...order.reverse());
    }

    syncSeats(hand);
    checkChips(hand, "the blinds");

    refreshPlayers();
    emit("GameStarted", { roomId, gameId: hand.gameId, gameNumber: hand.gameNumber, previousGameId: st.previousGameId, previousGameNumber: st.previousGameNumber });
    emit("OnGameBoot", {
      smallBlindPlayerId: players[sb].playerId,
      smallBlindChips: toChips(sbPaid),
      smallBlindPlayerChips: toChips(players[sb].stack),
      bigBlindPlayerId: players[bb].playerId,
      bigBlindChips: toChips(bbPaid),
      bigBlindPlayerChips: toChips(players[bb].stack),
      dealerPlayerId: hand.dealerPlayerId,
      roomId,
      totalTablePotAmount: tableTotal(hand),
    });
    for (const p of players) {
      emitTo(p.playerId, "PlayerCards", {
        roomId,
        players: dealOrder.map((o) => ({ playerId: o.playerId, cards: o === p ? [...o.cards] : [], chips: toChips(o.stack) })),
        smallBlindPlayerId: hand.smallBlindPlayerId,
        bigBlindPlayerId: hand.bigBlindPlayerId,
        dealerPlayerId: hand.dealerPlayerId,
        smallBlindChips: toChips(hand.smallBlind),
        bigBlindChips: toChips(hand.bigBlind),
        gameId: hand.gameId,
      });
    }
    emit("OnPlayersCardsDistribution", { roomId, playersCards: dealOrder.map((p) => playerCards(roomId, p.playerId, [BACK, BACK])) });
    for (const p of players) emitTo(p.playerId, "OnPlayerCards", playerCards(roomId, p.playerId, p.cards));
    if (typeof opts.onHandStart === "function") {
      try {
        opts.onHandStart({ gameId: hand.gameId, gameNumber: hand.gameNumber, stacks: startStacks, smallBlind: toChips(hand.smallBlind), bigBlind: toChips(hand.bigBlind) });
      } catch (err) {
        log.error(`dealer ${roomId}: onHandStart failed:`, err);
      }
    }

    hand.flowTimer = later(opts.dealDelayMs, () => {
      hand.flowTimer = null;
      hand.phase = "betting";
      // The first to act is left of the big blind: the button when heads-up.
      continueBetting(hand, bb);
    });
  }

  // ---- turns --------------------------------------------------------------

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
    if (live(hand).length === 1) return finishByFold(hand);
    const next = nextToAct(hand, from);
    if (next < 0) return endStreet(hand);
    beginTurn(hand, next);
  }

  function beginTurn(hand, index) {
    const p = hand.players[index];
    const turn = { index, player: p, timer: turnSeconds, maxTimer: turnSeconds, tickTimer: null, actTimer: null, extraUsed: hand.extraUsed };
    hand.turn = turn;
    const seat = seatOf(p);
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
    emit("OnTurnTimer", { playerId: p.playerId, timer: turn.timer, maxTimer: turn.maxTimer, roomId, buttonAction: buttonAction(optionsFor(hand, p), toChips) });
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

  function clearChoices(seat) {
    if (!seat || !seat.defaults || typeof seat.defaults !== "object") return;
    seat.defaults.isFold = false;
    seat.defaults.isCheck = false;
    seat.defaults.isCall = false;
  }

  // The stored pre-action choice, read when it is applied: fold to any bet
  // (checks when checking is free), call any bet (checks likewise), check
  // (only when checking is free; otherwise the player decides).
  function applyChoice(hand, turn) {
    if (hand.turn !== turn) return;
    const p = turn.player;
    const seat = seatOf(p);
    const d = (seat && seat.defaults) || {};
    const o = optionsFor(hand, p);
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
    const o = optionsFor(hand, p);
    log.debug(`dealer ${roomId}: ${why}: ${o.check ? "check" : "fold"} for ${p.playerId}`);
    finishTurn(hand, p, o.check ? "check" : "fold", 0);
  }

  function timeOut(hand, turn) {
    if (hand.turn !== turn) return;
    const p = turn.player;
    const count = (st.timeouts.get(p.playerId) || 0) + 1;
    st.timeouts.set(p.playerId, count);
    const o = optionsFor(hand, p);
    endTurn(hand);
    commit(hand, p, o.check ? "check" : "fold", 0);
    const seat = seatOf(p);
    if (seat && !seat.isBot && !seat.idealPlayer && count >= opts.timeoutsBeforeAway) {
      seat.idealPlayer = true;
      emit("onIdealPlayer", { roomId, playerId: p.playerId, status: true });
      refreshPlayers();
    }
    continueBetting(hand, hand.players.indexOf(p));
  }

  function botAct(hand, turn) {
    if (hand.turn !== turn) return;
    const p = turn.player;
    const o = optionsFor(hand, p);
    const choice = decide({
      options: o,
      holeCards: p.cards,
      board: hand.board,
      potTotal: hand.players.reduce((sum, q) => sum + q.total, 0),
      stack: p.stack,
      smallBlind: hand.smallBlind,
      random,
    });
    const checked = validate(hand, p, choice.action, choice.add);
    if (checked.message) {
      log.warn(`dealer ${roomId}: bot choice refused (${checked.message}); checking or folding`);
      return finishTurn(hand, p, o.check ? "check" : "fold", 0);
    }
    finishTurn(hand, p, checked.kind, checked.add);
  }

  function finishTurn(hand, p, kind, add) {
    endTurn(hand);
    commit(hand, p, kind, add);
    continueBetting(hand, hand.players.indexOf(p));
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
    clearChoices(seatOf(p));
    syncSeats(hand);
    checkChips(hand, `an action of ${p.playerId}`);
    emit("PlayerAction", { action: entry, playerBuyIn: toChips(p.stack), totalTablePotAmount: tableTotal(hand), players: playersBrief(hand), roomId });
  }

  // ---- streets and the end of a hand ----------------------------------

  // Returns the part of the top bet nobody matched to its (still playing) owner.
  function returnUncalled(hand) {
    const u = uncalled(contributions(hand));
    if (!u) return;
    const p = byId(hand, u.key);
    if (!p || p.folded) return;
    p.stack += u.amount;
    p.total -= u.amount;
    p.bet = Math.max(0, p.bet - u.amount);
    if (p.stack > 0) p.allIn = false;
    syncSeats(hand);
    checkChips(hand, "returning an uncalled bet");
    emit("RevertPoint", winnerEntry({ roomId, playerId: p.playerId, playerName: p.username, amount: toChips(u.amount), chips: toChips(p.stack), winnerSeatIndex: p.seatIndex }));
  }

  function endStreet(hand) {
    if (hand !== st.hand || hand.finished) return;
    endTurn(hand);
    if (live(hand).length === 1) return finishByFold(hand);
    returnUncalled(hand);
    for (const p of hand.players) {
      p.bet = 0;
      p.talked = false;
      p.actedLevel = null;
    }
    hand.currentBet = 0;
    hand.minIncrement = hand.bigBlind;
    hand.fullRaiseLevel = 0;
    hand.betsCount = 0;
    if (hand.round < 3) {
      hand.round += 1;
      hand.deck.pop(); // burnt
      const count = hand.round === 1 ? 3 : 1;
      for (let i = 0; i < count; i++) hand.board.push(hand.deck.pop());
    } else hand.round = SHOWDOWN;
    const { record } = sidePots(hand, false);
    const showRanks = hand.round === SHOWDOWN || opts.publicHandRanks;
    emit("RoundComplete", {
      roomId,
      roundStarted: ROUNDS[hand.round],
      cards: [...hand.board],
      potAmount: toChips(hand.players.reduce((sum, p) => sum + p.total, 0)),
      playersRank: showRanks ? live(hand).map((p) => rankOf(hand, p)) : [],
      PlayerSidePot: record,
    });
    if (hand.round === SHOWDOWN) return showdown(hand);
    const bettors = hand.players.filter(canAct).length;
    if (bettors >= 2) {
      hand.phase = "betting";
      hand.flowTimer = later(opts.streetDelayMs, () => {
        hand.flowTimer = null;
        continueBetting(hand, hand.dealerIndex);
      });
    } else {
      hand.phase = "runout";
      hand.flowTimer = later(opts.runoutDelayMs, () => {
        hand.flowTimer = null;
        endStreet(hand);
      });
    }
  }

  function finishByFold(hand) {
    endTurn(hand);
    cancel(hand.flowTimer);
    hand.flowTimer = null;
    returnUncalled(hand);
    const winner = live(hand)[0];
    const pot = hand.players.reduce((sum, p) => sum + p.total, 0);
    for (const p of hand.players) {
      p.total = 0;
      p.bet = 0;
    }
    winner.stack += pot;
    hand.payouts = { [winner.playerId]: toChips(pot) };
    syncSeats(hand);
    checkChips(hand, "paying a folded hand");
    emit("RevertPointFolded", winnerEntry({ roomId, playerId: winner.playerId, playerName: winner.username, amount: toChips(pot), chips: toChips(winner.stack), winnerSeatIndex: winner.seatIndex }));
    endHand(hand, [], new Set([winner.playerId]));
  }

  function showdown(hand) {
    const players = live(hand);
    hand.showdownPlayers = players.map((p) => p.playerId);
    emit("GameFinishedPlayersCards", { roomId, playersCards: players.map((p) => playerCards(roomId, p.playerId, p.cards)) });
    const evaluations = new Map(players.map((p) => [p.playerId, evaluate(p.cards, hand.board)]));
    const { pots } = sidePots(hand, false);
    const winners = [];
    const won = new Set();
    pots.forEach((pot, k) => {
      const contenders = pot.eligible.map((key) => byId(hand, key));
      const best = bestOf(contenders.map((p) => evaluations.get(p.playerId))).map((i) => contenders[i]);
      best.sort((a, b) => fromButton(hand, a) - fromButton(hand, b));
      const owner = k === 0 ? null : potOwner(hand, pot);
      for (const share of split(pot.amount, best.map((p) => p.playerId))) {
        const p = byId(hand, share.key);
        const e = evaluations.get(p.playerId);
        p.stack += share.amount;
        won.add(p.playerId);
        winners.push(
          winnerEntry({
            roomId,
            playerId: p.playerId,
            playerName: p.username,
            amount: toChips(share.amount),
            winningType: e.name,
            chips: toChips(p.stack),
            sidePotPlayerIndex: owner ? owner.seatIndex : -1,
            sidePotPlayerId: owner ? owner.playerId : "",
            winnerSeatIndex: owner ? owner.seatIndex : p.seatIndex,
            bestCards: e.cards,
          }),
        );
      }
    });
    for (const p of hand.players) {
      p.total = 0;
      p.bet = 0;
    }
    syncSeats(hand);
    checkChips(hand, "the showdown");
    endHand(hand, winners, won);
  }

  // What each winner took in all, in chips.
  function payoutsOf(winners) {
    const out = {};
    for (const w of winners) out[w.playerId] = Math.round(((out[w.playerId] || 0) + w.amount) * 100) / 100;
    return out;
  }

  function endHand(hand, winners, won) {
    hand.finished = true;
    hand.phase = "finished";
    for (const p of hand.players) st.winstreak.set(p.playerId, won.has(p.playerId) ? (st.winstreak.get(p.playerId) || 0) + 1 : 0);
    st.previousGameId = hand.gameId;
    st.previousGameNumber = hand.gameNumber;
    emit("GameFinished", { winners, players: playersBrief(hand), headsUpFinished: 0, previousGameId: hand.gameId, previousGameNumber: hand.gameNumber, roomId });
    refreshPlayers();
    if (typeof opts.onHandEnd === "function") {
      try {
        opts.onHandEnd({
          gameId: hand.gameId,
          gameNumber: hand.gameNumber,
          winners: [...won],
          stacks: Object.fromEntries(hand.players.map((p) => [p.playerId, toChips(p.stack)])),
          startStacks: { ...(hand.startStacks || {}) },
          holeCards: Object.fromEntries(hand.players.map((p) => [p.playerId, [...p.cards]])),
          folded: hand.players.filter((p) => p.folded).map((p) => p.playerId),
          // What a hand history needs: who was dealt in with which stack, every
          // action, the board, who showed at the showdown and what each won.
          players: hand.players.map((p) => ({ playerId: p.playerId, username: p.username, seatIndex: p.seatIndex, isBot: p.isBot, startStack: hand.startStacks[p.playerId] })),
          history: hand.history.map((e) => ({ ...e })),
          board: [...hand.board],
          showdown: hand.showdownPlayers ? [...hand.showdownPlayers] : [],
          winnerEntries: winners.map((w) => ({ ...w, bestCards: [...w.bestCards] })),
          payouts: hand.payouts || payoutsOf(winners),
          smallBlind: toChips(hand.smallBlind),
          bigBlind: toChips(hand.bigBlind),
        });
      } catch (err) {
        log.error(`dealer ${roomId}: onHandEnd failed:`, err);
      }
    }
    hand.flowTimer = later(opts.finishDelayMs, () => {
      hand.flowTimer = null;
      if (st.hand === hand) st.hand = null;
      emit("ResetGame", { roomId });
      refreshPlayers();
      scheduleStart();
    });
  }

  // ---- changes of the seats during a hand -------------------------------

  function reconcile(hand) {
    for (const p of hand.players) {
      if (p.left) continue;
      const seat = seatOf(p);
      if (!seat) {
        // The table has handed the player's stack back; what is in the pot stays.
        p.left = true;
        hand.cashedOut += p.stack;
        p.stack = 0;
        if (!p.folded) p.folded = true;
        log.info(`dealer ${roomId}: ${p.playerId} left during hand ${hand.gameId}`);
        if (hand.turn && hand.turn.player === p) {
          endTurn(hand);
          continueBetting(hand, hand.players.indexOf(p));
        } else if (hand.phase === "betting" && live(hand).length === 1) {
          finishByFold(hand);
        }
        if (hand.finished) return;
        continue;
      }
      const units = toUnits(seat.chips);
      if (units !== p.stack) {
        log.warn(`dealer ${roomId}: the chips of ${p.playerId} changed during a hand (${money(p.stack)} -> ${money(units)})`);
        hand.adjustments += units - p.stack;
        p.stack = units;
        checkChips(hand, "a change of seat chips");
      }
    }
  }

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

  function snapshot(playerId) {
    const hand = st.hand && !st.hand.finished ? st.hand : null;
    const seatStates = {};
    seats().forEach((seat) => {
      if (!validSeat(seat)) return;
      const p = hand ? byId(hand, seat.playerId) : null;
      seatStates[seat.playerId] =
        p && !p.left
          ? { folded: p.folded, allIn: p.allIn, talked: p.talked, betAmount: toChips(p.bet), status: statusOf(p) }
          : { folded: false, allIn: false, talked: false, betAmount: 0, status: seat.idealPlayer ? PlayerStatus.Ideal : PlayerStatus.Waiting };
    });
    const own = hand ? byId(hand, playerId) : null;
    const ownInHand = own && !own.left;
    const pots = hand ? sidePots(hand, true) : null;
    return {
      gameId: hand ? hand.gameId : "",
      currentRound: hand ? ROUNDS[hand.round] : "",
      cards: hand ? [...hand.board] : [],
      potAmount: hand ? toChips(hand.players.reduce((sum, p) => sum + p.total - p.bet, 0)) : 0,
      PlayerSidePot: pots ? pots.record : { sidePot: [], mainPot: 0 },
      totalTablePotAmount: hand ? tableTotal(hand) : 0,
      nextTurnPlayerId: hand && hand.turn ? hand.turn.player.playerId : "",
      playersRank: ownInHand && !own.folded ? [rankOf(hand, own)] : [],
      previousGameId: st.previousGameId,
      previousGameNumber: st.previousGameNumber,
      holeCards: ownInHand ? [...own.cards] : [],
      seatStates,
      history: hand ? hand.history.map((e) => ({ ...e })) : [],
      dealerPlayerId: hand ? hand.dealerPlayerId : "",
      smallBlindPlayerId: hand ? hand.smallBlindPlayerId : "",
      bigBlindPlayerId: hand ? hand.bigBlindPlayerId : "",
      turnTime: turnSeconds,
      turn: hand && hand.turn ? { playerId: hand.turn.player.playerId, timer: hand.turn.timer, maxTimer: hand.turn.maxTimer } : null,
    };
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
