"use strict";

// The blind clock of a tournament: the levels one after the other (each
// raise pushed to every table), a break after every few levels with its
// countdown (hands wait for it to end), and the control verb's jump to the
// next level. `ctx` is the engine's shared state (tournament-engine.js).

const R = require("./tournament-records");

function clockParts(ctx) {
  const { clock, log, later, cancel, currentLevel } = ctx;

  function startLevel(t, index) {
    t.level = Math.min(index, t.def.levels.length - 1);
    t.levelEndsAt = clock.now() + t.levelMs(t.level);
    if (t.level < t.def.levels.length - 1) later(t, "level", t.levelMs(t.level), () => endLevel(t));
    R.refreshListRecord(t);
    ctx.emitAllTables(t, "OnBlindLevelsRaised", (room) => R.blindsRaisedRecord(t, room.roomId));
    ctx.emitAllTables(t, "OnBlindLevels", (room) => R.blindLevelsRecord(t, room.roomId, clock.now()));
    log.info(`tournament ${t.id}: level ${t.level + 1} (${R.blindsText(currentLevel(t))})`);
  }

  function endLevel(t) {
    if (t.status !== "running") return;
    cancel(t, "level");
    if (t.breakAfter(t.level)) return startBreak(t);
    startLevel(t, t.level + 1);
  }

  function startBreak(t) {
    t.onBreak = true;
    t.breakLeft = t.breakSeconds();
    log.info(`tournament ${t.id}: break of ${t.breakLeft} s`);
    const tick = () => {
      ctx.emitAllTables(t, "OnBreak", (room) => ({ roomId: room.roomId, timer: t.breakLeft, name: "Break" }));
      if (t.breakLeft <= 0) return endBreak(t);
      later(t, "break", 1000, () => {
        t.breakLeft -= 1;
        tick();
      });
    };
    tick();
  }

  function endBreak(t) {
    cancel(t, "break");
    t.onBreak = false;
    t.breakLeft = 0;
    startLevel(t, t.level + 1);
    for (const room of t.tables) room.dealer.seatsChanged();
  }

  function nextLevel(t) {
    if (t.status !== "running") return { ok: false, why: "the tournament is not running" };
    if (t.onBreak) {
      t.breakLeft = 0;
      ctx.emitAllTables(t, "OnBreak", (room) => ({ roomId: room.roomId, timer: 0, name: "Break" }));
      endBreak(t);
    } else endLevel(t);
    return { ok: true };
  }

  return { endLevel, nextLevel };
}

module.exports = { clockParts };
