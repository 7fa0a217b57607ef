"use strict";

// The rules a tournament gives the rooms it hosts (the tables module calls
// them): hands only while the tournament runs and is not on a break, the
// level's blinds, the level record at every hand and subscription, the
// hand's end to the tournament, no seats taken by request, a leave that
// keeps the seat (the player is away), and the re-buy's limits and the
// re-buy itself. `ctx` is the engine's shared state (tournament-engine.js).

const S = require("./tournament-structures");
const R = require("./tournament-records");
const { success, failure } = require("./envelope");
const { MESSAGES } = require("./tournament-messages");

const { cents, toUnits } = S;

function hookParts(ctx) {
  const { accounts, tables, clock, log, checkChips, currentLevel, roomOf, seatIndexIn } = ctx;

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
      afterHand: (room) => ctx.afterHand(t, room),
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

  return { hooksFor };
}

module.exports = { hookParts };
