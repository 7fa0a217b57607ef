"use strict";

// The start of a hand: "OnGameStartWait" and its pause, the button and the
// blinds among the eligible seats, the blinds posted, the cards dealt (a
// preset fixes some of them) and the deal's events; then the first turn.
// `ctx` is the engine's shared state (dealer.js).

const { BACK, shuffledDeck } = require("./cards");
const { PokerPlayerAction, ROUNDS } = require("./vocab");
const { actionEntry, playerCards } = require("./payloads");
const { toUnits, toChips } = require("./amounts");
const { tableTotal } = require("./hand-state");

function hexId(random) {
  let id = "";
  for (let i = 0; i < 24; i++) id += Math.floor(random.next() * 16).toString(16);
  return id;
}

function handStartParts(ctx) {
  const { st, opts, random, roomId, log, emit, emitTo, later, nextBlinds, checkChips } = ctx;

  // The table may hold hands back (nobody watching): then no timer runs at all.
  const mayStart = () => typeof opts.canStart !== "function" || opts.canStart() === true;

  function scheduleStart() {
    if (st.stopped || st.hand || st.startTimer !== null) return;
    if (ctx.seats().filter(ctx.eligible).length < 2 || !mayStart()) return;
    emit("OnGameStartWait", { roomId, timer: opts.startDelayMs / 1000, message: "The next hand starts shortly." });
    st.startTimer = later(opts.startDelayMs, () => {
      st.startTimer = null;
      startHand();
    });
  }

  // Chooses the button and blinds among the eligible seats; a player due for
  // the big blind who asked to sit out at it is dealt out from now on.
  function choosePositions() {
    for (let guard = 0; guard <= ctx.seats().length; guard++) {
      const indexes = [];
      ctx.seats().forEach((seat, i) => {
        if (ctx.eligible(seat)) indexes.push(i);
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
      const bbSeat = ctx.seats()[indexes[bb]];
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
      const seat = ctx.seats()[seatIndex];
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

    ctx.syncSeats(hand);
    checkChips(hand, "the blinds");

    ctx.refreshPlayers();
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
      ctx.continueBetting(hand, bb);
    });
  }

  return { scheduleStart, startHand };
}

module.exports = { handStartParts };
