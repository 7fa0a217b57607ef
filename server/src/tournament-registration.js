"use strict";

// Tournament registration and the start: entrants (persons, with the buy-in
// debited, and bots), unregistering with the buy-in back, the start (bots
// fill a sit-and-go; the entrants drawn to tables and seats; the invitation;
// the first level's clock) and a scheduled tournament's start at its time
// (moved a day on when nobody registered). `ctx` is the engine's shared
// state (tournament-engine.js).

const { BOT_NAMES, AVATAR_COUNT } = require("./table-bots");
const catalogue = require("./lobby-catalogue");
const S = require("./tournament-structures");
const R = require("./tournament-records");
const { success, failure } = require("./envelope");
const { MESSAGES } = require("./tournament-messages");

const { cents } = S;

const DAY_MS = 24 * 3600 * 1000;

function registrationParts(ctx) {
  const { accounts, sessions, lobby, tables, clock, log, timing, later, cancel, checkChips, persons } = ctx;
  let botCount = 0;
  let tableSerial = 0;

  function addEntrant(t, { playerId, username, avatar, isBot }) {
    const e = {
      playerId,
      username,
      avatar,
      isBot,
      order: t.nextOrder++,
      paid: t.def.buyIn,
      rebuys: 0,
      roomId: null,
      out: false,
      place: null,
      prize: 0,
      rebuyPending: false,
      rebuyTimer: null,
      notified: false,
    };
    t.entrants.set(playerId, e);
    t.collected = cents(t.collected + t.def.buyIn);
    R.refreshListRecord(t);
    return e;
  }

  function addBot(t) {
    botCount += 1;
    const used = new Set([...t.entrants.values()].map((e) => e.username));
    const free = BOT_NAMES.filter((n) => !used.has(n));
    const username = free.length > 0 ? t.random.pick(free) : `${t.random.pick(BOT_NAMES)}_${botCount}`;
    return addEntrant(t, { playerId: "b1" + botCount.toString(16).padStart(22, "0"), username, avatar: t.random.int(0, AVATAR_COUNT - 1), isBot: true });
  }

  // ---- registration ----

  function register(t, playerId) {
    const account = accounts.findById(playerId);
    if (!account) return failure(MESSAGES.noAccount, "404");
    if (t.status === "running") return failure(MESSAGES.closedStarted, "409");
    if (t.status === "finished") return failure(MESSAGES.closedOver, "409");
    if (t.entrants.has(playerId)) return failure(MESSAGES.already, "409");
    if (t.entrants.size >= t.def.maxPlayers) return failure(MESSAGES.full, "409");
    if (account.chips < t.def.buyIn) return failure(MESSAGES.noChips, "409");
    accounts.update(playerId, { chips: cents(account.chips - t.def.buyIn) });
    addEntrant(t, { playerId, username: account.username, avatar: account.avatar, isBot: false });
    log.info(`tournament ${t.id}: ${playerId} registered (${t.entrants.size}/${t.def.maxPlayers})`);
    if (t.kind === "sng") {
      if (t.entrants.size >= t.def.seats) start(t, "all seats taken");
      else later(t, "fill", timing.botFillMs, () => start(t, "bots took the seats left"));
    }
    return success(MESSAGES.registered(t.name), R.infoRecord(t, playerId));
  }

  function unregister(t, playerId) {
    const e = t.entrants.get(playerId);
    if (!e) return failure(MESSAGES.notRegistered, "409");
    if (t.status !== "registering") return failure(MESSAGES.cannotUnregister, "409");
    t.entrants.delete(playerId);
    t.collected = cents(t.collected - e.paid);
    const account = accounts.findById(playerId);
    if (account) accounts.update(playerId, { chips: cents(account.chips + e.paid) });
    R.refreshListRecord(t);
    if (t.kind === "sng" && persons(t).length === 0) cancel(t, "fill");
    log.info(`tournament ${t.id}: ${playerId} unregistered`);
    return success(MESSAGES.unregistered(t.name), R.infoRecord(t, playerId));
  }

  // ---- the start ----

  function setListStatus(t) {
    const texts = t.kind === "sng" ? { registering: "open", running: "running", finished: "finished" } : { registering: "registering", running: "running", finished: "finished" };
    t.entry.record.status = texts[t.status];
  }

  /** Starts a registering tournament; returns false (and says why) when it cannot. */
  function start(t, why) {
    if (t.status !== "registering") return { ok: false, why: "the tournament is not registering" };
    cancel(t, "start");
    cancel(t, "fill");
    if (t.kind === "sng") while (t.entrants.size < t.def.seats) addBot(t);
    const entrants = [...t.entrants.values()];
    if (entrants.length < 2) return { ok: false, why: "a tournament needs two entrants" };
    t.status = "running";
    t.startedAt = clock.now();
    t.startedWith = entrants.length;
    setListStatus(t);
    t.random.shuffle(entrants);
    const sizes = S.tableSizes(entrants.length, t.def.seats);
    let next = 0;
    sizes.forEach((size, k) => {
      const room = t.kind === "sng" ? t.tables[0] : ctx.openTable(t, catalogue.hexId("f1", ++tableSerial));
      const seatIndexes = t.random.shuffle([...Array(t.def.seats).keys()]).slice(0, size);
      for (const index of seatIndexes) {
        const e = entrants[next++];
        room.seats[index] = ctx.newSeat(e, t.def.startingStack);
        e.roomId = room.roomId;
        if (!e.isBot) lobby.seat(e.playerId, room.roomId);
      }
    });
    t.chipsIssued = cents(entrants.length * t.def.startingStack);
    t.firstHandAt = clock.now() + timing.inviteMs;
    t.level = 0;
    t.levelEndsAt = t.firstHandAt + t.levelMs(0);
    later(t, "level", t.levelEndsAt - clock.now(), () => ctx.endLevel(t));
    later(t, "firstHand", timing.inviteMs, () => {
      for (const room of t.tables) room.dealer.seatsChanged();
    });
    if (t.tables.length === 1 && t.kind === "regular") {
      t.tables[0].tableName = "Final Table";
      t.tables[0].descriptor.roomName = `${t.name} - Final Table`;
    }
    for (const room of t.tables) {
      tables.seatsChanged(room);
      tables.emitRoom(room, "OnBlindLevels", R.blindLevelsRecord(t, room.roomId, clock.now()));
    }
    const timer = Math.ceil(timing.inviteMs / 1000);
    const event = t.kind === "sng" ? "OnSngTournamentStart" : "OnTournamentStart";
    for (const e of persons(t)) {
      const socket = sessions.liveSocket(sessions.get(e.playerId));
      if (socket) socket.emit(event, R.startRecord(t, e.roomId, timer));
    }
    log.info(`tournament ${t.id} (${t.name}) started (${why}): ${entrants.length} entrants at ${t.tables.length} table(s)`);
    if (t.kind === "sng") ctx.openSngInstance(t.template, t.entry);
    checkChips(t, "the start");
    if (persons(t).length === 0) ctx.settle(t);
    return { ok: true };
  }

  /** Scheduled start: with a person registered it starts, else it moves a day on. */
  function startOnTime(t) {
    if (t.status !== "registering") return;
    if (persons(t).length > 0) return start(t, "its time came");
    t.startsAt += DAY_MS;
    t.entry.record.dateTime = catalogue.listDateTime(t.startsAt);
    log.info(`tournament ${t.id} (${t.name}): nobody registered, moved to ${t.entry.record.dateTime}`);
    scheduleStart(t);
  }

  function scheduleStart(t) {
    later(t, "start", t.startsAt - Date.now(), () => startOnTime(t));
  }

  return { addBot, register, unregister, setListStatus, start, scheduleStart };
}

module.exports = { registrationParts, DAY_MS };
