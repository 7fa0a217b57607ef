"use strict";

// The tournament details requests of both kinds (information, players,
// tables, payouts, blinds): every field with the JSON type the client
// decodes, before and after the start.

const test = require("node:test");
const assert = require("node:assert/strict");
const { DEMO_ACCOUNT } = require("../src/accounts");
const { MESSAGES } = require("../src/tournaments");
const H = require("../test-support/tournament-helpers");

const { ask, refused } = H;
const DEMO_ID = DEMO_ACCOUNT.id;

function assertShape(record, types, what) {
  assert.deepEqual(Object.keys(record).sort(), Object.keys(types).sort(), what);
  for (const [key, type] of Object.entries(types)) {
    if (type === "integer") assert.ok(Number.isInteger(record[key]), `${what}: ${key} is an integer`);
    else assert.equal(typeof record[key], type, `${what}: ${key} is a ${type}`);
  }
}

const INFO = {
  id: "string", players: "integer", registrationStatus: "string", name: "string", gameType: "string", prizePool: "number",
  stacks: "string", buyIn: "string", min_players: "integer", max_players: "integer", status: "string", dateTime: "string", isRegistered: "boolean",
};
const PLAYER = { id: "string", rank: "integer", name: "string", avatar: "string", cash: "number", winning: "number", tableId: "integer" };
const TABLE = { id: "string", name: "string" };
const PAYOUT = { position: "integer", amount: "number" };
const BLIND = { index: "integer", blinds: "string", duaration: "integer" };

test("details of a scheduled tournament, before and after its start", async (t) => {
  const server = await H.withServer(t, { handPace: 0.5, tournamentOptions: { strictChecks: true } });
  const root = await H.demo(t, server);
  const starter = (await H.scheduled(root)).find((x) => x.name === "Starter Turbo");
  const id = { playerId: DEMO_ID, tournamentId: starter.tournamentId };
  const info = await ask(root, "TournamentInfo", id);
  assert.equal(info.status, "success");
  assertShape(info.result, INFO, "info");
  assert.equal(info.result.name, "Starter Turbo");
  assert.equal(info.result.stacks, "1500");
  assert.equal(info.result.players, 10);
  assert.equal(info.result.prizePool, 100);
  assert.equal(info.result.status, "registering");

  const players = await ask(root, "TournamentPlayers", id);
  assert.equal(players.result.length, 10);
  players.result.forEach((p, i) => {
    assertShape(p, PLAYER, "player");
    assert.equal(p.rank, i + 1, "registration order before the start");
    assert.equal(p.cash, 1500);
    assert.equal(p.tableId, 0);
  });
  assert.deepEqual((await ask(root, "TournamentTables", id)).result, [], "no tables before the start");
  const payouts = await ask(root, "TournamentPayout", id);
  payouts.result.forEach((p) => assertShape(p, PAYOUT, "payout"));
  assert.deepEqual(payouts.result, [{ position: 1, amount: 50 }, { position: 2, amount: 30 }, { position: 3, amount: 20 }]);
  const blinds = await ask(root, "TournamentBlinds", id);
  blinds.result.forEach((b) => assertShape(b, BLIND, "blind level"));
  assert.deepEqual(blinds.result.slice(0, 2), [{ index: 1, blinds: "10/20", duaration: 120 }, { index: 2, blinds: "15/30", duaration: 120 }]);
  assert.deepEqual(blinds.result[4], { index: 5, blinds: "Break", duaration: 60 }, "a break after every fourth level, --hand-pace applied");
  assert.ok(blinds.result.every((b, i) => b.index === i + 1));

  assert.equal((await ask(root, "RegisterTournament", id)).status, "success");
  assert.equal((await server.control("POST", "/tournaments/start", { tournamentId: starter.tournamentId })).status, 200);
  const tables = await ask(root, "TournamentTables", id);
  assert.equal(tables.result.length, 2);
  tables.result.forEach((x) => assertShape(x, TABLE, "table"));
  assert.deepEqual(tables.result.map((x) => x.name), ["Table 1", "Table 2"]);
  const running = (await ask(root, "TournamentPlayers", id)).result;
  assert.equal(running.length, 11);
  assert.deepEqual(running.map((p) => p.rank), [...Array(11).keys()].map((i) => i + 1));
  assert.ok(running.every((p) => p.tableId === 1 || p.tableId === 2));
  assert.equal(running.filter((p) => p.tableId === 1).length + running.filter((p) => p.tableId === 2).length, 11);
  const demoRow = running.find((p) => p.id === DEMO_ID);
  assert.equal(demoRow.name, "demo");
  const after = await ask(root, "TournamentPayout", id);
  assert.equal(after.result.reduce((s, p) => s + p.amount, 0), 110);
  assert.equal(after.result.length, 4, "four places paid for 11 entries");
  const infoAfter = (await ask(root, "TournamentInfo", id)).result;
  assert.equal(infoAfter.status, "running");
  assert.equal(infoAfter.registrationStatus, "closed");
  for (const event of ["TournamentInfo", "TournamentPlayers", "TournamentTables", "TournamentPayout", "TournamentBlinds"]) {
    assert.deepEqual(await ask(root, event, { playerId: DEMO_ID, tournamentId: "nope" }), refused(MESSAGES.notFound, "404"), event);
    assert.deepEqual(await ask(root, event, { playerId: "000000000000000000000999", tournamentId: starter.tournamentId }), refused(MESSAGES.notYou, "403"), event);
  }
});

test("details of a sit-and-go: its one table from the start of registration", async (t) => {
  const server = await H.withServer(t, { tournamentOptions: { botFillMs: 60000, strictChecks: true } });
  const root = await H.demo(t, server);
  const sng = (await H.sitAndGos(root)).find((s) => s.seat === "0/9" && s.type === "nlh");
  const id = { playerId: DEMO_ID, roomId: sng.id };
  const info = await ask(root, "SngTournamentInfo", id);
  assertShape(info.result, INFO, "info");
  assert.equal(info.result.dateTime, "");
  assert.equal(info.result.status, "open");
  assert.equal(info.result.min_players, 9);
  assert.equal(info.result.max_players, 9);
  assert.deepEqual((await ask(root, "SngTournamentPlayers", id)).result, []);
  const table = await ask(root, "SngTournamentTables", id);
  assert.equal(table.status, "success");
  assertShape(table.result, TABLE, "table");
  assert.equal(table.result.id, sng.roomId);
  assert.deepEqual((await ask(root, "SngTournamentPayout", id)).result, []);
  const blinds = (await ask(root, "SngTournamentBlinds", id)).result;
  blinds.forEach((b) => assertShape(b, BLIND, "blind level"));
  assert.equal(blinds[0].duaration, 90, "hyper-turbo levels");
  assert.equal(blinds[6].blinds, "Break", "a break after the sixth level");

  assert.equal((await ask(root, "RegisterSngTournament", id)).status, "success");
  const players = (await ask(root, "SngTournamentPlayers", id)).result;
  assert.deepEqual(players.map((p) => [p.id, p.rank, p.cash, p.winning, p.tableId]), [[DEMO_ID, 1, 1500, 0, 0]]);
  assert.deepEqual((await ask(root, "SngTournamentPayout", id)).result, [{ position: 1, amount: 500 }]);
  assert.equal((await server.control("POST", "/tournaments/start", { tournamentId: sng.id })).status, 200);
  const started = (await ask(root, "SngTournamentPlayers", id)).result;
  assert.equal(started.length, 9);
  assert.ok(started.every((p) => p.tableId === 1 && p.cash === 1500));
  assert.deepEqual((await ask(root, "SngTournamentPayout", id)).result.map((p) => p.amount), [2250, 1350, 900]);
  assert.deepEqual((await ask(root, "SngTournamentTables", id)).result, { id: sng.roomId, name: "Table 1" });
  for (const event of ["SngTournamentInfo", "SngTournamentPlayers", "SngTournamentTables", "SngTournamentPayout", "SngTournamentBlinds"])
    assert.deepEqual(await ask(root, event, { playerId: DEMO_ID, roomId: "nope" }), refused(MESSAGES.notFound, "404"), event);
});
