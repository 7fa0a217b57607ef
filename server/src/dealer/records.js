"use strict";

// The shapes of the records the client decodes from the engine's events:
// every key with its JSON type, as the client's record declarations have
// them. `checkShape` lists every difference, so tests (and the table module's
// own) can hold each payload to exactly these keys.
//
// Types: "string", "number", "integer", "boolean", "object" (any JSON
// object), ["list", T] and nested shape objects.

const list = (type) => ["list", type];

const PA = { roomId: "string", playerId: "string", betAmount: "number", action: "integer", hasRaised: "boolean", gameRound: "string" };
const brief = { id: "string", chips: "number", winstreak: "integer" };
const playersRank = { player_id: "string", rank_name: "string" };
const sidePot = { sidePot: list({ sidePotPlayerID: "string", sidePotAmount: "number", sidePotPlayerSeatIndex: "integer" }), mainPot: "number" };
const wnr = {
  roomId: "string", playerId: "string", playerName: "string", amount: "number", winningType: "string", chips: "number",
  sidePotPlayerIndex: "integer", sidePotPlayerId: "string", winnerSeatIndex: "integer", bestCards: list("string"),
};
const playerCards = { roomId: "string", playerId: "string", cards: list("string"), cardActiveTime: "number" };
const buttonAction = {
  allIn: "boolean", check: "boolean", call: "boolean", raise: "boolean", bet: "boolean",
  minRaise: "number", maxRaise: "number", callAmount: "number", allInAmount: "number", betAmount: "number",
};
const playerInfos = {
  id: "string", username: "string", chips: "number", betAmount: "number", folded: "boolean", allIn: "boolean", talked: "boolean",
  idealPlayer: "boolean", seatIndex: "integer", cards: list("string"), status: "string", avatar: "integer", fb_avatar: "string",
  token: "string", player: "object",
};

const EVENT_SHAPES = {
  GameStarted: { roomId: "string", gameId: "string", gameNumber: "string", previousGameId: "string", previousGameNumber: "string" },
  OnGameBoot: {
    smallBlindPlayerId: "string", smallBlindChips: "number", smallBlindPlayerChips: "number", bigBlindPlayerId: "string",
    bigBlindChips: "number", bigBlindPlayerChips: "number", dealerPlayerId: "string", roomId: "string", totalTablePotAmount: "number",
  },
  PlayerCards: {
    roomId: "string", players: list({ playerId: "string", cards: list("string"), chips: "number" }), smallBlindPlayerId: "string",
    bigBlindPlayerId: "string", dealerPlayerId: "string", smallBlindChips: "number", bigBlindChips: "number", gameId: "string",
  },
  OnPlayerCards: playerCards,
  OnPlayersCardsDistribution: { roomId: "string", playersCards: list(playerCards) },
  GameFinishedPlayersCards: { roomId: "string", playersCards: list(playerCards) },
  OnTurnTimer: { playerId: "string", timer: "number", maxTimer: "number", roomId: "string", buttonAction },
  PlayerAction: { action: PA, playerBuyIn: "number", totalTablePotAmount: "number", players: list(brief), roomId: "string" },
  RoundComplete: { roomId: "string", roundStarted: "string", cards: list("string"), potAmount: "number", playersRank: list(playersRank), PlayerSidePot: sidePot },
  GameFinished: { winners: list(wnr), players: list(brief), headsUpFinished: "integer", previousGameId: "string", previousGameNumber: "string", roomId: "string" },
  RevertPoint: wnr,
  RevertPointFolded: wnr,
  ResetGame: { roomId: "string" },
  onIdealPlayer: { roomId: "string", playerId: "string", status: "boolean" },
  playerInfoList: { playerInfo: list(playerInfos), dealerPlayerId: "string", smallBlindPlayerId: "string", bigBlindPlayerId: "string", roomId: "string" },
  // Not decoded by the client (logged only); shapes of this server's own.
  OnGameStartWait: { roomId: "string", timer: "number", message: "string" },
  ExtraTimer: { roomId: "string", playerId: "string", extraTime: "number", timer: "number", maxTimer: "number" },
};

// The state the table module puts into "SubscribeRoom" answers.
const SNAPSHOT_SHAPE = {
  gameId: "string", currentRound: "string", cards: list("string"), potAmount: "number", PlayerSidePot: sidePot,
  totalTablePotAmount: "number", nextTurnPlayerId: "string", playersRank: list(playersRank), previousGameId: "string",
  previousGameNumber: "string", holeCards: list("string"), seatStates: "object", history: list(PA), dealerPlayerId: "string",
  smallBlindPlayerId: "string", bigBlindPlayerId: "string", turnTime: "integer", turn: "nullable-object",
};

function typeProblem(value, type, path, problems) {
  if (Array.isArray(type)) {
    if (!Array.isArray(value)) return problems.push(`${path} is not a list`);
    value.forEach((v, i) => typeProblem(v, type[1], `${path}[${i}]`, problems));
    return;
  }
  if (typeof type === "object") return shapeProblems(value, type, path, problems);
  const ok =
    type === "integer" ? Number.isInteger(value)
    : type === "number" ? typeof value === "number" && Number.isFinite(value)
    : type === "object" ? value !== null && typeof value === "object" && !Array.isArray(value)
    : type === "nullable-object" ? value === null || (typeof value === "object" && !Array.isArray(value))
    : typeof value === type;
  if (!ok) problems.push(`${path} is not ${type}: ${JSON.stringify(value)}`);
}

function shapeProblems(record, shape, path = "", problems = []) {
  if (record === null || typeof record !== "object" || Array.isArray(record)) {
    problems.push(`${path || "record"} is not an object`);
    return problems;
  }
  for (const key of Object.keys(record)) if (!(key in shape)) problems.push(`${path}.${key} is not a key of the record`);
  for (const [key, type] of Object.entries(shape)) {
    if (!(key in record)) problems.push(`${path}.${key} is missing`);
    else typeProblem(record[key], type, `${path}.${key}`, problems);
  }
  return problems;
}

/** Every difference between a payload and its record ([] when it fits). */
function checkShape(event, payload) {
  const shape = EVENT_SHAPES[event];
  if (!shape) return [`${event} is not an event of the engine`];
  return shapeProblems(payload, shape, event);
}

module.exports = { EVENT_SHAPES, SNAPSHOT_SHAPE, checkShape, shapeProblems };
