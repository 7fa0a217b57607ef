"use strict";

// Busts, re-buys and the finish of a tournament: after every hand the
// busted players are offered a re-buy (while re-buys are open) or are out,
// in places shared by those who busted together; after every change the
// finish (one player left, or only bots, who are placed by their stacks),
// the waiting moves, the balancing and the chip check; at the finish the
// payout table's prizes paid to the balances, the prize check, the results
// pushed, and the tables closed a while later. `ctx` is the engine's shared
// state (tournament-engine.js).

const S = require("./tournament-structures");
const R = require("./tournament-records");
const { DAY_MS } = require("./tournament-registration");

const { cents, toUnits, toChips } = S;

const CLOSE_AFTER_MS = 30000; // the final table stays this long after the finish (the last hand's end, the podium)

function payoutParts(ctx) {
  const { accounts, lobby, tables, clock, log, timing, tournaments, finishListeners, later, cancelAll, fail, checkChips, alive, roomOf, seatIndexIn, stackOf, rebuyOpen } = ctx;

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
    ctx.movePending(t);
    ctx.rebalance(t);
    checkChips(t, where);
  }

  function finish(t, lastGroups) {
    t.status = "finished";
    t.finishedAt = clock.now();
    ctx.setListStatus(t);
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
      ctx.openScheduled(t.template, Math.max(t.startsAt, Date.now()) + DAY_MS);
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

  return { afterHand, settle };
}

module.exports = { payoutParts };
