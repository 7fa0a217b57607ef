"use strict";

// The tables of a tournament and the moves between them: each table a room
// hosted by the tables module (its descriptor, its seats), pushes to every
// table, a player moved to a free seat or exchanged with one of a full
// table (the player's sockets follow with "OnSwitchRoom"), a table broken
// when its players fit elsewhere, the balancing of the others, and the
// moves a test asks for. Only tables between hands give players. `ctx` is
// the engine's shared state (tournament-engine.js).

const R = require("./tournament-records");

function seatingParts(ctx) {
  const { lobby, tables, log, currentLevel } = ctx;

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
    const room = tables.addRoom(tableDescriptor(t, roomId, t.tableCount), ctx.hooksFor(t));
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

  return { openTable, newSeat, seated, emitAllTables, rebalance, requestMove, movePending };
}

module.exports = { seatingParts };
