"use strict";

// The "lobby" module: stake levels, the three lobby searches with their
// filters, running games, the rooms a player sits at and the private-room
// password check, on the root namespace. Uses the services "accounts" and
// "sessions"; publishes "lobby" (the catalogue and the seating) for the
// table modules.
//
// Every request must come from a logged-in connection and name its own
// player; keys are checked for their types and values. Passwords of private
// rooms are kept as scrypt hashes and compared in constant time; they are
// never logged.

const { success, failure, RequestError, textField, handle } = require("./envelope");
const { hashPassword, verifyPassword } = require("./passwords");
const { ControlError } = require("./control");
const catalogue = require("./lobby-catalogue");

const MESSAGES = Object.freeze({
  invalid: "Invalid request.",
  notLoggedIn: "Please log in first.",
  notYou: "You can only ask for your own player.",
  stacks: "Stacks",
  rooms: "Rooms",
  tournaments: "Tournaments",
  sitAndGos: "Sit & Go tournaments",
  noRunningGame: "No Running Game Found!",
  runningGames: "Running games",
  runningGameList: "Running game list",
  noSuchRoom: "Table not found",
  badPassword: "Incorrect password.",
  unlocked: "Password accepted.",
  notPrivate: "This table has no password.",
});

const GAMES = new Set(["all", "limit", "no_limit", "pot_limit"]);
const SPEEDS = new Set(["regular", "turbo", "hyper_turbo"]);
const CURRENCIES = new Set(["cash", "coin"]);
const STAKES_PATTERN = /^\d{1,12}(\.\d{1,8})?\/\d{1,12}(\.\d{1,8})?$/;
const SEATS_PATTERN = /^\d{1,2}$/;

function requirePayload(payload) {
  if (!payload) throw new RequestError(MESSAGES.invalid);
  return payload;
}

function oneOf(payload, key, allowed) {
  const value = textField(payload, key, { max: 32 });
  if (!allowed.has(value)) throw new RequestError(`"${key}" is not a known value.`);
  return value;
}

function matching(payload, key, pattern) {
  const value = textField(payload, key, { max: 32 });
  if (value !== "all" && !pattern.test(value)) throw new RequestError(`"${key}" is not a known value.`);
  return value;
}

/** The filter keys every search carries; tableSpeed and currencyType where the client sends them. */
function searchFilters(payload, { speed = false, currency = false } = {}) {
  const filters = {
    gametype: textField(payload, "gametype", { max: 32 }),
    game: oneOf(payload, "game", GAMES),
    stacks: matching(payload, "stacks", STAKES_PATTERN),
    maxPlayer: matching(payload, "maxPlayer", SEATS_PATTERN),
  };
  if (speed) filters.tableSpeed = oneOf(payload, "tableSpeed", SPEEDS);
  if (currency) filters.currencyType = oneOf(payload, "currencyType", CURRENCIES);
  return filters;
}

function matches(filters, { gametype, limit, stake, seats, speed, currencyType }) {
  if (filters.gametype !== gametype) return false;
  if (filters.game !== "all" && filters.game !== limit.toLowerCase()) return false;
  if (filters.stacks !== "all" && filters.stacks !== stake) return false;
  if (filters.maxPlayer !== "all" && Number(filters.maxPlayer) !== seats) return false;
  if (filters.tableSpeed !== undefined && filters.tableSpeed !== speed) return false;
  if (filters.currencyType !== undefined && filters.currencyType !== currencyType) return false;
  return true;
}

function createLobby(random, startedAt = Date.now()) {
  const { rooms, passwords } = catalogue.cashRooms(random);
  const byId = new Map(rooms.map((r) => [r.roomId, r]));
  const hashes = new Map();
  const ready = Promise.all(
    [...passwords].map(async ([roomId, password]) => hashes.set(roomId, await hashPassword(password)))
  );
  const seated = new Map(); // playerId -> Set of roomIds, in order seated
  const unlocked = new Map(); // playerId -> Set of private roomIds
  return {
    ready,
    stakeLevels: catalogue.stakeLevels(),
    rooms,
    sitAndGos: catalogue.sitAndGos(),
    tournaments: catalogue.tournaments(startedAt),
    findRoom: (roomId) => byId.get(roomId),
    // Tournament tables: rooms of their own, outside the cash lists, that
    // players sit at (running games) while the tournament lasts.
    addRoom(descriptor) {
      byId.set(descriptor.roomId, descriptor);
    },
    removeRoom(roomId) {
      byId.delete(roomId);
      for (const set of seated.values()) set.delete(roomId);
    },
    passwordRecord: (roomId) => hashes.get(roomId),
    seatsOf: (playerId) => [...(seated.get(playerId) || [])].map((id) => byId.get(id)).filter(Boolean),
    seat(playerId, roomId) {
      if (!byId.has(roomId)) return false;
      if (!seated.has(playerId)) seated.set(playerId, new Set());
      seated.get(playerId).add(roomId);
      return true;
    },
    unseat(playerId, roomId) {
      const set = seated.get(playerId);
      return set ? set.delete(roomId) : false;
    },
    unlock(playerId, roomId) {
      if (!unlocked.has(playerId)) unlocked.set(playerId, new Set());
      unlocked.get(playerId).add(roomId);
    },
    isUnlocked: (playerId, roomId) => Boolean(unlocked.get(playerId) && unlocked.get(playerId).has(roomId)),
  };
}

/** A "CheckRunningGame" entry (the client's GetCheckRunningGamedata). */
function runningGameRecord(room, index) {
  return {
    roomId: room.roomId,
    tableNumber: `${room.roomName} (table ${index + 1})`,
    isTournament: room.isTournament,
    // "regular" names a scheduled tournament for the client; anything else a sit-and-go.
    tournamentType: room.isTournament ? (room.pokerGameFormat === "tournament" ? "regular" : room.pokerGameFormat) : "",
    type: room.type,
  };
}

module.exports = {
  name: "lobby",
  MESSAGES,
  setup(context) {
    const { log, random, control, services } = context;
    const sessions = services.get("sessions");
    if (!sessions) throw new Error('the lobby module needs the "sessions" service (register "accounts" first)');
    const lobby = createLobby(random);
    services.set("lobby", lobby);

    /** The caller's logged-in player id; throws unless the payload's "playerId" names it. */
    const ownPlayer = (socket, payload) => {
      const playerId = textField(requirePayload(payload), "playerId", { max: 64, empty: MESSAGES.notLoggedIn });
      const own = sessions.playerOf(socket);
      if (!own) throw new RequestError(MESSAGES.notLoggedIn, "401");
      if (playerId !== own) throw new RequestError(MESSAGES.notYou, "403");
      return own;
    };

    const handlers = {
      GetStacks(payload, socket) {
        ownPlayer(socket, payload);
        return success(MESSAGES.stacks, lobby.stakeLevels);
      },

      SearchLobby(payload, socket) {
        ownPlayer(socket, payload);
        const filters = searchFilters(payload, { currency: true });
        const result = lobby.rooms.filter((room) =>
          matches(filters, {
            gametype: room.pokerGameType,
            limit: room.gameLimit,
            stake: room.stake,
            seats: room.maxPlayers,
            currencyType: room.currencyType,
          })
        );
        return success(MESSAGES.rooms, result);
      },

      SearchTournamentLobby(payload, socket) {
        ownPlayer(socket, payload);
        const filters = searchFilters(payload, { speed: true });
        const result = lobby.tournaments
          .filter((t) => matches(filters, { gametype: "texas", limit: t.limit, stake: t.stake, seats: t.seats, speed: t.speed }))
          .map((t) => t.record);
        return success(MESSAGES.tournaments, result);
      },

      SearchSngLobby(payload, socket) {
        ownPlayer(socket, payload);
        const filters = searchFilters(payload);
        const result = lobby.sitAndGos
          .filter((s) => matches(filters, { gametype: "texas", limit: s.limit, stake: s.stake, seats: s.seats }))
          .map((s) => s.record);
        return success(MESSAGES.sitAndGos, result);
      },

      CheckRunningGame(payload, socket) {
        const playerId = ownPlayer(socket, payload);
        const rooms = lobby.seatsOf(playerId);
        if (rooms.length === 0) return failure(MESSAGES.noRunningGame, "404");
        return success(MESSAGES.runningGames, rooms.map(runningGameRecord));
      },

      GetRunningGameList(payload, socket) {
        const playerId = ownPlayer(socket, payload);
        return success(MESSAGES.runningGameList, lobby.seatsOf(playerId));
      },

      async PrivateRoomLogin(payload, socket) {
        const playerId = ownPlayer(socket, payload);
        const roomId = textField(payload, "roomId", { max: 64 });
        // The password is read as typed; its text never reaches a log line.
        const password = textField(payload, "password", { max: 1024, empty: MESSAGES.badPassword });
        const room = lobby.findRoom(roomId);
        if (!room) return failure(MESSAGES.noSuchRoom, "404");
        if (!room.isPasswordProtected) return success(MESSAGES.notPrivate);
        await lobby.ready;
        if (!(await verifyPassword(password, lobby.passwordRecord(roomId)))) {
          log.info(`private room ${roomId}: wrong password from player ${playerId}`);
          return failure(MESSAGES.badPassword, "403");
        }
        lobby.unlock(playerId, roomId);
        log.info(`private room ${roomId} unlocked for player ${playerId}`);
        return success(MESSAGES.unlocked);
      },
    };

    context.onConnection("/", (socket) => {
      for (const [event, fn] of Object.entries(handlers)) handle(socket, event, fn, log);
    });

    // Seating until the table module seats players itself: tests and
    // screenshots put a player at a table to see running games.
    const roomArgs = (body) => {
      if (typeof body.playerId !== "string" || body.playerId === "") throw new ControlError(400, '"playerId" is required');
      if (typeof body.roomId !== "string" || body.roomId === "") throw new ControlError(400, '"roomId" is required');
      return body;
    };
    control.add("POST", "/lobby/seat", (body) => {
      const { playerId, roomId } = roomArgs(body);
      if (!lobby.seat(playerId, roomId)) throw new ControlError(404, `no room ${roomId}`);
      return { seated: lobby.seatsOf(playerId).map((r) => r.roomId) };
    });
    control.add("POST", "/lobby/unseat", (body) => {
      const { playerId, roomId } = roomArgs(body);
      lobby.unseat(playerId, roomId);
      return { seated: lobby.seatsOf(playerId).map((r) => r.roomId) };
    });
    control.add("GET", "/lobby/rooms", () => ({
      rooms: lobby.rooms.map((r) => ({ roomId: r.roomId, roomName: r.roomName, isPasswordProtected: r.isPasswordProtected })),
    }));
  },
};
