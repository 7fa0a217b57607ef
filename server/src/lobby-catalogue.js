"use strict";

// The development server's lobby data: stake levels, cash rooms across
// limits, stakes, seat counts and currencies (a few private, each with a
// password), sit-and-go and scheduled tournaments. Built deterministically,
// so tests and screenshots see the same lobby every run.
//
// Every record holds exactly the fields the client decodes, with their JSON
// types; the internal filter fields of tournaments live beside the record.

const LIMITS = ["No_Limit", "Limit", "Pot_Limit"];
const SEATS = [2, 6, 9];

const STAKE_LEVELS = [
  { minStack: 0.5, maxStack: 1 },
  { minStack: 1, maxStack: 2 },
  { minStack: 5, maxStack: 10 },
  { minStack: 10, maxStack: 20 },
  { minStack: 50, maxStack: 100 },
];

// The private rooms and their passwords (development data, documented in
// the README; the server keeps only their hashes).
const PRIVATE_ROOMS = [
  { level: 3, limit: "No_Limit", seats: 6, name: "Blue Room", password: "blue-room" },
  { level: 4, limit: "Pot_Limit", seats: 9, name: "High Rollers Vault", password: "vault-key" },
  { level: 1, limit: "No_Limit", seats: 2, name: "Duel Club", password: "duel-club", currencyType: "coin" },
];

const ROOM_NAMES = ["Emerald", "Ruby", "Sapphire", "Topaz", "Onyx", "Jade", "Amber", "Opal", "Pearl", "Garnet"];

/** The general number text the client writes for a stake: 10 -> "10", 0.5 -> "0.5". */
function numberText(value) {
  return String(value);
}

function stakeText(level) {
  return `${numberText(level.minStack)}/${numberText(level.maxStack)}`;
}

function hexId(prefix, n) {
  return prefix + n.toString(16).padStart(24 - prefix.length, "0");
}

function stakeLevels() {
  return STAKE_LEVELS.map((level, i) => ({ _id: hexId("5a", i + 1), minStack: level.minStack, maxStack: level.maxStack, flag: "cash", __v: 0 }));
}

function cashRoom(n, { level, limit, seats, name, currencyType = "cash", isPasswordProtected = false, random }) {
  const stake = STAKE_LEVELS[level];
  const roomId = hexId("c0", n);
  const players = random ? random.int(0, seats) : 0;
  return {
    roomId,
    roomName: name,
    status: players > 0 ? "Running" : "Waiting",
    stake: stakeText(stake),
    currencyType,
    type: "texas",
    playerCount: players,
    maxPlayers: seats,
    pot: 0,
    minBuyIn: stake.maxStack * 20,
    maxBuyIn: stake.maxStack * 100,
    gameLimit: limit,
    isLimitGame: limit === "Limit",
    smallBlind: stake.minStack,
    bigBlind: stake.maxStack,
    isTournament: false,
    isPasswordProtected,
    namespaceString: `cash_texas_${roomId}`,
    pokerGameType: "texas",
    pokerGameFormat: "cash",
  };
}

/** The cash rooms; `passwords` maps a private room id to its password text (hashed by the caller). */
function cashRooms(random) {
  const rooms = [];
  const passwords = new Map();
  let n = 0;
  STAKE_LEVELS.forEach((_, level) => {
    for (const limit of LIMITS) {
      for (const seats of SEATS) {
        // Not every combination exists, as in a real lobby.
        if ((level + SEATS.indexOf(seats) + LIMITS.indexOf(limit)) % 3 === 2) continue;
        n += 1;
        const name = `${ROOM_NAMES[n % ROOM_NAMES.length]} ${seats === 2 ? "Heads-Up" : `${seats}-Max`} ${n}`;
        rooms.push(cashRoom(n, { level, limit, seats, name, random, currencyType: n % 7 === 0 ? "coin" : "cash" }));
      }
    }
  });
  for (const p of PRIVATE_ROOMS) {
    n += 1;
    const room = cashRoom(n, { ...p, random, isPasswordProtected: true });
    rooms.push(room);
    passwords.set(room.roomId, p.password);
  }
  return { rooms, passwords };
}

const TYPE_OF_LIMIT = { No_Limit: "nlh", Pot_Limit: "plh", Limit: "flh" };

/** The first level's blinds of a tournament whose lobby stake is STAKE_LEVELS[level]. */
function firstBlinds(level) {
  return { smallBlind: STAKE_LEVELS[level].minStack, bigBlind: STAKE_LEVELS[level].maxStack };
}

// Sit-and-gos: [stake level, limit, seats, buy-in, speed, re-buy levels].
// Each is a kind of sit-and-go; the tournament module opens instance after
// instance of it (the first instance has the id listed here).
const SIT_AND_GOS = [
  [3, "No_Limit", 2, 10, "turbo", 0],
  [1, "No_Limit", 6, 50, "regular", 2],
  [2, "Pot_Limit", 6, 100, "turbo", 0],
  [3, "Limit", 9, 200, "regular", 0],
  [3, "No_Limit", 9, 500, "hyper_turbo", 0],
  [4, "No_Limit", 6, 1000, "regular", 0],
];

/** The sit-and-go record of instance `instance` (1, 2, ...) of kind n (1-based). */
function sitAndGoRecord(n, instance) {
  const [level, limit, seats, buyIn] = SIT_AND_GOS[n - 1];
  const number = (instance - 1) * 0x10000 + n;
  return {
    id: hexId("e0", number),
    roomId: hexId("e1", number),
    type: TYPE_OF_LIMIT[limit],
    name: `${seats === 2 ? "Heads-Up" : `${seats}-Max`} Sit & Go ${buyIn}${SIT_AND_GOS[n - 1][5] > 0 ? " Re-buy" : ""}`,
    seat: `0/${seats}`,
    blinds: stakeText(STAKE_LEVELS[level]),
    buyIn: String(buyIn),
    status: "open",
  };
}

/**
 * The sit-and-go kinds: { record (the first instance's), limit, seats, stake,
 * kind: { n, level, limit, seats, buyIn, speed, rebuyLevels, smallBlind, bigBlind } }.
 */
function sitAndGos() {
  return SIT_AND_GOS.map(([level, limit, seats, buyIn, speed, rebuyLevels], i) => ({
    record: sitAndGoRecord(i + 1, 1),
    limit,
    seats,
    stake: stakeText(STAKE_LEVELS[level]),
    kind: { n: i + 1, level, limit, seats, buyIn, speed, rebuyLevels, ...firstBlinds(level) },
  }));
}

// Scheduled tournaments: [speed, limit, seats, stake level, buy-in, hours ahead, name, bots, re-buy levels].
// "Starter Turbo" starts a minute after the server, for trying tournaments out.
const SCHEDULED = [
  ["regular", "No_Limit", 9, 1, 20, 2, "Daily Deepstack", 17, 3],
  ["regular", "Pot_Limit", 6, 2, 50, 5, "Pot Limit Special", 34, 0],
  ["turbo", "No_Limit", 9, 3, 100, 1, "Turbo Hour", 51, 0],
  ["turbo", "Limit", 6, 0, 5, 3, "Fixed Limit Turbo", 68, 0],
  ["hyper_turbo", "No_Limit", 6, 4, 250, 0.5, "Hyper Sprint", 85, 0],
  ["regular", "No_Limit", 9, 4, 500, 26, "Sunday Major", 102, 0],
  ["turbo", "No_Limit", 6, 3, 10, 1 / 60, "Starter Turbo", 10, 2],
];

/** "YYYY-MM-DD HH:MM" in UTC, as the lobby list shows a start. */
function listDateTime(ms) {
  return new Date(ms).toISOString().slice(0, 16).replace("T", " ");
}

// Scheduled tournaments start some hours after `now` (the server's start),
// so a server started on any day lists tournaments still to come.
function tournaments(now = Date.now()) {
  return SCHEDULED.map(([speed, limit, seats, level, buyIn, hoursAhead, name, bots, rebuyLevels], i) => {
    const startsAt = now + Math.round(hoursAhead * 3600 * 1000);
    return {
      record: {
        type: TYPE_OF_LIMIT[limit],
        tournamentId: hexId("f0", i + 1),
        name,
        buyIn: String(buyIn),
        status: "registering",
        players: bots,
        dateTime: listDateTime(startsAt),
      },
      speed,
      limit,
      seats,
      stake: stakeText(STAKE_LEVELS[level]),
      kind: { n: i + 1, level, limit, seats, buyIn, speed, rebuyLevels, bots, startsAt, ...firstBlinds(level) },
    };
  });
}

module.exports = { LIMITS, SEATS, STAKE_LEVELS, stakeLevels, stakeText, hexId, cashRooms, sitAndGos, sitAndGoRecord, tournaments, listDateTime, TYPE_OF_LIMIT };
