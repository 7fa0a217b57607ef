"use strict";

// The pieces of the hand play at the cash tables that need no sockets: the
// clock and generator each room's hand engine runs on, the status codes of
// its refusals, the scripted cards of the control channel and the records a
// late subscriber gets about the hand in play.

const { createRandom } = require("./random");
const { BACK } = require("./dealer/cards");

/** The real timers; unref'd so that a table never keeps a finished process alive. */
const realClock = Object.freeze({
  setTimeout(fn, ms) {
    const timer = setTimeout(fn, ms);
    if (typeof timer.unref === "function") timer.unref();
    return timer;
  },
  clearTimeout: (timer) => clearTimeout(timer),
  now: () => Date.now(),
});

/**
 * A generator of the room's own, derived from the server's seed and the room
 * id: the cards of one room do not depend on what happens at the others.
 */
function roomRandom(random, roomId) {
  let hash = 0x811c9dc5;
  for (const ch of String(roomId)) hash = Math.imul(hash ^ ch.charCodeAt(0), 0x01000193) >>> 0;
  return createRandom((random.seed ^ hash) >>> 0);
}

// Refusals about the state of the hand (rather than the request's form).
const STATE_REFUSALS = new Set([
  "No hand is running.",
  "You are not in this hand.",
  "It is not your turn.",
  "The table is closed.",
  "You are not seated at this table.",
  "Extra time has already been used in this hand.",
]);

const refusalCode = (message) => (STATE_REFUSALS.has(message) ? "409" : "400");

const CARD = /^[2-9TJQKA][SDCH]$/;
const MAX_PRESET_HANDS = 50;

/**
 * Checks the scripted hands of "POST /tables/seed-hands": a list of
 * { hole?: { playerId: [c1, c2] }, board?: [up to 5 cards] }, every card a
 * code such as "AS" and none twice in one hand. Returns copies, or throws an
 * Error whose message says what is wrong.
 */
function parsePresetCards(list) {
  if (!Array.isArray(list) || list.length === 0 || list.length > MAX_PRESET_HANDS)
    throw new Error(`"presetCards" must be a list of 1 to ${MAX_PRESET_HANDS} hands`);
  return list.map((entry, i) => {
    const where = `hand ${i}`;
    if (entry === null || typeof entry !== "object" || Array.isArray(entry)) throw new Error(`${where} must be an object`);
    const seen = new Set();
    const card = (code) => {
      if (typeof code !== "string" || !CARD.test(code)) throw new Error(`${where}: ${JSON.stringify(code)} is not a card`);
      if (seen.has(code)) throw new Error(`${where}: ${code} is used twice`);
      seen.add(code);
      return code;
    };
    const hole = {};
    if (entry.hole !== undefined) {
      if (entry.hole === null || typeof entry.hole !== "object" || Array.isArray(entry.hole)) throw new Error(`${where}: "hole" must be an object`);
      for (const [playerId, cards] of Object.entries(entry.hole)) {
        if (playerId === "" || !Array.isArray(cards) || cards.length !== 2) throw new Error(`${where}: the hole cards of ${JSON.stringify(playerId)} must be two cards`);
        hole[playerId] = cards.map(card);
      }
    }
    let board = [];
    if (entry.board !== undefined) {
      if (!Array.isArray(entry.board) || entry.board.length > 5) throw new Error(`${where}: "board" must be a list of at most 5 cards`);
      board = entry.board.map(card);
    }
    return { hole, board };
  });
}

/**
 * "OnSubscibePlayersCards" for a subscriber joining a hand in play: the
 * backs of the cards of every player still in it. hand: the engine's snapshot.
 */
function subscribedCardsRecord(roomId, hand) {
  const states = hand && hand.seatStates ? hand.seatStates : {};
  const inHand = Object.entries(states).filter(([, s]) => s.status === "Playing" || s.status === "Allin");
  return {
    roomId,
    playersCards: inHand.map(([playerId]) => ({ roomId, playerId, cards: [BACK, BACK], cardActiveTime: 1.5 })),
  };
}

// The dealer's pauses and the bots' thinking times scaled by `pace` (the
// server's --hand-pace, 1 = the engine's own); turn clocks keep their length.
const PACED_DELAYS = ["startDelayMs", "dealDelayMs", "streetDelayMs", "runoutDelayMs", "finishDelayMs", "autoActionDelayMs", "botMinMs", "botMaxMs"];
function pacedDelays(pace) {
  if (typeof pace !== "number" || !(pace > 0) || pace >= 1) return {};
  const { DEFAULTS } = require("./dealer");
  return Object.fromEntries(PACED_DELAYS.map((key) => [key, Math.max(1, Math.round(DEFAULTS[key] * pace))]));
}

module.exports = { realClock, pacedDelays, roomRandom, refusalCode, parsePresetCards, subscribedCardsRecord, MAX_PRESET_HANDS };
