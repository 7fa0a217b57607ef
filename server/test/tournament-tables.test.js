"use strict";

// Tournament tables over sockets: the blind clock ("OnBlindLevels",
// "OnBlindLevelsRaised"), breaks ("OnBreak"), the table's differences from a
// cash table (joins refused, leaving keeps the seat), re-buys, and the end
// with the results pushed and the prizes paid. The tournament and its hands
// run on the engine's virtual clock, moved on in small steps so that the
// sockets keep up.

const test = require("node:test");
const assert = require("node:assert/strict");
const { DEMO_ACCOUNT } = require("../src/accounts");
const { createVirtualClock } = require("../src/dealer");
const { MESSAGES } = require("../src/tournaments");
const H = require("../test-support/tournament-helpers");

const { ask, refused } = H;
const DEMO_ID = DEMO_ACCOUNT.id;
const CHECK = 2;
const CALL = 4;
const ALLIN = 8;

async function virtualServer(t, extra = {}) {
  const clock = createVirtualClock(Date.now());
  const server = await H.withServer(t, { tournamentClock: clock, dealerClock: clock, tournamentOptions: { strictChecks: true, botFillMs: 100, inviteMs: 3000 }, ...extra });
  return { server, clock };
}

const turn = () => new Promise((r) => setImmediate(r));
/** Moves the virtual clock on in steps of `step` ms, letting the sockets work between steps, until done() or maxMs. */
async function run(clock, done, maxMs, step = 250) {
  for (let spent = 0; spent < maxMs; spent += step) {
    if (await done()) return true;
    clock.advance(step);
    for (let i = 0; i < 4; i++) await turn();
  }
  return done();
}

/** Plays for socket's player: calls or checks (all-in when `shove`) whenever the turn comes. */
function autoPlay(socket, { shove = false } = {}) {
  socket.on("OnTurnTimer", (p) => {
    if (p.playerId !== socket.playerId || p.timer !== p.maxTimer) return;
    const b = p.buttonAction;
    const action = shove && b.allIn ? ALLIN : b.check ? CHECK : CALL;
    socket.emit("PlayerAction", { playerId: socket.playerId, betAmount: action === CALL ? String(b.callAmount) : "0", action, roomId: p.roomId, hasRaised: false }, () => {});
  });
}

test("the blind clock, blinds raised, a break, and the table's tournament answers", async (t) => {
  const { server, clock } = await virtualServer(t);
  const root = await H.demo(t, server);
  const sng = (await H.sitAndGos(root)).find((s) => s.seat === "0/6" && !s.name.includes("Re-buy"));
  assert.equal((await ask(root, "RegisterSngTournament", { playerId: DEMO_ID, roomId: sng.id })).status, "success");
  const game = await H.gameSocket(root, "sng");
  const seen = H.recorder(game);
  clock.advance(150);
  assert.equal((await H.tournamentView(server, sng.id)).status, "running");
  const sub = await ask(game, "SubscribeRoom", { playerId: DEMO_ID, roomId: sng.roomId });
  assert.equal(sub.status, "success");
  assert.equal(sub.result.isTournament, true);
  assert.equal(sub.result.smallBlindChips, 5);
  assert.match(sub.result.tableNumber, / - Table 1$/);
  const [first] = await H.until(() => seen.OnBlindLevels, 3000, "the blind clock after the subscription");
  assert.deepEqual(Object.keys(first).sort(), ["current", "level", "next", "remain", "roomId", "tournamentId"]);
  assert.deepEqual(first.current, { smallBlind: 5, bigBlind: 10 });
  assert.deepEqual(first.next, { smallBlind: 7.5, bigBlind: 15 });
  assert.equal(first.level, 1);
  assert.ok(first.remain > 0);

  // The table's own rules.
  assert.deepEqual(await ask(game, "JoinRoom", { roomId: sng.roomId, playerId: DEMO_ID, chips: "100", seatIndex: 0 }), refused(MESSAGES.seatsGiven));
  assert.deepEqual(await ask(game, "GetPlayerReBuyInChips", { roomId: sng.roomId, playerId: DEMO_ID }), refused(MESSAGES.noRebuy));

  autoPlay(game);
  await run(clock, () => seen.GameStarted && seen.GameStarted.length >= 1, 10000);
  const levelOne = seen.PlayerCards.at(-1);
  assert.equal(levelOne.smallBlindChips, 5);

  // Up one level at once: raised, then the new clock; the next hand has the new blinds.
  assert.equal((await server.control("POST", "/tournaments/next-level", { tournamentId: sng.id })).status, 200);
  const [raised] = await H.until(() => seen.OnBlindLevelsRaised, 3000, "blinds raised");
  assert.deepEqual(Object.keys(raised).sort(), ["bigBlind", "level", "maxBuyIn", "message", "minBuyIn", "roomId", "smallBlind", "tournamentId", "type"]);
  assert.deepEqual([raised.smallBlind, raised.bigBlind, raised.level, raised.message, raised.roomId], [7.5, 15, 2, "Blinds are up:", sng.roomId]);
  await H.until(() => seen.OnBlindLevels.some((x) => x.level === 2), 3000, "the clock of level 2");
  const hands = seen.GameStarted.length;
  await run(clock, () => seen.GameStarted.length > hands, 60000);
  assert.equal(seen.PlayerCards.at(-1).bigBlindChips, 15);

  // To the break after level 6: it counts down every second, then level 7 begins.
  for (let level = 2; level < 6; level++) assert.equal((await server.control("POST", "/tournaments/next-level", { tournamentId: sng.id })).status, 200);
  assert.equal((await H.tournamentView(server, sng.id)).level, 6);
  assert.equal((await server.control("POST", "/tournaments/next-level", { tournamentId: sng.id })).status, 200);
  const onBreak = await H.tournamentView(server, sng.id);
  assert.equal(onBreak.onBreak, true);
  await H.until(() => seen.OnBreak && seen.OnBreak.length >= 1, 3000, "the break");
  assert.deepEqual(seen.OnBreak[0], { roomId: sng.roomId, timer: 60, name: "Break" });
  const handsAtBreak = seen.GameStarted.length;
  await run(clock, () => seen.OnBreak.length >= 30, 60000, 500);
  assert.ok(seen.OnBreak.slice(0, 30).every((b, i) => b.timer === 60 - i), "one push a second");
  await run(clock, () => seen.OnBreak.at(-1).timer === 0, 60000, 500);
  assert.ok(seen.GameStarted.length <= handsAtBreak + 1, "no hand starts during the break (one may have been dealt before it)");
  await H.until(() => seen.OnBlindLevelsRaised.some((x) => x.level === 7), 3000, "level 7 after the break");
  assert.equal((await H.tournamentView(server, sng.id)).onBreak, false);
  const afterBreak = seen.GameStarted.length;
  await run(clock, () => seen.GameStarted.length > afterBreak, 60000);

  // Leaving keeps the seat: the player is away and dealt in.
  const left = await ask(game, "LeaveRoom", { roomId: sng.roomId, playerId: DEMO_ID });
  assert.deepEqual(left, { status: "success", message: MESSAGES.leftKeepSeat, statusCode: "200" });
  const state = (await server.control("GET", `/tables/${sng.roomId}`)).body;
  assert.equal(state.seats.find((s) => s && s.playerId === DEMO_ID).idealPlayer, true);
  assert.equal((await ask(root, "CheckRunningGame", { playerId: DEMO_ID })).result[0].roomId, sng.roomId);
});

test("a re-buy during the re-buy period buys the starting stack again for the buy-in", async (t) => {
  const { server, clock } = await virtualServer(t);
  const root = await H.demo(t, server);
  const sng = (await H.sitAndGos(root)).find((s) => s.name.includes("Re-buy"));
  const buyIn = Number(sng.buyIn);
  assert.equal((await ask(root, "RegisterSngTournament", { playerId: DEMO_ID, roomId: sng.id })).status, "success");
  const game = await H.gameSocket(root, "sng");
  const seen = H.recorder(game);
  clock.advance(150);
  await ask(game, "SubscribeRoom", { playerId: DEMO_ID, roomId: sng.roomId });
  autoPlay(game, { shove: true });
  // All-in every hand: busted soon, and offered a re-buy.
  const offered = await run(clock, () => seen.OnOpenBuyInPanel, 600000);
  assert.ok(offered, "a re-buy offer");
  assert.deepEqual(seen.OnOpenBuyInPanel[0], { roomId: sng.roomId });
  const before = await H.balance(server, DEMO_ID);
  const limits = await ask(game, "GetPlayerReBuyInChips", { roomId: sng.roomId, playerId: DEMO_ID });
  assert.equal(limits.status, "success");
  assert.deepEqual(limits.result, { roomId: sng.roomId, minBuyIn: buyIn, maxBuyIn: buyIn, playerChips: before });
  assert.deepEqual(await ask(game, "PlayerAddChips", { roomId: sng.roomId, chips: buyIn + 1, playerId: DEMO_ID }), refused(MESSAGES.rebuyCosts(buyIn), "400"));
  const view = await H.tournamentView(server, sng.id);
  const done = await ask(game, "PlayerAddChips", { roomId: sng.roomId, chips: buyIn, playerId: DEMO_ID });
  assert.equal(done.status, "success", done.message);
  assert.equal(await H.balance(server, DEMO_ID), before - buyIn);
  const after = await H.tournamentView(server, sng.id);
  assert.equal(after.prizePool, view.prizePool + buyIn);
  assert.equal(after.chipsIssued, view.chipsIssued + 150);
  assert.equal(after.entrants.find((e) => e.playerId === DEMO_ID).rebuys, 1);
  assert.deepEqual(after.failures, []);
  assert.deepEqual(await ask(game, "PlayerAddChips", { roomId: sng.roomId, chips: buyIn, playerId: DEMO_ID }), refused(MESSAGES.noRebuy));
});

test("a sit-and-go to its end: busted players leave, the results and prizes follow the payout table", async (t) => {
  const { server, clock } = await virtualServer(t);
  const root = await H.demo(t, server);
  const other = await H.registered(t, server, "sngplayer");
  const sng = (await H.sitAndGos(root)).find((s) => s.seat === "0/6" && !s.name.includes("Re-buy"));
  const start = { demo: await H.balance(server, DEMO_ID), other: await H.balance(server, other.playerId) };
  for (const p of [root, other]) assert.equal((await ask(p, "RegisterSngTournament", { playerId: p.playerId, roomId: sng.id })).status, "success");
  const games = [await H.gameSocket(root, "sng"), await H.gameSocket(other, "sng")];
  const seen = games.map(H.recorder);
  clock.advance(150);
  for (const g of games) assert.equal((await ask(g, "SubscribeRoom", { playerId: g.playerId, roomId: sng.roomId })).status, "success");
  autoPlay(games[0], { shove: true });
  autoPlay(games[1]);
  const finished = await run(clock, async () => (await H.tournamentView(server, sng.id)).status === "finished", 4 * 3600 * 1000, 1000);
  assert.ok(finished, "the sit-and-go finished");
  const view = await H.tournamentView(server, sng.id);
  assert.deepEqual(view.failures, []);
  assert.equal(view.paid, view.prizePool);
  assert.equal(view.prizePool, 6 * Number(sng.buyIn));
  assert.deepEqual(view.entrants.map((e) => e.place).sort(), [1, 2, 3, 4, 5, 6]);
  await H.until(() => seen[0].SngTournamentFinished && seen[1].SngTournamentFinished, 3000, "the results");
  const result = seen[0].SngTournamentFinished[0];
  assert.equal(result.roomId, sng.roomId);
  assert.deepEqual(result.winners.map((w) => w.rank), [1, 2]);
  const pool = 6 * Number(sng.buyIn);
  assert.deepEqual(result.winners.map((w) => w.winningChips), [0.65 * pool, 0.35 * pool]);
  for (const w of result.winners) assert.deepEqual(Object.keys(w).sort(), ["avatar", "playerId", "rank", "roomId", "tournamentId", "username", "winningChips"]);
  // Busted players left the table one by one (once both persons are out, the
  // bots' places follow their stacks at once).
  const lefts = seen[0].PlayerLeft.map((x) => x.playerId);
  assert.ok(lefts.length >= 1 && new Set(lefts).size === lefts.length);
  const placeOf = new Map(view.entrants.map((e) => [e.playerId, e.place]));
  assert.ok(lefts.every((id) => placeOf.get(id) > 1), "the winner never leaves");
  for (const p of [root, other]) if (placeOf.get(p.playerId) > 1 && view.entrants.some((e) => !e.isBot && e.place === 1)) assert.ok(lefts.includes(p.playerId));
  // Prizes are credited.
  for (const [key, p] of [["demo", root], ["other", other]]) {
    const e = view.entrants.find((x) => x.playerId === p.playerId);
    assert.equal(await H.balance(server, p.playerId), start[key] - Number(sng.buyIn) + e.prize);
  }
  // The details after the end.
  const players = await ask(root, "SngTournamentPlayers", { playerId: DEMO_ID, roomId: sng.id });
  assert.deepEqual(players.result.map((p) => p.rank), [1, 2, 3, 4, 5, 6]);
  assert.equal(players.result[0].winning, 0.65 * pool);
  assert.equal((await ask(root, "SngTournamentInfo", { playerId: DEMO_ID, roomId: sng.id })).result.status, "finished");
  assert.equal((await ask(root, "CheckRunningGame", { playerId: DEMO_ID })).status, "failed", "no running game after the end");
});

// Seed 1 seats demo at the table of five (the other is full: the move is an
// exchange), seed 4 at the table of six (a free seat waits at the other).
for (const seed of [1, 4]) test(`the move control verb moves a player to another table with OnSwitchRoom, between hands (seed ${seed})`, async (t) => {
  const { server, clock } = await virtualServer(t, { seed });
  const root = await H.demo(t, server);
  const starter = (await H.scheduled(root)).find((x) => x.name === "Starter Turbo");
  const move = (playerId) => server.control("POST", "/tournaments/move", { tournamentId: starter.tournamentId, playerId });
  assert.equal((await ask(root, "RegisterTournament", { playerId: DEMO_ID, tournamentId: starter.tournamentId })).status, "success");
  assert.equal((await move(DEMO_ID)).status, 409, "not before the start");
  assert.equal((await server.control("POST", "/tournaments/start", { tournamentId: starter.tournamentId })).status, 200);
  const view0 = await H.tournamentView(server, starter.tournamentId);
  assert.equal(view0.tables.length, 2);
  const from = view0.entrants.find((e) => e.playerId === DEMO_ID).roomId;
  const otherFull = view0.tables.find((x) => x.roomId !== from).seated === 6;
  assert.equal(otherFull, seed === 1, "the seating this seed gives");
  const game = await H.gameSocket(root, "regular");
  const seen = H.recorder(game);
  assert.equal((await ask(game, "SubscribeRoom", { playerId: DEMO_ID, roomId: from })).status, "success");
  assert.equal((await move("nobody")).status, 409, "a player who is not in it");
  const asked = await move(DEMO_ID);
  assert.equal(asked.status, 200);
  const moved = await run(clock, () => (seen.OnSwitchRoom || []).length > 0, 60000);
  assert.ok(moved, "the move came");
  const [switched] = seen.OnSwitchRoom;
  assert.equal(switched.oldRoomId, from);
  assert.notEqual(switched.roomId, from);
  assert.equal(switched.tournamentId, starter.tournamentId);
  const view = await H.tournamentView(server, starter.tournamentId);
  assert.equal(view.entrants.find((e) => e.playerId === DEMO_ID).roomId, switched.roomId);
  const seatedAt = (roomId) => view.tables.find((x) => x.roomId === roomId).seated;
  // Six and five either way: an exchange keeps the sizes, a move to the free seat swaps them.
  assert.deepEqual([seatedAt(from), seatedAt(switched.roomId)], [5, 6]);
  const cameOver = view.entrants.filter((e) => e.roomId === from && view0.entrants.find((x) => x.playerId === e.playerId).roomId !== from);
  assert.equal(cameOver.length, otherFull ? 1 : 0, "the exchanged player sits at the old table");
  assert.deepEqual(view.failures, []);
  assert.equal((await ask(game, "SubscribeRoom", { playerId: DEMO_ID, roomId: switched.roomId })).status, "success");
});
