"use strict";

// Tournament registration against a real in-process server: the buy-in
// taken from and given back to the balance, every refusal with its message,
// and the lobby rows and details that follow the registrations.

const test = require("node:test");
const assert = require("node:assert/strict");
const { DEMO_ACCOUNT } = require("../src/accounts");
const { MESSAGES } = require("../src/tournaments");
const H = require("../test-support/tournament-helpers");

const { ask, refused } = H;
const DEMO_ID = DEMO_ACCOUNT.id;
// Sit-and-gos wait a minute for bots here, so registrations stay open.
const SLOW_FILL = { tournamentOptions: { botFillMs: 60000, strictChecks: true } };

test("sit-and-go registration takes the buy-in and unregistration gives it back", async (t) => {
  const server = await H.withServer(t, SLOW_FILL);
  const root = await H.demo(t, server);
  const [sng] = await H.sitAndGos(root);
  const buyIn = Number(sng.buyIn);
  const before = await H.balance(server, DEMO_ID);
  const info = await ask(root, "SngTournamentInfo", { playerId: DEMO_ID, roomId: sng.id });
  assert.equal(info.status, "success");
  assert.equal(info.result.isRegistered, false);

  const answer = await ask(root, "RegisterSngTournament", { playerId: DEMO_ID, roomId: sng.id });
  assert.equal(answer.status, "success");
  assert.equal(answer.message, `You are registered for ${sng.name}.`);
  assert.equal(answer.result.isRegistered, true);
  assert.equal(answer.result.players, 1);
  assert.equal(answer.result.prizePool, buyIn);
  assert.equal(await H.balance(server, DEMO_ID), before - buyIn);
  const row = (await H.sitAndGos(root)).find((s) => s.id === sng.id);
  assert.equal(row.seat, `1/${sng.seat.split("/")[1]}`);

  assert.deepEqual(await ask(root, "RegisterSngTournament", { playerId: DEMO_ID, roomId: sng.id }), refused(MESSAGES.already));
  assert.equal(await H.balance(server, DEMO_ID), before - buyIn, "a refused registration takes nothing");

  const back = await ask(root, "UnRegisterSngTournament", { playerId: DEMO_ID, roomId: sng.id });
  assert.equal(back.status, "success");
  assert.equal(back.result.isRegistered, false);
  assert.equal(await H.balance(server, DEMO_ID), before);
  assert.deepEqual(await ask(root, "UnRegisterSngTournament", { playerId: DEMO_ID, roomId: sng.id }), refused(MESSAGES.notRegistered));
});

test("scheduled registration: buy-in, details and refusals", async (t) => {
  const server = await H.withServer(t, SLOW_FILL);
  const root = await H.demo(t, server);
  const list = await H.scheduled(root);
  const daily = list.find((x) => x.name === "Daily Deepstack");
  assert.ok(daily);
  const before = await H.balance(server, DEMO_ID);
  const answer = await ask(root, "RegisterTournament", { playerId: DEMO_ID, tournamentId: daily.tournamentId });
  assert.equal(answer.status, "success");
  assert.equal(answer.result.players, daily.players + 1);
  assert.equal(answer.result.prizePool, (daily.players + 1) * Number(daily.buyIn), "bots' buy-ins count in the prize pool");
  assert.equal(answer.result.registrationStatus, "open");
  assert.match(answer.result.dateTime, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
  assert.equal(await H.balance(server, DEMO_ID), before - Number(daily.buyIn));
  assert.equal((await H.scheduled(root)).find((x) => x.tournamentId === daily.tournamentId).players, daily.players + 1);
  assert.deepEqual(await ask(root, "RegisterTournament", { playerId: DEMO_ID, tournamentId: daily.tournamentId }), refused(MESSAGES.already));

  // Another player, another identifier kind, an unknown id.
  assert.deepEqual(await ask(root, "RegisterTournament", { playerId: "000000000000000000000999", tournamentId: daily.tournamentId }), refused(MESSAGES.notYou, "403"));
  assert.deepEqual(await ask(root, "UnRegisterTournament", { playerId: "000000000000000000000999", tournamentId: daily.tournamentId }), refused(MESSAGES.notYou, "403"));
  assert.deepEqual(await ask(root, "RegisterTournament", { playerId: DEMO_ID, tournamentId: "nope" }), refused(MESSAGES.notFound, "404"));
  const [sng] = await H.sitAndGos(root);
  assert.deepEqual(await ask(root, "RegisterTournament", { playerId: DEMO_ID, tournamentId: sng.id }), refused(MESSAGES.notFound, "404"), "a sit-and-go is not a scheduled tournament");
  assert.deepEqual(await ask(root, "RegisterSngTournament", { playerId: DEMO_ID, roomId: daily.tournamentId }), refused(MESSAGES.notFound, "404"));
  assert.deepEqual(await ask(root, "RegisterTournament", { playerId: DEMO_ID }), refused('"tournamentId" is missing.', "400"));

  const back = await ask(root, "UnRegisterTournament", { playerId: DEMO_ID, tournamentId: daily.tournamentId });
  assert.equal(back.status, "success");
  assert.equal(await H.balance(server, DEMO_ID), before);
});

test("registration needs a login, the balance, and a tournament not yet started", async (t) => {
  const server = await H.withServer(t, SLOW_FILL);
  const { connectClient, connected } = require("../test-support/helpers");
  const anonymous = await connected(connectClient(server, "/"));
  t.after(() => anonymous.close());
  const root = await H.demo(t, server);
  const list = await H.scheduled(root);
  const major = list.find((x) => x.name === "Sunday Major");
  assert.deepEqual(await ask(anonymous, "RegisterTournament", { playerId: DEMO_ID, tournamentId: major.tournamentId }), refused(MESSAGES.notLoggedIn, "401"));

  // A poor player: the balance below the buy-in.
  const poor = await H.registered(t, server, "poorplayer");
  server.app.modules.services.get("accounts").update(poor.playerId, { chips: 499 });
  assert.deepEqual(await ask(poor, "RegisterTournament", { playerId: poor.playerId, tournamentId: major.tournamentId }), refused(MESSAGES.noChips));
  assert.equal(await H.balance(server, poor.playerId), 499);

  // After the start: no registration, no unregistration.
  const starter = list.find((x) => x.name === "Starter Turbo");
  assert.equal((await ask(root, "RegisterTournament", { playerId: DEMO_ID, tournamentId: starter.tournamentId })).status, "success");
  const started = await server.control("POST", "/tournaments/start", { tournamentId: starter.tournamentId });
  assert.equal(started.status, 200, JSON.stringify(started.body));
  assert.deepEqual(await ask(root, "UnRegisterTournament", { playerId: DEMO_ID, tournamentId: starter.tournamentId }), refused(MESSAGES.cannotUnregister));
  const late = await H.registered(t, server, "latecomer");
  assert.deepEqual(await ask(late, "RegisterTournament", { playerId: late.playerId, tournamentId: starter.tournamentId }), refused(MESSAGES.closedStarted));
  assert.equal((await server.control("POST", "/tournaments/start", { tournamentId: starter.tournamentId })).status, 409);
  assert.equal((await server.control("POST", "/tournaments/start", { tournamentId: "nope" })).status, 404);
  const row = (await H.scheduled(root)).find((x) => x.tournamentId === starter.tournamentId);
  assert.equal(row.status, "running");
  const info = await ask(root, "TournamentInfo", { playerId: DEMO_ID, tournamentId: starter.tournamentId });
  assert.equal(info.result.registrationStatus, "closed");
  assert.equal(info.result.isRegistered, true);
});

test("a full sit-and-go takes no more registrations", async (t) => {
  const server = await H.withServer(t, SLOW_FILL);
  const a = await H.registered(t, server, "headsupa");
  const b = await H.registered(t, server, "headsupb");
  const c = await H.registered(t, server, "headsupc");
  const headsUp = (await H.sitAndGos(a)).find((s) => s.seat.endsWith("/2"));
  assert.equal((await ask(a, "RegisterSngTournament", { playerId: a.playerId, roomId: headsUp.id })).status, "success");
  assert.equal((await ask(b, "RegisterSngTournament", { playerId: b.playerId, roomId: headsUp.id })).status, "success");
  // Both seats taken: it started at once.
  assert.deepEqual(await ask(c, "RegisterSngTournament", { playerId: c.playerId, roomId: headsUp.id }), refused(MESSAGES.closedStarted));
  assert.deepEqual(await ask(a, "UnRegisterSngTournament", { playerId: a.playerId, roomId: headsUp.id }), refused(MESSAGES.cannotUnregister));
  // A new instance of the same sit-and-go is open in the lobby.
  const rows = (await H.sitAndGos(c)).filter((s) => s.name === headsUp.name);
  assert.deepEqual(rows.map((r) => r.status).sort(), ["open", "running"]);
  assert.notEqual(rows.find((r) => r.status === "open").id, headsUp.id);
});

test("a sit-and-go starts when bots take the seats left a few seconds after a person registers", async (t) => {
  const server = await H.withServer(t, { tournamentOptions: { botFillMs: 300, inviteMs: 400, strictChecks: true } });
  const root = await H.demo(t, server);
  const pushes = H.recorder(root);
  const sixMax = (await H.sitAndGos(root)).find((s) => s.seat === "0/6");
  const registered = Date.now();
  assert.equal((await ask(root, "RegisterSngTournament", { playerId: DEMO_ID, roomId: sixMax.id })).status, "success");
  const [invitation] = await H.until(() => pushes.OnSngTournamentStart, 3000, "the invitation");
  assert.ok(Date.now() - registered >= 250, "the bots waited for other players first");
  const view = await H.tournamentView(server, sixMax.id);
  assert.equal(view.status, "running");
  assert.equal(view.entries, 6);
  assert.equal(view.persons, 1);
  assert.equal(view.prizePool, 6 * Number(sixMax.buyIn));
  assert.deepEqual(Object.keys(invitation).sort(), ["maxTimer", "message", "roomId", "timer", "tournamentId", "type"]);
  assert.equal(invitation.tournamentId, sixMax.id);
  assert.equal(invitation.roomId, sixMax.roomId, "the sit-and-go's table");
  assert.equal(invitation.type, "sng");
  assert.equal(invitation.timer, 1);
  assert.ok(Number.isInteger(invitation.timer) && invitation.message.includes(sixMax.name));
  assert.ok(!pushes.OnTournamentStart, "the scheduled invitation is another event");

  // Accepting: the table is the player's; the decline request closes the invitation only.
  const game = await H.gameSocket(root, "sng");
  const join = await ask(game, "JoinTournament", { playerId: DEMO_ID, tournamentId: sixMax.id });
  assert.deepEqual(join, { status: "success", result: { roomId: sixMax.roomId }, message: MESSAGES.tableReady, statusCode: "200" });
  assert.deepEqual(await ask(root, "RejectTournament", { playerId: DEMO_ID, tournamentId: sixMax.id }), { status: "success", message: MESSAGES.invitationClosed, statusCode: "200" });
  assert.equal((await H.tournamentView(server, sixMax.id)).persons, 1, "still in after RejectTournament");
  const sub = await ask(game, "SubscribeRoom", { playerId: DEMO_ID, roomId: sixMax.roomId });
  assert.equal(sub.status, "success");
  assert.equal(sub.result.isTournament, true);
  assert.equal(sub.result.oldPlayerBuyIn, view.entrants.find((e) => e.playerId === DEMO_ID).chips);
  const running = await ask(root, "CheckRunningGame", { playerId: DEMO_ID });
  assert.equal(running.status, "success");
  assert.deepEqual(running.result.map((r) => [r.roomId, r.isTournament, r.tournamentType]), [[sixMax.roomId, true, "sng"]]);
});

test("unregistering the only person stops the bots from filling the sit-and-go", async (t) => {
  const server = await H.withServer(t, { tournamentOptions: { botFillMs: 200, strictChecks: true } });
  const root = await H.demo(t, server);
  const sng = (await H.sitAndGos(root)).find((s) => s.seat === "0/9");
  assert.equal((await ask(root, "RegisterSngTournament", { playerId: DEMO_ID, roomId: sng.id })).status, "success");
  assert.equal((await ask(root, "UnRegisterSngTournament", { playerId: DEMO_ID, roomId: sng.id })).status, "success");
  await new Promise((r) => setTimeout(r, 400));
  const view = await H.tournamentView(server, sng.id);
  assert.equal(view.status, "registering");
  assert.equal(view.entries, 0);
});

test("scheduled tournaments start at their time; Starter Turbo a minute after the server", async (t) => {
  const { createVirtualClock } = require("../src/dealer");
  const clock = createVirtualClock(Date.now());
  const server = await H.withServer(t, { tournamentClock: clock, dealerClock: clock, tournamentOptions: { strictChecks: true } });
  const root = await H.demo(t, server);
  const pushes = H.recorder(root);
  const list = await H.scheduled(root);
  const starter = list.find((x) => x.name === "Starter Turbo");
  const hour = list.find((x) => x.name === "Turbo Hour");
  assert.equal(starter.players, 10, "ten bots registered");
  assert.equal((await ask(root, "RegisterTournament", { playerId: DEMO_ID, tournamentId: starter.tournamentId })).status, "success");
  clock.advance(55 * 1000);
  assert.equal((await H.tournamentView(server, starter.tournamentId)).status, "registering");
  clock.advance(10 * 1000);
  const view = await H.tournamentView(server, starter.tournamentId);
  assert.equal(view.status, "running");
  assert.equal(view.tables.length, 2, "11 players at two 6-seat tables");
  assert.deepEqual(view.tables.map((x) => x.seated).sort(), [5, 6]);
  const [invitation] = await H.until(() => pushes.OnTournamentStart, 3000, "the invitation");
  assert.equal(invitation.type, "regular");
  assert.equal(invitation.tournamentId, starter.tournamentId);
  assert.equal(invitation.roomId, view.entrants.find((e) => e.playerId === DEMO_ID).roomId);

  const game = await H.gameSocket(root, "regular");
  assert.deepEqual((await ask(game, "JoinTournament", { playerId: DEMO_ID, tournamentId: starter.tournamentId })).result, { roomId: invitation.roomId });
  assert.deepEqual(await ask(game, "JoinTournament", { playerId: DEMO_ID, tournamentId: hour.tournamentId }), refused(MESSAGES.notRegistered));
  const tables = await ask(root, "TournamentTables", { playerId: DEMO_ID, tournamentId: starter.tournamentId });
  assert.deepEqual(tables.result.map((x) => x.id).sort(), view.tables.map((x) => x.roomId).sort());
  const running = await ask(root, "CheckRunningGame", { playerId: DEMO_ID });
  assert.deepEqual(running.result.map((r) => [r.roomId, r.isTournament, r.tournamentType]), [[invitation.roomId, true, "regular"]]);
  const rooms = await ask(root, "GetRunningGameList", { playerId: DEMO_ID });
  assert.equal(rooms.result[0].namespaceString, "cash_regular_texas");
  assert.equal(rooms.result[0].pokerGameFormat, "tournament");

  // Nobody registered for the Turbo Hour: at its time it moves a day on.
  assert.equal((await ask(root, "RegisterTournament", { playerId: DEMO_ID, tournamentId: hour.tournamentId })).status, "success");
  assert.equal((await ask(root, "UnRegisterTournament", { playerId: DEMO_ID, tournamentId: hour.tournamentId })).status, "success");
  const hourView = await H.tournamentView(server, hour.tournamentId);
  const waitMs = Date.parse(hourView.startsAt) - Date.now() + 5000;
  clock.advance(waitMs);
  const moved = (await H.scheduled(root)).find((x) => x.tournamentId === hour.tournamentId);
  assert.equal(moved.status, "registering");
  assert.notEqual(moved.dateTime, hour.dateTime);
  assert.ok(Date.parse(moved.dateTime.replace(" ", "T") + ":00Z") - Date.parse(hour.dateTime.replace(" ", "T") + ":00Z") >= 23 * 3600 * 1000);
});

test("closing the server gives the buy-ins of unfinished tournaments back to the accounts file", async (t) => {
  const fs = require("fs");
  const os = require("os");
  const path = require("path");
  const { startServer } = require("../test-support/helpers");
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "holdem-tournaments-"));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const file = path.join(dir, "accounts.json");
  const server = await startServer({ accountsFile: file, tournamentOptions: { botFillMs: 60000, strictChecks: true } });
  let closed = false;
  t.after(() => (closed ? undefined : server.close()));
  const root = await H.demo(t, server);
  const list = await H.scheduled(root);
  const starter = list.find((x) => x.name === "Starter Turbo");
  const daily = list.find((x) => x.name === "Daily Deepstack");
  const sng = (await H.sitAndGos(root))[1];
  for (const [event, key, id] of [["RegisterTournament", "tournamentId", starter.tournamentId], ["RegisterTournament", "tournamentId", daily.tournamentId], ["RegisterSngTournament", "roomId", sng.id]])
    assert.equal((await ask(root, event, { playerId: DEMO_ID, [key]: id })).status, "success");
  assert.equal((await server.control("POST", "/tournaments/start", { tournamentId: starter.tournamentId })).status, 200);
  assert.ok((await H.balance(server, DEMO_ID)) < 10000);
  await server.close();
  closed = true;
  const saved = JSON.parse(fs.readFileSync(file, "utf8")).accounts;
  assert.equal(saved.find((a) => a.id === DEMO_ID).chips, 10000, "every buy-in back, running or not");
});
