"use strict";

// The records of the tournament requests and pushes, each with exactly the
// keys the client decodes (plus a few that name the tournament, which the
// client ignores). `t` is a tournament of tournament-engine.js.

const { payouts, toUnits } = require("./tournament-structures");

const GAME_TYPES = { No_Limit: "No Limit Hold'em", Pot_Limit: "Pot Limit Hold'em", Limit: "Limit Hold'em" };

const numberText = (value) => String(value);
const blindsText = (level) => `${numberText(level.smallBlind)}/${numberText(level.bigBlind)}`;

/** ISO 8601 in UTC, whole seconds: "2025-06-01T12:01:00Z". */
function isoDateTime(ms) {
  return new Date(Math.floor(ms / 1000) * 1000).toISOString().replace(".000Z", "Z");
}

const registering = (t) => t.status === "registering";

/** getTournamentInfoData for the player playerId. */
function infoRecord(t, playerId) {
  return {
    id: t.id,
    players: t.entrants.size,
    registrationStatus: registering(t) ? "open" : "closed",
    name: t.name,
    gameType: GAME_TYPES[t.def.limit] || GAME_TYPES.No_Limit,
    prizePool: t.collected,
    stacks: numberText(t.def.startingStack),
    buyIn: numberText(t.def.buyIn),
    min_players: t.def.minPlayers,
    max_players: t.def.maxPlayers,
    status: t.entry.record.status,
    dateTime: t.kind === "regular" ? isoDateTime(t.startsAt) : "",
    isRegistered: t.entrants.has(playerId),
  };
}

/** The payout table as it stands: [{ position, amount }]. */
function payoutRecords(t) {
  return payouts(t.collected, t.entrants.size);
}

/** One row per level and one per break: [{ index, blinds, duaration }] (seconds, paced). */
function blindRecords(t) {
  const rows = [];
  t.def.levels.forEach((level, i) => {
    rows.push({ index: rows.length + 1, blinds: blindsText(level), duaration: Math.round(t.levelMs(i) / 1000) });
    if (t.breakAfter(i)) rows.push({ index: rows.length + 1, blinds: "Break", duaration: t.breakSeconds() });
  });
  return rows;
}

/**
 * getTournamentPlayers rows: before the start in registration order; then
 * the players still in by stack, the others by finishing place.
 * stackOf(entrant) -> chips at the table; tableNumberOf(entrant) -> 1-based or 0.
 */
function playerRecords(t, stackOf, tableNumberOf) {
  const all = [...t.entrants.values()];
  const row = (e, rank, cash) => ({
    id: e.playerId,
    rank,
    name: e.username,
    avatar: String(e.avatar),
    cash,
    winning: e.prize,
    tableId: tableNumberOf(e),
  });
  if (registering(t)) return all.sort((a, b) => a.order - b.order).map((e, i) => row(e, i + 1, t.def.startingStack));
  const inPlay = all.filter((e) => !e.out && e.place === null).map((e) => ({ e, chips: stackOf(e) }));
  inPlay.sort((a, b) => b.chips - a.chips || a.e.order - b.e.order);
  const out = all.filter((e) => e.out || e.place !== null).sort((a, b) => a.place - b.place || a.order - b.order);
  return [...inPlay.map(({ e, chips }, i) => row(e, i + 1, chips)), ...out.map((e) => row(e, e.place, e.out ? 0 : stackOf(e)))];
}

/** GetTableDetails rows of the open tables. */
function tableRecords(t) {
  return t.tables.map((room) => ({ id: room.roomId, name: room.tableName }));
}

/** OnBlindLevels for a table. */
function blindLevelsRecord(t, roomId, now) {
  const levels = t.def.levels;
  let index = t.level;
  let remainMs = Math.max(0, t.levelEndsAt - now);
  if (t.onBreak) {
    // The level after the break, and the time to its end.
    index = Math.min(t.level + 1, levels.length - 1);
    remainMs = t.breakLeft * 1000 + t.levelMs(index);
  }
  const current = levels[index];
  const next = levels[Math.min(index + 1, levels.length - 1)];
  return {
    roomId,
    tournamentId: t.id,
    level: index + 1,
    current: { smallBlind: current.smallBlind, bigBlind: current.bigBlind },
    next: { smallBlind: next.smallBlind, bigBlind: next.bigBlind },
    remain: Math.round(remainMs / 100) / 10,
  };
}

function blindsRaisedRecord(t, roomId) {
  const level = t.def.levels[t.level];
  return {
    roomId,
    tournamentId: t.id,
    type: t.kind,
    message: "Blinds are up:",
    minBuyIn: 0,
    maxBuyIn: 0,
    smallBlind: level.smallBlind,
    bigBlind: level.bigBlind,
    level: t.level + 1,
  };
}

/** RegularTournamentFinishedData of an entrant (also a SngTournamentFinished winner). */
function finisherRecord(t, roomId, e, prize) {
  return { roomId, tournamentId: t.id, playerId: e.playerId, username: e.username, avatar: e.avatar, winningChips: prize, rank: e.place };
}

/** The invitation pushed to a registered person when the tournament starts. */
function startRecord(t, roomId, timer) {
  return {
    tournamentId: t.id,
    roomId,
    type: t.kind,
    message: `${t.name} is starting. Take your seat!`,
    timer,
    maxTimer: timer,
  };
}

/** The lobby list's view of a tournament's state. */
function refreshListRecord(t) {
  const record = t.entry.record;
  if (t.kind === "sng") {
    record.seat = `${t.entrants.size}/${t.def.seats}`;
    record.blinds = blindsText(t.def.levels[Math.min(t.level, t.def.levels.length - 1)]);
  } else record.players = t.entrants.size;
}

const sameUnits = (a, b) => toUnits(a) === toUnits(b);

module.exports = {
  GAME_TYPES,
  blindsText,
  isoDateTime,
  infoRecord,
  payoutRecords,
  blindRecords,
  playerRecords,
  tableRecords,
  blindLevelsRecord,
  blindsRaisedRecord,
  finisherRecord,
  startRecord,
  refreshListRecord,
  sameUnits,
};
