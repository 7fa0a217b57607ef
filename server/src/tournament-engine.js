"use strict";

// The tournaments themselves: registration with the balance, the start
// (bots fill sit-and-gos, scheduled ones start at their time), the tables
// (hosted by the tables module, played by the hand engine), the blind clock
// with its breaks, busts and re-buys, balancing and merging of tables, the
// finish with the payout table, and the self-checks of chips and prizes.
// No sockets here except the pushes; tournaments.js holds the requests.
//
// This file holds the engine's shared state `ctx` (the services, the
// tournaments, the timers, the self-checks, a tournament's shape and
// lookups), the catalogue's instances, the server's end, the view and the
// interface; the parts share `ctx` and call each other through it:
//   tournament-registration.js  entrants, registering, the start
//   tournament-clock.js         blind levels and breaks
//   tournament-seating.js       the tables, moves, breaking and balancing
//   tournament-hooks.js         the rules of the hosted rooms, re-buys
//   tournament-payouts.js       busts, re-buy offers, the finish and its prizes
//   tournament-messages.js      the answers' texts
//
//   t = {
//     id, kind ("sng" | "regular"), name, entry (the lobby list entry; entry.record is the row),
//     template (the catalogue kind), def { buyIn, seats, maxPlayers, minPlayers, startingStack,
//       levels: [{ smallBlind, bigBlind, seconds }], breakEvery, breakSeconds, rebuyLevels, maxRebuys, limit, speed },
//     status ("registering" | "running" | "finished"), startsAt (scheduled),
//     entrants: Map playerId -> entrant, tables: [room] (open tables, hosted rooms),
//     level, levelEndsAt, onBreak, breakLeft, firstHandAt,
//     collected (buy-ins and re-buys: the prize pool), paid (prizes), chipsIssued,
//     finishGroups: [{ places, playerIds }], failures: [text], ...
//   }
//   entrant = { playerId, username, avatar, isBot, order, paid, rebuys, roomId, out, place, prize, rebuyPending, notified }

const { createRandom } = require("./random");
const S = require("./tournament-structures");
const R = require("./tournament-records");
const { MESSAGES } = require("./tournament-messages");
const catalogue = require("./lobby-catalogue");
const { registrationParts } = require("./tournament-registration");
const { clockParts } = require("./tournament-clock");
const { seatingParts } = require("./tournament-seating");
const { hookParts } = require("./tournament-hooks");
const { payoutParts } = require("./tournament-payouts");

const { cents, toUnits, toChips } = S;

const MAX_REBUYS = 2;
const BREAKS = { sng: { every: 6, seconds: 60 }, regular: { every: 4, seconds: 120 } };

/** A generator of the tournament's own, from the server's seed and the tournament id. */
function tournamentRandom(random, id) {
  let hash = 0x9e3779b9;
  for (const ch of String(id)) hash = Math.imul(hash ^ ch.charCodeAt(0), 0x01000193) >>> 0;
  return createRandom((random.seed ^ hash) >>> 0);
}

function createTournamentEngine({ accounts, sessions, lobby, tables, clock, random, log, timing }) {
  const finishListeners = []; // fn(t) after a tournament's prizes are paid
  const pace = timing.pace;
  const tournaments = new Map(); // id -> t
  let nextSngNumber = new Map(); // kind n -> next instance number
  let nextScheduledNumber = 0x100;

  // ---- timers ----

  const later = (t, name, ms, fn) => {
    cancel(t, name);
    t.timers[name] = clock.setTimeout(() => {
      t.timers[name] = null;
      fn();
    }, Math.max(0, ms));
  };
  const cancel = (t, name) => {
    if (t.timers[name] !== null && t.timers[name] !== undefined) clock.clearTimeout(t.timers[name]);
    t.timers[name] = null;
  };
  const cancelAll = (t) => {
    for (const name of Object.keys(t.timers)) cancel(t, name);
    for (const e of t.entrants.values()) if (e.rebuyTimer) clock.clearTimeout(e.rebuyTimer);
  };

  // ---- checks ----

  const fail = (t, text) => {
    const line = `TOURNAMENT CHECK FAILED ${t.id} (${t.name}): ${text}`;
    log.error(line);
    t.failures.push(text);
    if (timing.strictChecks) throw new Error(line);
  };

  /** Chips at the tournament's tables (stacks and chips in hands in play). */
  const chipsInPlay = (t) => {
    let units = 0;
    for (const room of t.tables) {
      for (const seat of room.seats) if (seat) units += toUnits(seat.chips) + toUnits(seat.pendingChips || 0);
      const hand = room.dealer ? room.dealer.snapshot("") : null;
      if (hand && hand.gameId !== "") units += toUnits(hand.totalTablePotAmount);
    }
    return toChips(units);
  };

  const checkChips = (t, where) => {
    if (t.status !== "running") return;
    const inPlay = chipsInPlay(t);
    if (toUnits(inPlay) !== toUnits(t.chipsIssued)) fail(t, `${inPlay} chips in play after ${where}, ${t.chipsIssued} issued`);
  };

  // ---- the shape of a tournament ----

  function newTournament({ id, kind, name, entry, template, startsAt }) {
    const bb = template.bigBlind;
    const levels = S.blindLevels({ smallBlind: template.smallBlind, bigBlind: bb, kind, speed: template.speed });
    const breaks = BREAKS[kind];
    const t = {
      id,
      kind,
      name,
      entry,
      template,
      def: {
        buyIn: template.buyIn,
        seats: template.seats,
        maxPlayers: kind === "sng" ? template.seats : template.seats * 20,
        minPlayers: kind === "sng" ? template.seats : 2,
        startingStack: S.startingStack(bb),
        levels,
        breakEvery: breaks.every,
        breakSeconds: breaks.seconds,
        rebuyLevels: template.rebuyLevels || 0,
        maxRebuys: MAX_REBUYS,
        limit: template.limit,
        speed: template.speed,
      },
      status: "registering",
      startsAt: startsAt ?? null,
      entrants: new Map(),
      nextOrder: 1,
      tables: [],
      tableCount: 0,
      level: 0,
      levelEndsAt: 0,
      onBreak: false,
      breakLeft: 0,
      firstHandAt: 0,
      collected: 0,
      paid: 0,
      chipsIssued: 0,
      finishGroups: [],
      handStacks: new Map(),
      pendingMoves: new Set(), // player ids to move at their table's next pause (control verb)
      timers: {},
      failures: [],
      random: tournamentRandom(random, id),
      startedAt: null,
      finishedAt: null,
    };
    t.levelMs = (i) => Math.max(1000, Math.round(t.def.levels[Math.min(i, t.def.levels.length - 1)].seconds * 1000 * pace));
    t.breakSeconds = () => Math.max(1, Math.round(t.def.breakSeconds * pace));
    t.breakAfter = (i) => t.def.breakEvery > 0 && (i + 1) % t.def.breakEvery === 0 && i < t.def.levels.length - 1;
    tournaments.set(id, t);
    return t;
  }

  const persons = (t) => [...t.entrants.values()].filter((e) => !e.isBot);
  const alive = (t) => [...t.entrants.values()].filter((e) => !e.out);
  const roomOf = (e) => (e.roomId ? tables.findRoom(e.roomId) : undefined);
  const seatIndexIn = (room, playerId) => (room ? room.seats.findIndex((s) => s && s.playerId === playerId) : -1);
  const stackOf = (e) => {
    const room = roomOf(e);
    const i = seatIndexIn(room, e.playerId);
    return i >= 0 ? room.seats[i].chips : 0;
  };
  const tableNumberOf = (e) => {
    const room = roomOf(e);
    return room && room.tournament ? room.tableNumber : 0;
  };
  const currentLevel = (t) => t.def.levels[Math.min(t.level, t.def.levels.length - 1)];
  const rebuyOpen = (t) => t.def.rebuyLevels > 0 && t.level < t.def.rebuyLevels;

  const ctx = { accounts, sessions, lobby, tables, clock, random, log, timing, tournaments, finishListeners };
  Object.assign(ctx, { later, cancel, cancelAll, fail, chipsInPlay, checkChips, persons, alive, roomOf, seatIndexIn, stackOf, tableNumberOf, currentLevel, rebuyOpen });
  Object.assign(ctx, { openSngInstance, openScheduled });
  Object.assign(ctx, registrationParts(ctx), clockParts(ctx), seatingParts(ctx), hookParts(ctx), payoutParts(ctx));
  const { addBot, register, unregister, setListStatus, start, scheduleStart, nextLevel, openTable, seated, requestMove } = ctx;

  // ---- the catalogue ----

  function openSngInstance(template, entryOrPrevious) {
    const n = template.n;
    const instance = nextSngNumber.get(n) || 1;
    nextSngNumber.set(n, instance + 1);
    let entry;
    if (instance === 1) entry = entryOrPrevious;
    else {
      entry = { record: catalogue.sitAndGoRecord(n, instance), limit: template.limit, seats: template.seats, stake: catalogue.stakeText(catalogue.STAKE_LEVELS[template.level]), kind: template };
      const list = lobby.sitAndGos;
      const at = list.indexOf(entryOrPrevious);
      list.splice(at >= 0 ? at : list.length, 0, entry);
    }
    const t = newTournament({ id: entry.record.id, kind: "sng", name: entry.record.name, entry, template });
    openTable(t, entry.record.roomId);
    t.tables[0].tableName = "Table 1";
    R.refreshListRecord(t);
    return t;
  }

  function openScheduled(template, startsAt, entry) {
    if (!entry) {
      const number = nextScheduledNumber++;
      entry = {
        record: {
          type: catalogue.TYPE_OF_LIMIT[template.limit],
          tournamentId: catalogue.hexId("f0", number),
          name: template.name,
          buyIn: String(template.buyIn),
          status: "registering",
          players: 0,
          dateTime: catalogue.listDateTime(startsAt),
        },
        speed: template.speed,
        limit: template.limit,
        seats: template.seats,
        stake: catalogue.stakeText(catalogue.STAKE_LEVELS[template.level]),
        kind: template,
      };
      lobby.tournaments.push(entry);
    }
    const t = newTournament({ id: entry.record.tournamentId, kind: "regular", name: entry.record.name, entry, template, startsAt });
    for (let i = 0; i < (template.bots || 0); i++) addBot(t);
    scheduleStart(t);
    return t;
  }

  for (const entry of lobby.sitAndGos) openSngInstance(entry.kind, entry);
  for (const entry of [...lobby.tournaments]) {
    entry.kind.name = entry.record.name;
    openScheduled(entry.kind, entry.kind.startsAt, entry);
  }

  // ---- the server's end: every buy-in of an unfinished tournament goes back ----

  function shutDown() {
    for (const t of tournaments.values()) {
      cancelAll(t);
      if (t.status === "finished") continue;
      for (const e of persons(t)) {
        const account = accounts.findById(e.playerId);
        if (account) accounts.update(e.playerId, { chips: cents(account.chips + e.paid) });
      }
      t.status = "finished";
      setListStatus(t);
    }
  }

  // ---- views ----

  function view(t) {
    return {
      tournamentId: t.id,
      kind: t.kind,
      name: t.name,
      status: t.status,
      buyIn: t.def.buyIn,
      startsAt: t.startsAt === null ? null : R.isoDateTime(t.startsAt),
      level: t.level + 1,
      onBreak: t.onBreak,
      entries: t.entrants.size,
      persons: persons(t).length,
      prizePool: t.collected,
      collected: toChips([...t.entrants.values()].reduce((sum, e) => sum + toUnits(e.paid), 0)),
      paid: t.paid,
      chipsIssued: t.chipsIssued,
      chipsInPlay: t.status === "running" ? chipsInPlay(t) : 0,
      failures: [...t.failures],
      tables: t.tables.map((room) => ({ roomId: room.roomId, name: room.tableName, seated: seated(room) })),
      entrants: [...t.entrants.values()].map((e) => ({
        playerId: e.playerId,
        username: e.username,
        isBot: e.isBot,
        chips: e.out ? 0 : t.status === "registering" ? t.def.startingStack : stackOf(e),
        tableId: tableNumberOf(e),
        roomId: e.roomId,
        place: e.place,
        prize: e.prize,
        rebuys: e.rebuys,
        rebuyPending: e.rebuyPending,
      })),
    };
  }

  return {
    tournaments,
    find: (id, kind) => {
      const t = tournaments.get(id);
      return t && (!kind || t.kind === kind) ? t : undefined;
    },
    register,
    unregister,
    start,
    nextLevel,
    requestMove,
    /** fn(t) runs after every finish, once the prizes are paid (t.entrants carry place and prize). */
    onFinished: (fn) => finishListeners.push(fn),
    shutDown,
    view,
    stackOf,
    tableNumberOf,
    chipsInPlay,
    MESSAGES,
  };
}

module.exports = { createTournamentEngine, MESSAGES };
