"use strict";

// A clock whose time only moves when told to: the dealer's timers (turn
// ticks, bot thinking time, pauses between streets and hands) then run in
// order at once, so tests play hundreds of hands in milliseconds.

function createVirtualClock(start = 0) {
  let now = start;
  let nextId = 1;
  const timers = new Map(); // id -> { at, seq, fn }
  let seq = 0;

  const due = (limit) => {
    let best = null;
    for (const [id, t] of timers) {
      if (t.at > limit) continue;
      if (!best || t.at < best.t.at || (t.at === best.t.at && t.seq < best.t.seq)) best = { id, t };
    }
    return best;
  };

  const clock = {
    now: () => now,
    setTimeout(fn, ms = 0) {
      const id = nextId++;
      timers.set(id, { at: now + Math.max(0, Number(ms) || 0), seq: seq++, fn });
      return id;
    },
    clearTimeout(id) {
      timers.delete(id);
    },
    pending: () => timers.size,
    /** Runs every timer due within `ms` from now, in time order; returns how many ran. */
    advance(ms) {
      const limit = now + ms;
      let ran = 0;
      for (let next = due(limit); next; next = due(limit)) {
        timers.delete(next.id);
        now = next.t.at;
        next.t.fn();
        ran++;
      }
      now = limit;
      return ran;
    },
    /**
     * Runs timers one by one until `done()` holds (checked after each) or no
     * timer is left or `maxMs` of clock time has passed; returns done().
     */
    runUntil(done, maxMs = 24 * 3600 * 1000) {
      const limit = now + maxMs;
      while (!done()) {
        const next = due(limit);
        if (!next) return done();
        timers.delete(next.id);
        now = next.t.at;
        next.t.fn();
      }
      return true;
    },
  };
  return clock;
}

module.exports = { createVirtualClock };
