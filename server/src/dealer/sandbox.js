"use strict";

// A table without sockets: seats, a virtual clock, a seeded generator and
// recorded events around one engine. Tests drive it; it also lets the table
// module try the engine out at a prompt.

const { createDealer } = require("./dealer");
const { createVirtualClock } = require("./virtual-clock");
const { createRandom } = require("../random");
const { createLogger } = require("../log");

/**
 * players: [{ playerId?, chips, isBot?, seat? }]; descriptor fields default
 * to a 1/2 No_Limit room of `maxPlayers` (6) seats.
 */
function createSandbox({ players = [], descriptor = {}, seed = 1, options = {}, log } = {}) {
  const room = {
    roomId: "room-1",
    descriptor: { smallBlind: 1, bigBlind: 2, gameLimit: "No_Limit", maxPlayers: 6, minBuyIn: 40, maxBuyIn: 200, pokerGameType: "texas", ...descriptor },
    seats: [],
  };
  room.seats = new Array(room.descriptor.maxPlayers).fill(null);
  players.forEach((p, i) => {
    room.seats[p.seat ?? i] = {
      playerId: p.playerId ?? `p${i}`,
      username: p.username ?? `player${i}`,
      avatar: i,
      chips: p.chips,
      isBot: !!p.isBot,
      idealPlayer: false,
      sitOutNextHand: false,
      sitOutNextBigBlind: false,
      defaults: { isFold: false, isCheck: false, isCall: false },
    };
  });
  const clock = createVirtualClock();
  const events = []; // { to: null | playerId, event, payload, at }
  const lines = [];
  const logger = log || createLogger("warn", { write: (text) => lines.push(text) });
  const dealer = createDealer({
    room,
    random: createRandom(seed),
    clock,
    emitRoom: (event, payload) => events.push({ to: null, event, payload: JSON.parse(JSON.stringify(payload)), at: clock.now() }),
    emitPlayer: (playerId, event, payload) => events.push({ to: playerId, event, payload: JSON.parse(JSON.stringify(payload)), at: clock.now() }),
    log: logger,
    options: { strictChecks: true, ...options },
  });
  const sandbox = {
    room,
    clock,
    dealer,
    events,
    logLines: lines,
    seat: (playerId) => room.seats.find((s) => s && s.playerId === playerId),
    /** Events named `event` (room-wide and private) since `from`. */
    named: (event, from = 0) => events.slice(from).filter((e) => e.event === event),
    last: (event) => [...events].reverse().find((e) => e.event === event),
    /** Runs the clock until the engine waits for `playerId` (or anyone) to act; returns that player id. */
    waitTurn(playerId, maxMs = 60000) {
      const ready = () => {
        const next = dealer.snapshot("").nextTurnPlayerId;
        return next !== "" && (playerId === undefined || next === playerId);
      };
      if (!clock.runUntil(ready, maxMs)) throw new Error(`no turn for ${playerId ?? "anyone"}`);
      return dealer.snapshot("").nextTurnPlayerId;
    },
    /** Acts for whoever is to act and expects success. */
    play(action, betAmount) {
      const who = sandbox.waitTurn();
      const answer = dealer.act(who, { action, betAmount, hasRaised: false });
      if (!answer.ok) throw new Error(`${who}: ${answer.message}`);
      return who;
    },
    /** Runs until the last hand started has finished (at once when it has). */
    finishHand(maxMs = 600000) {
      const started = sandbox.named("GameStarted").length;
      if (!clock.runUntil(() => sandbox.named("GameFinished").length >= started, maxMs)) throw new Error("the hand did not finish");
    },
    startHand() {
      dealer.seatsChanged();
      const count = sandbox.named("GameStarted").length;
      if (!clock.runUntil(() => sandbox.named("GameStarted").length > count, 60000)) throw new Error("no hand started");
    },
  };
  return sandbox;
}

module.exports = { createSandbox };
