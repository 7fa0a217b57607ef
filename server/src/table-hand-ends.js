"use strict";

// What follows every finished hand at a table: the hand into the hand store
// (and the offer to show cards), the players' results to the listeners of
// finished cash hands (the leaderboard), the stacks as the hand left them,
// the stacks of players who left during it credited, re-buys made during it
// joining their stacks, and busted seats (a bot buys in again, a player is
// offered the buy-in). A hosted room's owner decides about its seats.

const records = require("./table-records");
const bots = require("./table-bots");
const history = require("./table-history");

const { cents } = records;

const HAND_ENDS_KEPT = 30;

/** deps: the table module's accounts, log, hand store, clock, pushes, credit and bot maker. */
function createHandEnds({ accounts, log, handStore, dealerClock, emitRoom, emitPlayer, playerInfoList, credit, botMaker }) {
  // Listeners of every finished cash hand: what each player (bots left
  // out) ended it with, for the leaderboard.
  const handListeners = [];
  const reportHand = (room, summary) => {
    const start = summary.startStacks || {};
    const end = summary.stacks || {};
    const winners = new Set(summary.winners || []);
    const players = [];
    for (const [playerId, startChips] of Object.entries(start)) {
      const seat = room.seats.find((s) => s && s.playerId === playerId);
      if (seat && seat.isBot) continue;
      const account = accounts.findById(playerId);
      if (!account) continue;
      players.push({ playerId, username: account.username, net: cents((end[playerId] ?? 0) - startChips), won: winners.has(playerId) });
    }
    if (players.length === 0) return;
    for (const listener of handListeners) {
      try {
        listener({ roomId: room.roomId, gameId: summary.gameId, players });
      } catch (err) {
        log.error("a listener of finished hands failed:", err);
      }
    }
  };

  /**
   * Every finished hand goes into the hand store; the players who folded or
   * won without a showdown are offered to show their cards.
   */
  const recordHand = (room, summary) => {
    const hand = handStore.record(room, summary, dealerClock.now());
    if (!hand || hand.offered.size === 0) return;
    emitRoom(room, "DisplayShowCardButton", { roomId: room.roomId, gameId: hand.gameId, playerIdList: [...hand.offered], buttonActiveTime: history.OFFER_SECONDS });
  };

  /** After every hand: stacks of leavers, re-buys made during it, busted seats. */
  const afterHand = (room, summary) => {
    recordHand(room, summary);
    if (room.hooks) return hostedAfterHand(room, summary);
    reportHand(room, summary);
    room.lastHand = { gameId: summary.gameId, holeCards: summary.holeCards || {}, folded: new Set(summary.folded || []) };
    // Every seat's stack as the hand left it (before re-buys join), for the
    // control channel: a client's stacks at "ResetGame" must equal these.
    const stacks = {};
    for (const seat of room.seats) if (seat) stacks[seat.playerId] = seat.chips;
    room.handEnds.push({ gameId: summary.gameId, stacks });
    if (room.handEnds.length > HAND_ENDS_KEPT) room.handEnds.shift();
    for (const [playerId, chips] of room.pendingCredits) credit(room, playerId, chips, "left during the hand");
    room.pendingCredits.clear();
    let changed = false;
    for (const seat of room.seats) {
      if (!seat) continue;
      if (seat.pendingChips > 0) {
        seat.chips = cents(seat.chips + seat.pendingChips);
        seat.pendingChips = 0;
        changed = true;
      }
      if (seat.chips > 0) continue;
      if (seat.isBot) {
        // Bots have no balance: a busted bot buys in again so the table stays lively.
        seat.chips = bots.botStack(room.descriptor, botMaker.rng);
        room.botChipsAdded = cents(room.botChipsAdded + seat.chips);
        changed = true;
      } else {
        // The seat stays, "Waiting", until the player re-buys or leaves.
        emitPlayer(room, seat.playerId, "OnOpenBuyInPanel", { roomId: room.roomId });
      }
    }
    if (changed) emitRoom(room, "playerInfoList", playerInfoList(room));
  };

  // A hosted room keeps the hand record; what happens to the seats is its owner's.
  const hostedAfterHand = (room, summary) => {
    room.lastHand = { gameId: summary.gameId, holeCards: summary.holeCards || {}, folded: new Set(summary.folded || []) };
    const stacks = {};
    for (const seat of room.seats) if (seat) stacks[seat.playerId] = seat.chips;
    room.handEnds.push({ gameId: summary.gameId, stacks });
    if (room.handEnds.length > HAND_ENDS_KEPT) room.handEnds.shift();
    if (typeof room.hooks.afterHand === "function") room.hooks.afterHand(room, summary);
  };

  return { afterHand, onHandFinished: (fn) => handListeners.push(fn) };
}

module.exports = { createHandEnds };
