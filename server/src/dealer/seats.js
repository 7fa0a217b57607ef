"use strict";

// The engine's side of the table's seats: it reads `room.seats` afresh every
// time (the table module may replace entries or the array), writes the
// stacks in play back to them, and takes in the changes the table made
// during a hand (a player gone, a stack changed). `ctx` is the engine's
// shared state (dealer.js).

const { toUnits, toChips, money } = require("./amounts");
const { live } = require("./hand-state");

function seatParts(ctx) {
  const { room, opts, log, roomId } = ctx;

  const seats = () => (Array.isArray(room.seats) ? room.seats : []);
  const validSeat = (seat) => seat && typeof seat === "object" && typeof seat.playerId === "string" && seat.playerId !== "";
  const seatOf = (p) => {
    const seat = seats()[p.seatIndex];
    return validSeat(seat) && seat.playerId === p.playerId ? seat : null;
  };
  const findSeat = (playerId) => seats().find((s) => validSeat(s) && s.playerId === playerId) || null;
  // Tournaments (sitOutAllowed false) deal every seat with chips: away players
  // post their blinds and fold or check when their turn comes.
  const eligible = (seat) =>
    validSeat(seat) && toUnits(seat.chips) > 0 && (!opts.sitOutAllowed || (!seat.idealPlayer && !seat.sitOutNextHand));

  function syncSeats(hand) {
    for (const p of hand.players) {
      const seat = seatOf(p);
      if (seat && !p.left) seat.chips = toChips(p.stack);
    }
  }

  // ---- changes of the seats during a hand -------------------------------

  function reconcile(hand) {
    for (const p of hand.players) {
      if (p.left) continue;
      const seat = seatOf(p);
      if (!seat) {
        // The table has handed the player's stack back; what is in the pot stays.
        p.left = true;
        hand.cashedOut += p.stack;
        p.stack = 0;
        if (!p.folded) p.folded = true;
        log.info(`dealer ${roomId}: ${p.playerId} left during hand ${hand.gameId}`);
        if (hand.turn && hand.turn.player === p) {
          ctx.endTurn(hand);
          ctx.continueBetting(hand, hand.players.indexOf(p));
        } else if (hand.phase === "betting" && live(hand).length === 1) {
          ctx.finishByFold(hand);
        }
        if (hand.finished) return;
        continue;
      }
      const units = toUnits(seat.chips);
      if (units !== p.stack) {
        log.warn(`dealer ${roomId}: the chips of ${p.playerId} changed during a hand (${money(p.stack)} -> ${money(units)})`);
        hand.adjustments += units - p.stack;
        p.stack = units;
        ctx.checkChips(hand, "a change of seat chips");
      }
    }
  }

  return { seats, validSeat, seatOf, findSeat, eligible, syncSeats, reconcile };
}

module.exports = { seatParts };
