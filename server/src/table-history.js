"use strict";

// Finished hands, kept for the hand history screens and the show-cards
// offer, without sockets. The table module records every hand its engine
// finishes (the engine's onHandEnd summary) and answers from here:
//
//   "playerGameHistory"  the caller's own hands, newest first (GameHandHistoryResult)
//   "GameHistory"        one hand the caller was dealt in (FullGameHistoryResult)
//   "ShowMyCards"        a player who folded or won without a showdown shows the cards
//
// Hidden cards stay hidden: in every answer a player's hole cards are the
// caller's own, or cards that were shown (at the showdown or by
// "ShowMyCards"); anybody else's are an empty list.

const MAX_HANDS = 2000; // across all rooms; the oldest go first
const MAX_LISTED = 50; // hands in one "playerGameHistory" answer
const OFFER_SECONDS = 4; // how long the show-cards button stays up

const MESSAGES = Object.freeze({
  list: "Game history list",
  detail: "Game history",
  noSuchHand: "No such hand.",
  notYourHand: "You did not play that hand.",
  notOffered: "You cannot show your cards for that hand.",
  shown: "Cards shown.",
});

// The client's street names ("Showdown" is the engine's spelling).
const STREETS = Object.freeze({ Preflop: "Preflop", Flop: "Flop", Turn: "Turn", River: "River", Showdown: "ShowDown" });

const two = (n) => String(n).padStart(2, "0");
/** "2026-12-25 09:41:07" in UTC. */
function dateText(ms) {
  const d = new Date(ms);
  return `${d.getUTCFullYear()}-${two(d.getUTCMonth() + 1)}-${two(d.getUTCDate())} ${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:${two(d.getUTCSeconds())}`;
}

const plain = (n) => String(Math.round(n * 100) / 100);

/**
 * The stored hand of one engine summary. room: { roomId, descriptor };
 * at: milliseconds of the hand's end.
 */
function handRecord(room, summary, at) {
  const players = Array.isArray(summary.players) ? summary.players : [];
  const names = new Map(players.map((p) => [p.playerId, p.username || ""]));
  const showdown = new Set(Array.isArray(summary.showdown) ? summary.showdown : []);
  const folded = new Set(Array.isArray(summary.folded) ? summary.folded : []);
  const holeCards = summary.holeCards || {};
  const board = Array.isArray(summary.board) ? summary.board : [];
  const payouts = summary.payouts || {};
  const events = (Array.isArray(summary.history) ? summary.history : []).map((e) => ({
    id: e.playerId,
    playerName: names.get(e.playerId) || "",
    gameRound: STREETS[e.gameRound] || String(e.gameRound || ""),
    playerAction: Number.isInteger(e.action) ? String(e.action) : "null",
    betAmount: typeof e.betAmount === "number" ? e.betAmount : 0,
    cards: [],
  }));
  // The showdown: each player still in shows the hole cards (no action of its own).
  for (const p of players)
    if (showdown.has(p.playerId)) events.push({ id: p.playerId, playerName: p.username || "", gameRound: STREETS.Showdown, playerAction: "null", betAmount: 0, cards: [...(holeCards[p.playerId] || [])] });
  const winnerEntries = Array.isArray(summary.winnerEntries) ? summary.winnerEntries : [];
  // One row per winner and pot at a showdown; the player left alone otherwise.
  const winners =
    winnerEntries.length > 0
      ? winnerEntries.map((w) => ({ id: w.playerId, playerName: w.playerName || names.get(w.playerId) || "", winningAmount: w.amount, winningHands: [...(w.bestCards || [])] }))
      : Object.entries(payouts).map(([id, amount]) => ({ id, playerName: names.get(id) || "", winningAmount: amount, winningHands: [] }));
  // Who may show the cards afterwards: a human who folded or won without a showdown.
  const offered = players.filter((p) => !p.isBot && !showdown.has(p.playerId) && (folded.has(p.playerId) || payouts[p.playerId] > 0)).map((p) => p.playerId);
  const d = room.descriptor || {};
  return {
    gameId: summary.gameId,
    gameNumber: summary.gameNumber || "",
    roomId: room.roomId,
    gameName: d.roomName || "",
    stack: `${plain(summary.smallBlind ?? d.smallBlind ?? 0)}/${plain(summary.bigBlind ?? d.bigBlind ?? 0)}`,
    dataTime: dateText(at),
    players: players.map((p) => ({ id: p.playerId, playerName: p.username || "", chips: typeof p.startStack === "number" ? p.startStack : 0, holeCards: [...(holeCards[p.playerId] || [])] })),
    shown: new Set(showdown),
    offered: new Set(offered),
    winners,
    payouts: { ...payouts },
    handsEvents: events,
    tableCards: { Flop: board.slice(0, 3), Turn: board.slice(3, 4), River: board.slice(4, 5) },
  };
}

/** The cards of `player` that `viewerId` may see. */
const visibleCards = (hand, player, viewerId) => (player.id === viewerId || hand.shown.has(player.id) ? [...player.holeCards] : []);

/** FullGameHistoryResult.GameHistory of a stored hand, for the player viewerId. */
function detailRecord(hand, viewerId) {
  return {
    dataTime: hand.dataTime,
    gameName: hand.gameName,
    stack: hand.stack,
    gameId: hand.gameId,
    players: hand.players.map((p) => ({ id: p.id, playerName: p.playerName, cards: visibleCards(hand, p, viewerId), chips: p.chips })),
    winners: hand.winners.map((w) => ({ ...w, winningHands: [...w.winningHands] })),
    handsEvents: hand.handsEvents.map((e) => ({ ...e, cards: [...e.cards] })),
    tableCards: { Flop: [...hand.tableCards.Flop], Turn: [...hand.tableCards.Turn], River: [...hand.tableCards.River] },
  };
}

/** GameHandHistoryResult.GameHistoryList of a stored hand, for the player viewerId. */
function listEntry(hand, viewerId) {
  const own = hand.players.find((p) => p.id === viewerId);
  // The winning hand is the one shown for the first pot (nothing when nobody had to show).
  const first = hand.winners[0];
  return {
    gameId: hand.gameId,
    dateTime: hand.dataTime,
    gameName: hand.gameName,
    handCards: own ? [...own.holeCards] : [],
    winner: { winningAmount: hand.payouts[viewerId] || 0, winningHands: first ? [...first.winningHands] : [] },
  };
}

function createHandStore({ maxHands = MAX_HANDS, maxListed = MAX_LISTED } = {}) {
  const hands = []; // oldest first
  const byId = new Map();

  const record = (room, summary, at) => {
    if (!summary || typeof summary.gameId !== "string" || summary.gameId === "") return null;
    const hand = handRecord(room, summary, at);
    hands.push(hand);
    byId.set(hand.gameId, hand);
    while (hands.length > maxHands) byId.delete(hands.shift().gameId);
    return hand;
  };

  const dealtIn = (hand, playerId) => hand.players.some((p) => p.id === playerId);

  /** The caller's hands, newest first. */
  const listFor = (playerId) => {
    const out = [];
    for (let i = hands.length - 1; i >= 0 && out.length < maxListed; i--) if (dealtIn(hands[i], playerId)) out.push(listEntry(hands[i], playerId));
    return { gamesHistoryList: out };
  };

  /** { ok, result } or { ok: false, message, code }. */
  const detailFor = (playerId, gameId) => {
    const hand = byId.get(gameId);
    if (!hand) return { ok: false, message: MESSAGES.noSuchHand, code: "404" };
    if (!dealtIn(hand, playerId)) return { ok: false, message: MESSAGES.notYourHand, code: "403" };
    return { ok: true, result: { gameHistory: detailRecord(hand, playerId) } };
  };

  /**
   * A player shows the cards of a hand it was offered to show. Returns
   * { ok, cards, already } or { ok: false, message, code }.
   */
  const show = (roomId, playerId, gameId) => {
    const hand = byId.get(gameId);
    if (!hand || hand.roomId !== roomId) return { ok: false, message: MESSAGES.noSuchHand, code: "404" };
    if (!hand.offered.has(playerId)) return { ok: false, message: MESSAGES.notOffered, code: "409" };
    const player = hand.players.find((p) => p.id === playerId);
    const already = hand.shown.has(playerId);
    hand.shown.add(playerId);
    return { ok: true, cards: [...player.holeCards], already };
  };

  const find = (gameId) => byId.get(gameId) || null;

  return { record, listFor, detailFor, show, find, size: () => hands.length };
}

module.exports = { createHandStore, handRecord, detailRecord, listEntry, dateText, MESSAGES, OFFER_SECONDS, STREETS };
