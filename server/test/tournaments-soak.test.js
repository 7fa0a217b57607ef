"use strict";

// Many seeded tournaments to their end on the engine's virtual clock: chips
// conserved at every hand, move and re-buy (the engine's self-check, strict
// here), the prizes paid equal to the prize pool and the buy-ins collected,
// every entrant placed, the balances of the persons right to the chip, and
// at the multi-table Starter Turbo the tables balanced and merged with
// "OnSwitchRoom" for the players and watchers who move.

const test = require("node:test");
const assert = require("node:assert/strict");
const { DEMO_ACCOUNT } = require("../src/accounts");
const { createVirtualClock } = require("../src/dealer");
const H = require("../test-support/tournament-helpers");

const { ask } = H;
const DEMO_ID = DEMO_ACCOUNT.id;
const cents = (x) => Math.round(x * 100);

function checkFinished(view) {
  assert.equal(view.status, "finished", `${view.name} finished`);
  assert.deepEqual(view.failures, [], `${view.name}: no self-check failed`);
  assert.equal(cents(view.paid), cents(view.prizePool), `${view.name}: prizes paid = prize pool`);
  assert.equal(cents(view.collected), cents(view.prizePool), `${view.name}: prize pool = buy-ins and re-buys`);
  const n = view.entrants.length;
  assert.ok(view.entrants.every((e) => Number.isInteger(e.place) && e.place >= 1 && e.place <= n), `${view.name}: every entrant placed`);
  assert.ok(view.entrants.some((e) => e.place === 1));
  const paidPlaces = view.entrants.filter((e) => e.prize > 0).length;
  assert.ok(paidPlaces >= 1);
}

test("sit-and-gos of every kind, many seeds: chips conserved, prizes equal to the buy-ins", async (t) => {
  for (const seed of [3, 17, 101]) {
    const clock = createVirtualClock(Date.now());
    const server = await H.withServer(t, { seed, tournamentClock: clock, dealerClock: clock, tournamentOptions: { strictChecks: true, botFillMs: 10, inviteMs: 2000 } });
    const services = server.app.modules.services;
    const engine = services.get("tournaments");
    const accounts = services.get("accounts");
    await H.demo(t, server); // the demo account exists once its password is hashed
    const startBalance = accounts.findById(DEMO_ID).chips;
    let spent = 0;
    let won = 0;
    const done = [];
    for (let round = 0; round < 3; round++) {
      const open = [...engine.tournaments.values()].filter((x) => x.kind === "sng" && x.status === "registering");
      assert.equal(open.length, 6, "one open instance of each sit-and-go");
      for (const x of open) {
        const answer = engine.register(x, DEMO_ID);
        assert.equal(answer.status, "success", answer.message);
        spent += x.def.buyIn;
      }
      // The demo player never comes to the table: away after two time-outs, dealt in, blinded out.
      const ok = clock.runUntil(() => open.every((x) => x.status === "finished"), 48 * 3600 * 1000);
      assert.ok(ok, `seed ${seed} round ${round}: every sit-and-go finished`);
      for (const x of open) {
        const view = engine.view(x);
        checkFinished(view);
        won += view.entrants.find((e) => e.playerId === DEMO_ID).prize;
        done.push(view);
      }
    }
    assert.equal(cents(accounts.findById(DEMO_ID).chips), cents(startBalance - spent + won), `seed ${seed}: the balance is right to the chip`);
    assert.equal(done.length, 18);
  }
});

test("Starter Turbo over seeds: two tables balanced and merged, moves announced, results to each person", async (t) => {
  let merges = 0;
  let personMoves = 0;
  for (const seed of [1, 2, 5, 9]) {
    const clock = createVirtualClock(Date.now());
    const server = await H.withServer(t, { seed, tournamentClock: clock, dealerClock: clock, tournamentOptions: { strictChecks: true, inviteMs: 2000 } });
    const demo = await H.demo(t, server);
    const quiet = await H.registered(t, server, `quiet${seed}`);
    const watcher = await H.registered(t, server, `watcher${seed}`);
    const starter = (await H.scheduled(demo)).find((x) => x.name === "Starter Turbo");
    const before = { [DEMO_ID]: await H.balance(server, DEMO_ID), [quiet.playerId]: await H.balance(server, quiet.playerId) };
    for (const p of [demo, quiet]) assert.equal((await ask(p, "RegisterTournament", { playerId: p.playerId, tournamentId: starter.tournamentId })).status, "success");
    assert.equal((await server.control("POST", "/tournaments/start", { tournamentId: starter.tournamentId })).status, 200);
    const view0 = await H.tournamentView(server, starter.tournamentId);
    assert.equal(view0.tables.length, 2);
    const sockets = { demo: await H.gameSocket(demo, "regular"), quiet: await H.gameSocket(quiet, "regular"), watcher: await H.gameSocket(watcher, "regular") };
    const seen = Object.fromEntries(Object.entries(sockets).map(([k, s]) => [k, H.recorder(s)]));
    for (const [name, s] of Object.entries(sockets)) {
      if (name === "watcher") {
        for (const table of view0.tables) assert.equal((await ask(s, "SubscribeRoom", { playerId: s.playerId, roomId: table.roomId })).status, "success");
      } else {
        const roomId = view0.entrants.find((e) => e.playerId === s.playerId).roomId;
        assert.equal((await ask(s, "SubscribeRoom", { playerId: s.playerId, roomId })).status, "success");
      }
    }
    // demo calls and checks; quiet never acts (away after two time-outs); a busted demo re-buys.
    sockets.demo.on("OnTurnTimer", (p) => {
      if (p.playerId !== DEMO_ID || p.timer !== p.maxTimer) return;
      const b = p.buttonAction;
      sockets.demo.emit("PlayerAction", { playerId: DEMO_ID, betAmount: b.check ? "0" : String(b.callAmount), action: b.check ? 2 : 4, roomId: p.roomId, hasRaised: false }, () => {});
    });
    // The client's move: leave the old table, subscribe the new one; both must succeed.
    const switchAnswers = [];
    for (const s of [sockets.demo, sockets.watcher]) {
      s.on("OnSwitchRoom", async ({ roomId, oldRoomId }) => {
        switchAnswers.push(await ask(s, "UnSubscribeRoom", { playerId: s.playerId, roomId: oldRoomId }));
        switchAnswers.push(await ask(s, "SubscribeRoom", { playerId: s.playerId, roomId }));
      });
    }
    let rebuys = 0;
    sockets.demo.on("OnOpenBuyInPanel", async ({ roomId }) => {
      const limits = await ask(sockets.demo, "GetPlayerReBuyInChips", { playerId: DEMO_ID, roomId });
      if (limits.status !== "success") return;
      const r = await ask(sockets.demo, "PlayerAddChips", { playerId: DEMO_ID, roomId, chips: limits.result.maxBuyIn });
      if (r.status === "success") rebuys += 1;
    });
    let finished = false;
    for (let step = 0; step < 40000 && !finished; step++) {
      clock.advance(500);
      for (let i = 0; i < 3; i++) await new Promise((r) => setImmediate(r));
      if (step % 20 === 0) finished = (await H.tournamentView(server, starter.tournamentId)).status === "finished";
    }
    const view = await H.tournamentView(server, starter.tournamentId);
    checkFinished(view);
    await new Promise((r) => setTimeout(r, 100));
    const tableIds = new Set(view0.tables.map((x) => x.roomId));
    for (const name of Object.keys(sockets)) {
      for (const move of seen[name].OnSwitchRoom || []) {
        assert.ok(tableIds.has(move.roomId) && tableIds.has(move.oldRoomId) && move.roomId !== move.oldRoomId, `${name}: a move between the tournament's tables`);
        assert.equal(move.tournamentId, starter.tournamentId);
      }
    }
    for (const a of switchAnswers) assert.equal(a.status, "success", `a switch request: ${a.message}`);
    if ((seen.watcher.OnSwitchRoom || []).length > 0) merges += 1;
    personMoves += (seen.demo.OnSwitchRoom || []).length + (seen.quiet.OnSwitchRoom || []).length;
    // Each person gets the own result once: place and prize.
    for (const [name, p] of [["demo", demo], ["quiet", quiet]]) {
      const e = view.entrants.find((x) => x.playerId === p.playerId);
      const results = (seen[name].RegularTournamentFinished || []).filter((r) => r.playerId === p.playerId);
      assert.equal(results.length, 1, `${name} told its result once`);
      assert.equal(results[0].rank, e.place);
      assert.equal(results[0].winningChips, e.prize);
      const paid = Number(starter.buyIn) * (1 + e.rebuys);
      assert.equal(cents(await H.balance(server, p.playerId)), cents(before[p.playerId] - paid + e.prize), `${name}'s balance`);
    }
    assert.equal(view.entrants.find((e) => e.playerId === DEMO_ID).rebuys, rebuys);
  }
  assert.ok(merges >= 1, "a table was broken and its watcher moved in at least one run");
  assert.ok(personMoves >= 1, "a person was moved to another table (OnSwitchRoom) in at least one run");
  if (process.env.SOAK_VERBOSE) console.log({ merges, personMoves });
});
