"use strict";

// Bots that keep the development tables lively: seats filled at start with
// names, avatars and stacks drawn from a generator seeded from the server's
// seed, so a server started with --seed shows the same tables every run.
// Bots are seats only, not accounts: they have no balance and no session.

const { createRandom } = require("./random");

const BOT_NAMES = [
  "Ace_Hunter", "RiverRat", "Chip_Leader", "BluffMaster", "NutsOrNothing", "FoldEquity", "PocketRockets",
  "TiltProof", "SlowRoller", "CheckRaiser", "Gutshot", "SuitedConnector", "ShortStack", "DeepStack",
  "TheGrinder", "BigBlindBob", "LuckyLuke", "ColdDeck", "TurnCard", "FlopZilla", "AllInAnnie",
  "KickerKing", "SetMiner", "ValueTown",
];
const AVATAR_COUNT = 12;

// Every third room gets bots at start, a few per room, never all seats.
const ROOM_STRIDE = 3;
const MIN_BOTS = 2;
const MAX_BOTS = 5;

/** A generator of its own, so that seating bots leaves the server's sequence untouched. */
function botRandom(random) {
  return createRandom((random.seed ^ 0x5eed7ab1) >>> 0);
}

function botId(n) {
  return "b0" + n.toString(16).padStart(22, "0");
}

/** A bot's stack: a whole number of big blinds within the room's buy-in bounds. */
function botStack(descriptor, rng) {
  const { minBuyIn, maxBuyIn, bigBlind } = descriptor;
  const steps = Math.max(0, Math.floor((maxBuyIn - minBuyIn) / bigBlind));
  return Math.round((minBuyIn + bigBlind * rng.int(0, steps)) * 100) / 100;
}

/** Creates the bot seat factory: newBot(room) -> seat record with a fresh id and a name unused at the room. */
function createBotMaker(random) {
  const rng = botRandom(random);
  let count = 0;
  return {
    rng,
    newBot(room) {
      const taken = new Set(room.seats.filter(Boolean).map((s) => s.username));
      const free = BOT_NAMES.filter((name) => !taken.has(name));
      count += 1;
      const username = free.length > 0 ? rng.pick(free) : `Bot_${count}`;
      return {
        playerId: botId(count),
        username,
        avatar: rng.int(0, AVATAR_COUNT - 1),
        chips: botStack(room.descriptor, rng),
        isBot: true,
        idealPlayer: false,
        sitOutNextHand: false,
        sitOutNextBigBlind: false,
        defaults: { isFold: false, isCheck: false, isCall: false },
      };
    },
  };
}

/** Seats up to `count` bots at random free seats, always leaving one seat free. Returns the seat indexes used. */
function seatBots(room, count, maker) {
  const used = [];
  for (let i = 0; i < count; i++) {
    const free = [];
    room.seats.forEach((seat, index) => {
      if (!seat) free.push(index);
    });
    if (free.length <= 1) break;
    const index = maker.rng.pick(free);
    room.seats[index] = maker.newBot(room);
    used.push(index);
  }
  return used;
}

/** The start-up seating: every third room, 2 to 5 bots (fewer where the room is small). */
function seatInitialBots(rooms, maker) {
  rooms.forEach((room, i) => {
    if (i % ROOM_STRIDE !== 0) return;
    seatBots(room, maker.rng.int(MIN_BOTS, MAX_BOTS), maker);
  });
}

module.exports = { BOT_NAMES, AVATAR_COUNT, createBotMaker, seatBots, seatInitialBots, botStack };
