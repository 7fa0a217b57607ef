"use strict";

// News items and the leaderboard: "newsBlog" for anybody, "Leaderboard" for
// the logged-in player's own counts, tallied from the tournaments finished on
// this server (a heads-up sit-and-go played to its end on the virtual clock)
// and from the hands finished at its cash tables.

const test = require("node:test");
const assert = require("node:assert/strict");
const { DEMO_ACCOUNT } = require("../src/accounts");
const { createVirtualClock } = require("../src/dealer");
const news = require("../src/news");
const H = require("../test-support/tournament-helpers");
const { connected } = require("../test-support/helpers");

const { ask } = H;
const DEMO_ID = DEMO_ACCOUNT.id;

test("newsBlog lists the items with their three texts", async (t) => {
  const server = await H.withServer(t);
  const root = await H.demo(t, server);
  const answer = await ask(root, "newsBlog", null);
  assert.equal(answer.status, "success");
  assert.ok(answer.result.length >= 3);
  for (const item of answer.result) {
    assert.deepEqual(Object.keys(item).sort(), ["longDesc", "shortDesc", "title"]);
    assert.ok(item.title && item.shortDesc && item.longDesc);
  }
});

test("Leaderboard answers only for the caller's own player", async (t) => {
  const server = await H.withServer(t);
  const root = await H.demo(t, server);
  const own = await ask(root, "Leaderboard", { playerId: DEMO_ID });
  assert.equal(own.status, "success");
  assert.deepEqual(own.result, { topPlayer: [], rank: 0, gamePlayed: 0, won: 0, lost: 0 });
  const other = await ask(root, "Leaderboard", { playerId: "000000000000000000000099" });
  assert.equal(other.status, "failed");
  assert.equal(other.message, news.MESSAGES.notYou);
  const missing = await ask(root, "Leaderboard", {});
  assert.equal(missing.status, "failed");
});

test("the tally: played, won and lost per entrant, ranked by prize money", () => {
  const tally = news.createTally();
  const entrants = (rows) => ({ entrants: new Map(rows.map(([playerId, username, prize]) => [playerId, { playerId, username, prize }])) });
  tally.add(entrants([["a", "Ann", 65], ["b", "Bob", 35], ["c", "Cid", 0]]));
  tally.add(entrants([["a", "Ann", 0], ["c", "Cid", 100]]));
  const forAnn = news.leaderboardRecord(tally, "a");
  assert.deepEqual(forAnn.topPlayer, [
    { player: "Cid", position: 1, amount: 100 },
    { player: "Ann", position: 2, amount: 65 },
    { player: "Bob", position: 3, amount: 35 },
  ]);
  assert.deepEqual([forAnn.rank, forAnn.gamePlayed, forAnn.won, forAnn.lost], [2, 2, 1, 1]);
  const stranger = news.leaderboardRecord(tally, "z");
  assert.deepEqual([stranger.rank, stranger.gamePlayed, stranger.won, stranger.lost], [0, 0, 0, 0]);
});

test("a finished sit-and-go counts in the leaderboard", async (t) => {
  const clock = createVirtualClock(Date.now());
  const server = await H.withServer(t, { tournamentClock: clock, dealerClock: clock, tournamentOptions: { strictChecks: true, botFillMs: 100, inviteMs: 2000 } });
  const root = await H.demo(t, server);
  const sng = (await H.sitAndGos(root)).find((s) => s.seat === "0/2");
  assert.ok(sng, "a heads-up sit-and-go");
  assert.equal((await ask(root, "RegisterSngTournament", { playerId: DEMO_ID, roomId: sng.id })).status, "success");
  // Nobody plays for demo: away after two time-outs, the bot takes it all.
  let view;
  for (let step = 0; step < 20000; step++) {
    clock.advance(500);
    for (let i = 0; i < 3; i++) await new Promise((r) => setImmediate(r));
    if (step % 20 === 0 && (view = await H.tournamentView(server, sng.id)).status === "finished") break;
  }
  assert.equal(view.status, "finished");
  const demoEntry = view.entrants.find((e) => e.playerId === DEMO_ID);
  const answer = await ask(root, "Leaderboard", { playerId: DEMO_ID });
  assert.equal(answer.status, "success");
  assert.equal(answer.result.gamePlayed, 1);
  assert.equal(answer.result.won + answer.result.lost, 1);
  assert.equal(answer.result.won, demoEntry.prize > 0 ? 1 : 0);
  const winner = view.entrants.find((e) => e.place === 1);
  assert.deepEqual(answer.result.topPlayer[0], { player: winner.username, position: 1, amount: winner.prize });
  assert.equal(answer.result.rank, demoEntry.place === 1 ? 1 : 2);
});

test("the tally: finished cash hands count as games, won by their winners, with the chips won or lost", () => {
  const tally = news.createTally();
  const entrants = (rows) => ({ entrants: new Map(rows.map(([playerId, username, prize]) => [playerId, { playerId, username, prize }])) });
  tally.add(entrants([["a", "Ann", 65], ["b", "Bob", 0]]));
  tally.addHand({ players: [{ playerId: "b", username: "Bob", net: 80.5, won: true }, { playerId: "a", username: "Ann", net: -80.5, won: false }] });
  tally.addHand({ players: [{ playerId: "b", username: "Bob", net: -0.5, won: false }] });
  const forBob = news.leaderboardRecord(tally, "b");
  assert.deepEqual(forBob.topPlayer, [{ player: "Bob", position: 1, amount: 80 }]);
  assert.deepEqual([forBob.rank, forBob.gamePlayed, forBob.won, forBob.lost], [1, 3, 1, 2]);
  const forAnn = news.leaderboardRecord(tally, "a");
  assert.deepEqual([forAnn.rank, forAnn.gamePlayed, forAnn.won, forAnn.lost], [2, 2, 1, 1]);
});

test("hands played at a cash table count in the leaderboard; the bots do not", async (t) => {
  const clock = createVirtualClock(Date.now());
  const server = await H.withServer(t, { dealerClock: clock });
  const root = await H.demo(t, server);
  const tables = server.app.modules.services.get("tables");
  const room = tables.rooms.find((r) => !r.hooks && !r.descriptor.isPasswordProtected && r.seats.some((s) => s && s.isBot) && r.seats.some((s) => s === null));
  assert.ok(room, "a public bot table with a free seat");
  const finished = [];
  tables.onHandFinished((hand) => hand.roomId === room.roomId && finished.push(hand));
  const before = await H.balance(server, DEMO_ID);
  const socket = await connected(root.io.socket("/" + room.descriptor.namespaceString));
  const buyIn = room.descriptor.minBuyIn;
  assert.equal((await ask(socket, "SubscribeRoom", { playerId: DEMO_ID, roomId: room.roomId })).status, "success");
  const join = await ask(socket, "JoinRoom", { roomId: room.roomId, playerId: DEMO_ID, chips: String(buyIn), seatIndex: room.seats.indexOf(null) });
  assert.equal(join.status, "success", join.message);
  // Nobody plays for demo: the turn clock acts, then demo sits out.
  for (let step = 0; step < 4000 && finished.filter((h) => h.players.some((p) => p.playerId === DEMO_ID)).length < 2; step++) {
    clock.advance(500);
    for (let i = 0; i < 3; i++) await new Promise((r) => setImmediate(r));
  }
  const played = finished.filter((h) => h.players.some((p) => p.playerId === DEMO_ID));
  assert.ok(played.length >= 2, `demo played ${played.length} hands`);
  for (const hand of finished) assert.deepEqual(hand.players.map((p) => p.playerId), [DEMO_ID], "only humans are reported");
  assert.equal((await ask(socket, "LeaveRoom", { roomId: room.roomId, playerId: DEMO_ID })).status, "success");
  for (let i = 0; i < 400 && finished.length === played.length && room.dealer.snapshot("").nextTurnPlayerId !== ""; i++) {
    clock.advance(500);
    await new Promise((r) => setImmediate(r));
  }
  const counted = finished.filter((h) => h.players.some((p) => p.playerId === DEMO_ID));
  const net = Math.round(counted.reduce((sum, h) => sum + h.players[0].net, 0) * 100) / 100;
  assert.equal(Math.round(((await H.balance(server, DEMO_ID)) - before) * 100) / 100, net, "the hands' results are the balance's change");
  const answer = await ask(root, "Leaderboard", { playerId: DEMO_ID });
  assert.equal(answer.status, "success");
  assert.equal(answer.result.gamePlayed, counted.length);
  assert.equal(answer.result.won, counted.filter((h) => h.players[0].won).length);
  assert.equal(answer.result.won + answer.result.lost, counted.length);
  assert.equal(answer.result.rank, 1);
  assert.deepEqual(answer.result.topPlayer, net > 0 ? [{ player: "demo", position: 1, amount: net }] : []);
});
