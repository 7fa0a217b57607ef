"use strict";

// The table chat's rules, without sockets: a line is a text of at most
// MAX_LENGTH characters that is not only blanks, and a player may send at
// most LINES_PER_WINDOW lines in any WINDOW_MS; past that the line is refused
// with a message (and nothing is relayed). The table module relays accepted
// lines to every subscriber of the room.

const MAX_LENGTH = 200;
const LINES_PER_WINDOW = 5;
const WINDOW_MS = 10_000;

const MESSAGES = Object.freeze({
  sent: "Message sent.",
  empty: "The message is empty.",
  tooLong: `The message is too long (at most ${MAX_LENGTH} characters).`,
  tooFast: `You can send at most ${LINES_PER_WINDOW} messages in ${WINDOW_MS / 1000} seconds. Wait a moment.`,
  notText: '"message" must be a text.',
});

/**
 * A relay's memory of who sent what when. now(): milliseconds (the dealer's
 * clock, so tests run on virtual time).
 */
function createChatRules({ now = () => Date.now(), maxLength = MAX_LENGTH, lines = LINES_PER_WINDOW, windowMs = WINDOW_MS } = {}) {
  const sent = new Map(); // playerId -> times of the lines accepted in the window, oldest first

  /** { ok: true, message } for a line to relay, { ok: false, message, code } for a refusal. */
  const accept = (playerId, message) => {
    if (typeof message !== "string") return { ok: false, message: MESSAGES.notText, code: "400" };
    if (message.trim() === "") return { ok: false, message: MESSAGES.empty, code: "400" };
    // Characters as the player sees them: a pair of surrogates is one.
    if ([...message].length > maxLength) return { ok: false, message: MESSAGES.tooLong, code: "400" };
    const t = now();
    const times = (sent.get(playerId) || []).filter((at) => t - at < windowMs);
    if (times.length >= lines) {
      sent.set(playerId, times);
      return { ok: false, message: MESSAGES.tooFast, code: "429" };
    }
    times.push(t);
    sent.set(playerId, times);
    return { ok: true, message };
  };

  /** Forgets a player (it left every table, or the session ended). */
  const forget = (playerId) => sent.delete(playerId);

  return { accept, forget, size: () => sent.size };
}

module.exports = { createChatRules, MESSAGES, MAX_LENGTH, LINES_PER_WINDOW, WINDOW_MS };
