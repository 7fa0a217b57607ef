"use strict";

// The tournaments themselves: registration with the balance, the start
// (bots fill sit-and-gos, scheduled ones start at their time), the tables
// (hosted by the tables module, played by the hand engine), the blind clock
// with its breaks, busts and re-buys, balancing and merging of tables, the
// finish with the payout table, and the self-checks of chips and prizes.
// No sockets here except the pushes; tournaments.js holds the requests.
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
const { BOT_NAMES, AVATAR_COUNT } = require("./table-bots");
const catalogue = require("./lobby-catalogue");
const S = require("./tournament-structures");
const R = require("./tournament-records");
const { success, failure } = require("./envelope");

const { cents, toUnits, toChips } = S;

const DAY_MS = 24 * 3600 * 1000;
const MAX_REBUYS = 2;
const BREAKS = { sng: { every: 6, seconds: 60 }, regular: { every: 4, seconds: 120 } };
const CLOSE_AFTER_MS = 30000; // the final table stays this long after the finish (the last hand's end, the podium)

const MESSAGES = Object.freeze({
  registered: (name) => `You are registered for ${name}.`,
  unregistered: (name) => `You are unregistered from ${name}; the buy-in went back to your balance.`,
  already: "You are already registered for this tournament.",
  closedStarted: "Registration is closed: the tournament has started.",
  closedOver: "Registration is closed: the tournament is over.",
  full: "The tournament is full.",
  noChips: "You do not have enough chips to register for this tournament.",
  notRegistered: "You are not registered for this tournament.",
  cannotUnregister: "You cannot unregister: the tournament has started.",
  noAccount: "No such player.",
  seatsGiven: "Seats at tournament tables are given by the tournament.",
  leftKeepSeat: "You left the table. Your seat stays in the tournament until you come back.",
  left: "You left the table.",
  noRebuy: "No re-buy is open for you.",
  rebuyCosts: (price) => `A re-buy costs ${price}.`,
  rebuyNoChips: "You do not have enough chips for a re-buy.",
  rebuyLimits: "Re-buy limits",
  rebuyDone: (chips) => `Re-buy done: ${chips} chips added to your stack.`,
});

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
  let botCount = 0;
  let nextSngNumber = new Map(); // kind n -> next instance number
  let nextScheduledNumber = 0x100;
  let tableSerial = 0;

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

  // ---- tables ----

  const namespaceOf = (t) => (t.kind === "sng" ? "cash_sng_texas" : "cash_regular_texas");

  function tableDescriptor(t, roomId, number) {
    const level = currentLevel(t);
    return {
      roomId,
      roomName: `${t.name} - Table ${number}`,
      status: "Waiting",
      stake: R.blindsText(level),
      currencyType: "cash",
      type: "texas",
      playerCount: 0,
      maxPlayers: t.def.seats,
      pot: 0,
      minBuyIn: 0,
      maxBuyIn: 0,
      gameLimit: t.def.limit,
      isLimitGame: t.def.limit === "Limit",
      smallBlind: level.smallBlind,
      bigBlind: level.bigBlind,
      isTournament: true,
      isPasswordProtected: false,
      namespaceString: namespaceOf(t),
      pokerGameType: "texas",
      pokerGameFormat: t.kind === "sng" ? "sng" : "tournament",
    };
  }

  function openTable(t, roomId) {
    t.tableCount += 1;
    const room = tables.addRoom(tableDescriptor(t, roomId, t.tableCount), hooksFor(t));
    room.tournament = { t };
    room.tableNumber = t.tableCount;
    room.tableName = `Table ${t.tableCount}`;
    t.tables.push(room);
    return room;
  }

  function newSeat(e, chips) {
    return {
      playerId: e.playerId,
      username: e.username,
      avatar: e.avatar,
      chips,
      pendingChips: 0,
      isBot: e.isBot,
      idealPlayer: false,
      sitOutNextHand: false,
      sitOutNextBigBlind: false,
      defaults: { isFold: false, isCheck: false, isCall: false },
    };
  }

  const freeSeats = (room) => room.seats.map((s, i) => (s ? -1 : i)).filter((i) => i >= 0);
  const seated = (room) => room.seats.filter(Boolean).length;

  function emitTo(room, event, payloadFor) {
    for (const socket of room.subscribers.keys()) if (socket.connected) socket.emit(event, payloadFor(room));
  }
  const emitAllTables = (t, event, payloadFor) => {
    for (const room of t.tables) emitTo(room, event, payloadFor);
  };

  /** Moves the seat at `index` of `from` to a free seat of `to`; the player's sockets follow it. */
  function movePlayer(t, from, index, to) {
    const seat = from.seats[index];
    const targets = freeSeats(to);
    if (!seat || targets.length === 0) return false;
    const j = t.random.pick(targets);
    from.seats[index] = null;
    seatAt(t, seat, from, to, j);
    tables.seatsChanged(from);
    tables.seatsChanged(to);
    return true;
  }

  /** Exchanges the seats at `i` of `a` and `j` of `b` (both tables between hands). */
  function swapPlayers(t, a, i, b, j) {
    const first = a.seats[i];
    const second = b.seats[j];
    if (!first || !second) return false;
    a.seats[i] = null;
    b.seats[j] = null;
    seatAt(t, first, a, b, j);
    seatAt(t, second, b, a, i);
    tables.seatsChanged(a);
    tables.seatsChanged(b);
    return true;
  }

  /** Puts `seat`, just taken from `from`, at the free seat `j` of `to`: the player's sockets follow it. */
  function seatAt(t, seat, from, to, j) {
    to.seats[j] = seat;
    const e = t.entrants.get(seat.playerId);
    if (e) e.roomId = to.roomId;
    for (const [socket, owner] of [...from.subscribers]) {
      if (owner !== seat.playerId) continue;
      if (socket.connected) socket.emit("OnSwitchRoom", { roomId: to.roomId, oldRoomId: from.roomId, tournamentId: t.id });
      from.subscribers.delete(socket);
      to.subscribers.set(socket, owner);
    }
    tables.emitRoom(from, "PlayerLeft", { roomId: from.roomId, playerId: seat.playerId });
    if (!seat.isBot) {
      lobby.unseat(seat.playerId, from.roomId);
      lobby.seat(seat.playerId, to.roomId);
    }
    log.info(`tournament ${t.id}: ${seat.playerId} moved from ${from.tableName} to ${to.tableName} (seat ${j})`);
  }

  /** Breaks a table between hands: its players and watchers go to the others. */
  function breakTable(t, room) {
    const others = t.tables.filter((r) => r !== room);
    room.seats.forEach((seat, i) => {
      if (!seat) return;
      const to = others.filter((r) => freeSeats(r).length > 0).sort((a, b) => seated(a) - seated(b))[0];
      if (to) movePlayer(t, room, i, to);
    });
    const target = others.sort((a, b) => seated(b) - seated(a))[0];
    for (const [socket, owner] of [...room.subscribers]) {
      if (socket.connected) socket.emit("OnSwitchRoom", { roomId: target.roomId, oldRoomId: room.roomId, tournamentId: t.id });
      target.subscribers.set(socket, owner);
    }
    log.info(`tournament ${t.id}: ${room.tableName} broken`);
    t.tables = t.tables.filter((r) => r !== room);
    tables.removeRoom(room);
  }

  /** Merges tables whose players fit elsewhere and evens the others out; only tables between hands give players. */
  function rebalance(t) {
    for (let guard = 0; guard < 200 && t.tables.length > 1; guard++) {
      const idle = (room) => !room.dealer.running;
      const total = t.tables.reduce((sum, r) => sum + seated(r), 0);
      if (total <= (t.tables.length - 1) * t.def.seats) {
        const candidate = t.tables.filter(idle).sort((a, b) => seated(a) - seated(b))[0];
        if (!candidate) break;
        breakTable(t, candidate);
        continue;
      }
      const counts = t.tables.map(seated);
      const min = Math.min(...counts);
      const source = t.tables.filter((r) => idle(r) && seated(r) - min >= 2).sort((a, b) => seated(b) - seated(a))[0];
      if (!source) break;
      const target = t.tables.find((r) => seated(r) === min);
      const movers = source.seats
        .map((s, i) => (s ? i : -1))
        .filter((i) => i >= 0 && !t.entrants.get(source.seats[i].playerId)?.rebuyPending);
      const choices = movers.length > 0 ? movers : source.seats.map((s, i) => (s ? i : -1)).filter((i) => i >= 0);
      if (!movePlayer(t, source, t.random.pick(choices), target)) break;
    }
    if (t.tables.length === 1 && t.tables[0].tableName !== "Final Table" && t.kind === "regular") {
      const room = t.tables[0];
      room.tableName = "Final Table";
      room.descriptor.roomName = `${t.name} - Final Table`;
    }
  }

  // ---- hooks of the hosted rooms ----

  function hooksFor(t) {
    return {
      canStart: () => t.status === "running" && !t.onBreak && clock.now() >= t.firstHandAt,
      blinds: () => currentLevel(t),
      onHandStart(room, info) {
        t.handStacks.set(room.roomId, info.stacks);
        room.descriptor.smallBlind = info.smallBlind;
        room.descriptor.bigBlind = info.bigBlind;
        room.descriptor.stake = `${info.smallBlind}/${info.bigBlind}`;
        tables.emitRoom(room, "OnBlindLevels", R.blindLevelsRecord(t, room.roomId, clock.now()));
      },
      afterHand: (room) => afterHand(t, room),
      afterSubscribe(room, socket) {
        if (t.status !== "running") return;
        socket.emit("OnBlindLevels", R.blindLevelsRecord(t, room.roomId, clock.now()));
        if (t.onBreak) socket.emit("OnBreak", { roomId: room.roomId, timer: t.breakLeft, name: "Break" });
      },
      join: () => failure(MESSAGES.seatsGiven, "409"),
      leave(room, playerId, socket) {
        room.subscribers.delete(socket);
        const seat = room.seats.find((s) => s && s.playerId === playerId);
        if (!seat) return success(MESSAGES.left);
        if (!seat.idealPlayer) {
          seat.idealPlayer = true;
          tables.emitRoom(room, "onIdealPlayer", { roomId: room.roomId, playerId, status: true });
          tables.seatsChanged(room);
        }
        return success(MESSAGES.leftKeepSeat);
      },
      reBuyLimits(room, playerId) {
        const e = t.entrants.get(playerId);
        if (!e || e.out || !e.rebuyPending || t.status !== "running") return failure(MESSAGES.noRebuy, "409");
        const account = accounts.findById(playerId);
        if (!account) return failure(MESSAGES.noAccount, "404");
        if (account.chips < t.def.buyIn) return failure(MESSAGES.rebuyNoChips, "409");
        return success(MESSAGES.rebuyLimits, { roomId: room.roomId, minBuyIn: t.def.buyIn, maxBuyIn: t.def.buyIn, playerChips: account.chips });
      },
      addChips(room, playerId, chips) {
        const e = t.entrants.get(playerId);
        if (!e || e.out || !e.rebuyPending || t.status !== "running") return failure(MESSAGES.noRebuy, "409");
        if (toUnits(chips) !== toUnits(t.def.buyIn)) return failure(MESSAGES.rebuyCosts(t.def.buyIn));
        const account = accounts.findById(playerId);
        if (!account) return failure(MESSAGES.noAccount, "404");
        if (account.chips < t.def.buyIn) return failure(MESSAGES.rebuyNoChips, "409");
        const home = roomOf(e);
        const i = seatIndexIn(home, playerId);
        if (i < 0) return failure(MESSAGES.noRebuy, "409");
        accounts.update(playerId, { chips: cents(account.chips - t.def.buyIn) });
        e.rebuyPending = false;
        if (e.rebuyTimer) clock.clearTimeout(e.rebuyTimer);
        e.rebuyTimer = null;
        e.rebuys += 1;
        e.paid = cents(e.paid + t.def.buyIn);
        t.collected = cents(t.collected + t.def.buyIn);
        t.chipsIssued = cents(t.chipsIssued + t.def.startingStack);
        home.seats[i].chips = t.def.startingStack;
        log.info(`tournament ${t.id}: ${playerId} re-bought (${e.rebuys})`);
        tables.seatsChanged(home);
        checkChips(t, `a re-buy of ${playerId}`);
        return success(MESSAGES.rebuyDone(t.def.startingStack));
      },
    };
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
      const room = t.kind === "sng" ? t.tables[0] : openTable(t, catalogue.hexId("f1", ++tableSerial));
      const seatIndexes = t.random.shuffle([...Array(t.def.seats).keys()]).slice(0, size);
      for (const index of seatIndexes) {
        const e = entrants[next++];
        room.seats[index] = newSeat(e, t.def.startingStack);
        e.roomId = room.roomId;
        if (!e.isBot) lobby.seat(e.playerId, room.roomId);
      }
    });
    t.chipsIssued = cents(entrants.length * t.def.startingStack);
    t.firstHandAt = clock.now() + timing.inviteMs;
    t.level = 0;
    t.levelEndsAt = t.firstHandAt + t.levelMs(0);
    later(t, "level", t.levelEndsAt - clock.now(), () => endLevel(t));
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
    if (t.kind === "sng") openSngInstance(t.template, t.entry);
    checkChips(t, "the start");
    if (persons(t).length === 0) settle(t);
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

  // ---- the blind clock ----

  function startLevel(t, index) {
    t.level = Math.min(index, t.def.levels.length - 1);
    t.levelEndsAt = clock.now() + t.levelMs(t.level);
    if (t.level < t.def.levels.length - 1) later(t, "level", t.levelMs(t.level), () => endLevel(t));
    R.refreshListRecord(t);
    emitAllTables(t, "OnBlindLevelsRaised", (room) => R.blindsRaisedRecord(t, room.roomId));
    emitAllTables(t, "OnBlindLevels", (room) => R.blindLevelsRecord(t, room.roomId, clock.now()));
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
      emitAllTables(t, "OnBreak", (room) => ({ roomId: room.roomId, timer: t.breakLeft, name: "Break" }));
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
      emitAllTables(t, "OnBreak", (room) => ({ roomId: room.roomId, timer: 0, name: "Break" }));
      endBreak(t);
    } else endLevel(t);
    return { ok: true };
  }

  // ---- busts, re-buys, the finish ----

  function afterHand(t, room) {
    if (t.status !== "running") return;
    const startStacks = t.handStacks.get(room.roomId) || {};
    const busted = [];
    for (const seat of room.seats) {
      if (!seat || seat.chips > 0) continue;
      const e = t.entrants.get(seat.playerId);
      if (!e || e.out || e.rebuyPending) continue;
      if (!e.isBot && rebuyOpen(t) && e.rebuys < t.def.maxRebuys) offerRebuy(t, room, e);
      else busted.push({ playerId: e.playerId, startStack: startStacks[e.playerId] ?? 0 });
    }
    if (busted.length > 0) eliminate(t, busted);
    settle(t, `a hand at ${room.tableName}`);
  }

  function offerRebuy(t, room, e) {
    e.rebuyPending = true;
    tables.emitPlayer(room, e.playerId, "OnOpenBuyInPanel", { roomId: room.roomId });
    e.rebuyTimer = clock.setTimeout(() => {
      e.rebuyTimer = null;
      if (!e.rebuyPending || t.status !== "running") return;
      e.rebuyPending = false;
      eliminate(t, [{ playerId: e.playerId, startStack: 0 }]);
      settle(t, "a re-buy not taken");
    }, timing.rebuyWaitMs);
    log.info(`tournament ${t.id}: re-buy offered to ${e.playerId}`);
  }

  /** The prize of a place group as the payout table stands now. */
  const groupPrizes = (t, groups) => S.prizesFor(R.payoutRecords(t), groups);

  function eliminate(t, busted) {
    const groups = S.bustGroups(busted, alive(t).length);
    const changed = new Set();
    for (const group of groups) {
      t.finishGroups.push(group);
      const prizes = groupPrizes(t, [group]);
      for (const playerId of group.playerIds) {
        const e = t.entrants.get(playerId);
        e.out = true;
        e.place = group.places[0];
        const room = roomOf(e);
        const i = seatIndexIn(room, playerId);
        if (t.kind === "regular" && !e.isBot && room) {
          tables.emitPlayer(room, playerId, "RegularTournamentFinished", R.finisherRecord(t, room.roomId, e, prizes.get(playerId) || 0));
          e.notified = true;
        }
        if (i >= 0) {
          room.seats[i] = null;
          tables.emitRoom(room, "PlayerLeft", { roomId: room.roomId, playerId });
          if (!e.isBot) lobby.unseat(playerId, room.roomId);
          changed.add(room);
        }
        e.roomId = null;
        log.info(`tournament ${t.id}: ${playerId} is out in place ${e.place}`);
      }
    }
    for (const room of changed) tables.seatsChanged(room);
  }

  /**
   * Moves a player to another table of the tournament between hands (at
   * once when the player's table is between hands, else after its hand; to
   * a free seat, or in exchange with a player of a full table between hands):
   * a test's way to see a move without waiting for the balancing to pick
   * that player.
   */
  function requestMove(t, playerId) {
    if (t.status !== "running") return { ok: false, why: "the tournament is not running" };
    const e = t.entrants.get(playerId);
    if (!e || e.out || e.place !== null) return { ok: false, why: `${playerId} is not in the tournament` };
    const from = t.tables.find((r) => r.seats.some((s) => s && s.playerId === playerId));
    if (!from) return { ok: false, why: `${playerId} has no seat` };
    if (t.tables.length < 2) return { ok: false, why: "the tournament has one table" };
    t.pendingMoves.add(playerId);
    if (!from.dealer.running) movePending(t);
    return { ok: true, queued: t.pendingMoves.has(playerId) };
  }

  function movePending(t) {
    for (const playerId of [...t.pendingMoves]) {
      const from = t.tables.find((r) => r.seats.some((s) => s && s.playerId === playerId));
      if (!from) {
        t.pendingMoves.delete(playerId);
        continue;
      }
      if (from.dealer.running) continue; // after its hand
      const index = from.seats.findIndex((s) => s && s.playerId === playerId);
      const others = t.tables.filter((r) => r !== from).sort((a, b) => seated(a) - seated(b));
      const to = others.find((r) => freeSeats(r).length > 0);
      if (to) {
        t.pendingMoves.delete(playerId);
        movePlayer(t, from, index, to);
        continue;
      }
      // Every other table is full: change places with someone at one between hands.
      const partner = others.find((r) => !r.dealer.running && seated(r) > 0);
      if (!partner) continue;
      t.pendingMoves.delete(playerId);
      const picks = partner.seats.map((x, k) => (x ? k : -1)).filter((k) => k >= 0);
      swapPlayers(t, from, index, partner, t.random.pick(picks));
    }
  }

  /** After every change: the finish, the bots-only shortcut, balancing, the chip check. */
  function settle(t, where = "a change") {
    if (t.status !== "running") return;
    const left = alive(t);
    if (left.length <= 1) return finish(t, left.length === 1 ? [{ places: [1], playerIds: [left[0].playerId] }] : []);
    if (!left.some((e) => !e.isBot)) {
      // Nobody is left to watch: the bots' places follow their stacks, at once.
      const ranked = left.map((e) => ({ playerId: e.playerId, startStack: stackOf(e) }));
      return finish(t, S.bustGroups(ranked, ranked.length));
    }
    movePending(t);
    rebalance(t);
    checkChips(t, where);
  }

  function finish(t, lastGroups) {
    t.status = "finished";
    t.finishedAt = clock.now();
    setListStatus(t);
    cancelAll(t);
    for (const group of lastGroups) {
      t.finishGroups.push(group);
      for (const playerId of group.playerIds) t.entrants.get(playerId).place = group.places[0];
    }
    const table = R.payoutRecords(t);
    const prizes = S.prizesFor(table, t.finishGroups);
    let paid = 0;
    for (const e of t.entrants.values()) {
      e.prize = prizes.get(e.playerId) || 0;
      paid += toUnits(e.prize);
      if (!e.isBot && e.prize > 0) {
        const account = accounts.findById(e.playerId);
        if (account) accounts.update(e.playerId, { chips: cents(account.chips + e.prize) });
        else log.warn(`tournament ${t.id}: the account of ${e.playerId} is gone; prize ${e.prize} not paid`);
      }
    }
    t.paid = toChips(paid);
    const collected = [...t.entrants.values()].reduce((sum, e) => sum + toUnits(e.paid), 0);
    if (paid !== toUnits(t.collected) || collected !== toUnits(t.collected))
      fail(t, `prizes paid ${t.paid}, prize pool ${t.collected}, buy-ins and re-buys collected ${toChips(collected)}`);
    const unplaced = [...t.entrants.values()].filter((e) => e.place === null);
    if (unplaced.length > 0) fail(t, `${unplaced.length} entrants without a place`);
    const winners = [...t.entrants.values()].filter((e) => e.prize > 0).sort((a, b) => a.place - b.place || a.order - b.order);
    const winner = [...t.entrants.values()].find((e) => e.place === 1);
    for (const room of t.tables) {
      if (t.kind === "sng") {
        tables.emitRoom(room, "SngTournamentFinished", { roomId: room.roomId, tournamentId: t.id, winners: winners.map((e) => R.finisherRecord(t, room.roomId, e, e.prize)) });
      } else {
        for (const [socket, owner] of room.subscribers) {
          if (!socket.connected) continue;
          const own = t.entrants.get(owner);
          if (own && !own.isBot && own.notified) continue;
          const e = own && !own.isBot ? own : winner;
          if (own) own.notified = true;
          if (e) socket.emit("RegularTournamentFinished", R.finisherRecord(t, room.roomId, e, e.prize));
        }
      }
      for (const seat of room.seats) if (seat && !seat.isBot) lobby.unseat(seat.playerId, room.roomId);
    }
    log.info(`tournament ${t.id} (${t.name}) finished: ${winners.map((e) => `${e.place}. ${e.username} ${e.prize}`).join(", ")}`);
    for (const listener of finishListeners) {
      try {
        listener(t);
      } catch (error) {
        log.warn(`tournament ${t.id}: a finish listener failed: ${error.message}`);
      }
    }
    const closing = t.tables;
    later(t, "close", CLOSE_AFTER_MS, () => {
      for (const room of closing) tables.removeRoom(room);
      t.tables = [];
    });
    if (t.kind === "sng") pruneFinished(t, lobby.sitAndGos);
    else {
      pruneFinished(t, lobby.tournaments);
      openScheduled(t.template, Math.max(t.startsAt, Date.now()) + DAY_MS);
    }
  }

  /** Keeps only the latest finished tournament of a kind in the lobby list (and in memory). */
  function pruneFinished(t, list) {
    for (const other of [...tournaments.values()]) {
      if (other === t || other.template !== t.template || other.status !== "finished") continue;
      const i = list.indexOf(other.entry);
      if (i >= 0) list.splice(i, 1);
      for (const room of other.tables) tables.removeRoom(room);
      cancelAll(other);
      tournaments.delete(other.id);
    }
  }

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
