"use strict";

// The table module's test-control channel: the views of a room, its seats and
// its hand that tests compare a client with, and the verbs that seed hands
// and seat bots. Read-only except those two verbs.

const { ControlError } = require("./control");
const bots = require("./table-bots");
const hands = require("./table-hands");

const seatedCount = (room) => room.seats.filter(Boolean).length;

const seatsView = (room) =>
  room.seats.map((seat, seatIndex) =>
    seat
      ? {
          seatIndex,
          playerId: seat.playerId,
          username: seat.username,
          avatar: seat.avatar,
          chips: seat.chips,
          pendingChips: seat.pendingChips || 0,
          isBot: seat.isBot,
          idealPlayer: seat.idealPlayer,
          sitOutNextHand: seat.sitOutNextHand,
          sitOutNextBigBlind: seat.sitOutNextBigBlind,
          defaults: { ...seat.defaults },
        }
      : null
  );

const roomView = (room) => ({
  roomId: room.roomId,
  roomName: room.descriptor.roomName,
  namespace: room.namespace,
  maxPlayers: room.descriptor.maxPlayers,
  minBuyIn: room.descriptor.minBuyIn,
  maxBuyIn: room.descriptor.maxBuyIn,
  seated: seatedCount(room),
  subscribers: room.subscribers.size,
  handNumber: room.dealer ? room.dealer.handCount : 0,
  handRunning: room.dealer ? room.dealer.running : false,
  isTournament: room.descriptor.isTournament === true,
});

/**
 * The hand in play and the chips outside the stacks, so that a test can
 * check that chips are conserved at any moment:
 * balances + stacks + pendingChips + pendingCredits + pot - botChipsAdded.
 * `hand` is the room's hand as a watcher sees it (or null).
 */
const handDetail = (room, hand) => ({
  gameId: hand ? hand.gameId : "",
  currentRound: hand ? hand.currentRound : "",
  cards: hand ? hand.cards : [],
  pot: hand ? hand.totalTablePotAmount : 0,
  previousGameId: hand ? hand.previousGameId : "",
  pendingCredits: Object.fromEntries(room.pendingCredits),
  handEnds: room.handEnds,
  botChipsAdded: room.botChipsAdded,
  presetHands: room.presetHands.length,
});

/** Everything the control channel tells of one room. */
const roomState = (room, hand) => ({ ...roomView(room), ...handDetail(room, hand), seats: seatsView(room) });

/**
 * The verbs of the tables: `rooms` and `byId` are the module's rooms,
 * `handView(room)` the hand a watcher sees, `handStore` the finished hands,
 * `seatsChanged(room)` tells the table its seats changed.
 */
function addTableControl(control, { rooms, byId, handView, handStore, botMaker, seatsChanged }) {
  // The cash rooms; tournament tables are listed by "GET /tournaments" (and answer "GET /tables/<roomId>").
  control.add("GET", "/tables", () => ({ tables: rooms.filter((r) => !r.hooks).map(roomView) }));
  // Every table at once, cash and tournament, with its hand, whose turn it
  // is and its seats: what a test compares a client playing several tables with.
  control.add("GET", "/tables/state", () => ({
    tables: rooms.map((room) => {
      const hand = handView(room);
      return { ...roomView(room), ...handDetail(room, hand), turnPlayerId: hand ? hand.nextTurnPlayerId || "" : "", seats: seatsView(room) };
    }),
  }));
  for (const room of [...rooms]) addRoomControl(control, room, { byId, handView });
  // A finished hand as the server keeps it, every hole card included: what
  // a test compares a client's hand history with.
  control.add("POST", "/hands/detail", (body) => {
    if (typeof body.gameId !== "string" || body.gameId === "") throw new ControlError(400, '"gameId" is required');
    const hand = handStore.find(body.gameId);
    if (!hand) throw new ControlError(404, `no hand ${body.gameId}`);
    return { ...hand, shown: [...hand.shown], offered: [...hand.offered] };
  });
  control.add("POST", "/tables/seed-hands", (body) => {
    if (typeof body.roomId !== "string" || body.roomId === "") throw new ControlError(400, '"roomId" is required');
    const room = byId.get(body.roomId);
    if (!room) throw new ControlError(404, `no room ${body.roomId}`);
    let preset;
    try {
      preset = hands.parsePresetCards(body.presetCards);
    } catch (err) {
      throw new ControlError(400, err.message);
    }
    if (body.replace === true) room.presetHands.length = 0;
    if (room.presetHands.length + preset.length > hands.MAX_PRESET_HANDS) throw new ControlError(409, `at most ${hands.MAX_PRESET_HANDS} hands may wait`);
    room.presetHands.push(...preset);
    return { queued: room.presetHands.length, nextHandNumber: room.dealer.handCount + (room.dealer.running ? 2 : 1) };
  });
  control.add("POST", "/tables/bots", (body) => {
    if (typeof body.roomId !== "string" || body.roomId === "") throw new ControlError(400, '"roomId" is required');
    const count = body.count === undefined ? 1 : body.count;
    if (!Number.isInteger(count) || count < 1 || count > 9) throw new ControlError(400, '"count" must be a whole number from 1 to 9');
    const room = byId.get(body.roomId);
    if (!room) throw new ControlError(404, `no room ${body.roomId}`);
    const added = bots.seatBots(room, count, botMaker);
    if (added.length === 0) throw new ControlError(409, "no seat left for a bot (one seat always stays free)");
    seatsChanged(room);
    return { added, seats: seatsView(room) };
  });
}

/** "GET /tables/<roomId>" of one room, added once (a room added again reuses it). */
function addRoomControl(control, room, { byId, handView }) {
  const path = `/tables/${room.roomId}`;
  if (control.verbs().includes(`GET ${path}`)) return;
  control.add("GET", path, () => {
    const now = byId.get(room.roomId);
    if (!now) throw new ControlError(404, `no room ${room.roomId}`);
    return roomState(now, handView(now));
  });
}

module.exports = { addTableControl, addRoomControl, seatedCount };
