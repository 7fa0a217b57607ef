"use strict";

// Registration, login, password recovery, profile and reconnection on the
// root namespace, and the control verbs about players, against a real
// in-process server.

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { startServer, connectClient, connected, withTimeout, once, delay, WAIT_MS, capturingLog } = require("../test-support/helpers");
const { DEMO_ACCOUNT } = require("../src/accounts");
const echo = require("../src/echo");
const accounts = require("../src/account-events");
const { failure } = require("../src/envelope");

const DEMO_ID = DEMO_ACCOUNT.id;
const DEVICE = "device-1";

function ask(socket, event, ...args) {
  return withTimeout(socket.emitWithAck(event, ...args), WAIT_MS, `the answer to "${event}"`);
}

async function client(t, server, device = DEVICE) {
  const socket = connectClient(server, "/", { query: { device_id: device } });
  t.after(() => socket.close());
  return connected(socket);
}

function loginPayload(username, password, extra = {}) {
  return { username, password, forceLogin: false, AppId: "", deviceId: DEVICE, fcmId: "", os: "android", appVersion: "1.0.0", ...extra };
}

function registration(extra = {}) {
  return { name: "Ann Lee", username: "ann", password: "s3cret-pw", email: "ann@example.org", phone: "0123456789", device_id: DEVICE, os: "android", appVersion: "1.0.0", ...extra };
}

const login = (socket, username = "demo", password = "demo123", extra) => ask(socket, "LoginPlayer", loginPayload(username, password, extra));

const refused = (message, statusCode) => ({ status: "failed", message, statusCode });

async function waitFor(what, predicate, ms = WAIT_MS) {
  const deadline = Date.now() + ms;
  for (;;) {
    if (await predicate()) return;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await delay(20);
  }
}

// The record the client decodes the login answer into, with each field's JSON type.
const LOGIN_FIELDS = {
  storeUrl: "string", username: "string", email: "string", firstname: "string", lastname: "string", mobile: "string",
  gender: "string", chips: "number", status: "string", activationCode: "string", createdAt: "string", updatedAt: "string",
  id: "string", playerId: "string", socketId: "string", token: "string", profilePic: "integer",
  winningCount: "integer", winningToken: "integer", winningTotal: "integer", loseTotal: "integer",
  winningTournament: "integer", totalTournament: "integer", winningSpecial: "integer", totalSpecial: "integer",
  isCash: "boolean", isMultipleTableAllowed: "boolean",
};

function assertTypes(record, fields) {
  assert.deepEqual(Object.keys(record).sort(), Object.keys(fields).sort());
  for (const [field, type] of Object.entries(fields)) {
    if (type === "integer") assert.ok(Number.isInteger(record[field]), `${field} is a whole number`);
    else assert.equal(typeof record[field], type, field);
  }
}

test("accounts on the root namespace", async (t) => {
  const log = capturingLog();
  const server = await startServer({ log, sessionGraceMs: 30000 });
  t.after(() => server.close());
  const passwords = ["demo123", "s3cret-pw", "wrong-pass", "another-pw"];

  await t.test("registration succeeds without logging in", async (t2) => {
    const socket = await client(t2, server);
    assert.deepEqual(await ask(socket, "RegisterPlayer", registration()), { status: "success", message: "Registration successful.", statusCode: "200" });
    const listed = (await server.control("GET", "/accounts")).body.accounts.find((a) => a.username === "ann");
    assert.deepEqual(Object.keys(listed).sort(), ["chips", "loggedIn", "playerId", "username"]);
    assert.equal(listed.loggedIn, false);
    assert.deepEqual(await ask(socket, "Playerprofile", { playerId: listed.playerId }), refused("Please log in first.", "401"));
    const answer = await login(socket, "ann", "s3cret-pw");
    assert.equal(answer.status, "success");
    assert.equal(answer.result.playerId, listed.playerId);
    assert.equal(answer.result.firstname, "Ann");
    assert.equal(answer.result.lastname, "Lee");
  });

  await t.test("taken user names and e-mail addresses are refused, whatever their case", async (t2) => {
    const socket = await client(t2, server);
    assert.deepEqual(await ask(socket, "RegisterPlayer", registration({ username: "ANN", email: "new@example.org" })), refused("Username is already taken.", "409"));
    assert.deepEqual(await ask(socket, "RegisterPlayer", registration({ username: "ann2", email: "Ann@Example.ORG" })), refused("Email is already registered.", "409"));
  });

  const badRegistrations = [
    ["no name", registration({ name: undefined }), "Name is empty."],
    ["blank name", registration({ name: "   " }), "Name is empty."],
    ["name not a text", registration({ name: 5 }), '"name" must be a text.'],
    ["name too long", registration({ name: "x".repeat(65) }), '"name" is too long (at most 64 characters).'],
    ["control character in the name", registration({ name: "a\u0007b" }), "Name contains invalid characters."],
    ["empty user name", registration({ username: "" }), "Username is empty."],
    ["user name too short", registration({ username: "ab" }), "Username must be 3 to 32 letters, digits, dots, hyphens or underscores."],
    ["user name with a blank", registration({ username: "an n" }), "Username must be 3 to 32 letters, digits, dots, hyphens or underscores."],
    ["no phone", registration({ phone: "" }), "Mobile is empty."],
    ["short phone", registration({ phone: "123456789" }), "Mobile is invalid."],
    ["phone with letters", registration({ phone: "12345abcde" }), "Mobile is invalid."],
    ["empty e-mail", registration({ email: "" }), "Email is invalid."],
    ["e-mail with a four-letter ending", registration({ email: "a@b.comm" }), "Email is invalid."],
    ["e-mail not a text", registration({ email: ["a@b.com"] }), '"email" must be a text.'],
    ["empty password", registration({ password: "" }), "Password is empty."],
    ["short password", registration({ password: "12345" }), "Password must be at least 6 characters."],
    ["long password", registration({ password: "x".repeat(129) }), "Password is too long (at most 128 characters)."],
    ["password not a text", registration({ password: 123456 }), '"password" must be a text.'],
    ["device id not a text", registration({ username: "carl", email: "carl@example.org", device_id: 7 }), '"device_id" must be a text.'],
    ["null payload", null, "Invalid request."],
    ["array payload", [registration()], "Invalid request."],
    ["number payload", 42, "Invalid request."],
    ["text payload", "hello", "Invalid request."],
  ];
  await t.test("bad registrations are refused with a message", async (t2) => {
    const socket = await client(t2, server);
    for (const [name, payload, message] of badRegistrations) {
      assert.deepEqual(await ask(socket, "RegisterPlayer", payload), refused(message, "400"), name);
    }
    assert.deepEqual(await ask(socket, "RegisterPlayer"), refused("Invalid request.", "400"), "no argument at all");
    assert.ok(!(await server.control("GET", "/accounts")).body.accounts.some((a) => a.username === "carl"));
  });

  await t.test("a registration sent as JSON text is understood", async (t2) => {
    const socket = await client(t2, server);
    const answer = await ask(socket, "RegisterPlayer", JSON.stringify(registration({ username: "dora", email: "dora@example.org", password: "another-pw" })));
    assert.equal(answer.status, "success");
  });

  await t.test("requests without an acknowledgement do not break the connection", async (t2) => {
    const socket = await client(t2, server);
    for (const event of ["RegisterPlayer", "LoginPlayer", "playerForgotPassword", "Playerprofile", "ReconnectPlayer"]) {
      socket.emit(event, { username: 5 });
      socket.emit(event);
    }
    assert.deepEqual(await ask(socket, "echo", "still here"), "still here");
  });

  await t.test("login answers the whole login record with the client's types", async (t2) => {
    const socket = await client(t2, server);
    const answer = await login(socket, "DEMO", "demo123");
    assert.equal(answer.status, "success");
    assert.equal(answer.message, "Login successful.");
    assert.equal(answer.statusCode, "200");
    assertTypes(answer.result, LOGIN_FIELDS);
    const r = answer.result;
    assert.equal(r.playerId, DEMO_ID);
    assert.equal(r.id, DEMO_ID);
    assert.equal(r.username, "demo");
    assert.equal(r.chips, 10000);
    assert.equal(r.profilePic, 0);
    assert.equal(r.isCash, true);
    assert.equal(r.isMultipleTableAllowed, true);
    assert.equal(r.socketId, socket.id);
    assert.equal(r.token, "", "no secret in the answer");
    // The same connection may log in again.
    assert.equal((await login(socket)).status, "success");
  });

  await t.test("unknown user and wrong password get one neutral refusal", async (t2) => {
    const socket = await client(t2, server);
    const wrongPassword = await login(socket, "demo", "wrong-pass");
    const unknownUser = await login(socket, "nobody", "wrong-pass");
    assert.deepEqual(wrongPassword, refused("Invalid username or password.", "401"));
    assert.deepEqual(unknownUser, wrongPassword);
  });

  const badLogins = [
    ["no user name", { password: "demo123" }, "Username is empty."],
    ["user name not a text", { username: 5, password: "demo123" }, '"username" must be a text.'],
    ["no password", { username: "demo" }, "Password is empty."],
    ["forceLogin not a boolean", loginPayload("demo", "demo123", { forceLogin: "yes" }), '"forceLogin" must be true or false.'],
    ["app version not a text", loginPayload("demo", "demo123", { appVersion: 1 }), '"appVersion" must be a text.'],
    ["null payload", null, "Invalid request."],
  ];
  await t.test("bad logins are refused with a message", async (t2) => {
    const socket = await client(t2, server);
    for (const [name, payload, message] of badLogins) {
      assert.deepEqual(await ask(socket, "LoginPlayer", payload), refused(message, "400"), name);
    }
  });

  await t.test("an app below the minimum version is told to update", async (t2) => {
    const socket = await client(t2, server);
    const set = await server.control("POST", "/set-min-app-version", { version: "2.0.0" });
    assert.deepEqual(set.body, { ok: true, minAppVersion: "2.0.0" });
    t2.after(() => server.control("POST", "/set-min-app-version", { version: "0.0.0" }));
    for (const version of ["1.9.9", "", "x"]) {
      const answer = await login(socket, "demo", "demo123", { appVersion: version });
      assert.deepEqual(Object.keys(answer), ["status", "result", "message", "statusCode"]);
      assert.equal(answer.status, "failed");
      assert.equal(answer.message, "updateApp");
      assert.deepEqual(Object.keys(answer.result), ["storeUrl"]);
      assert.match(answer.result.storeUrl, /^https?:\/\/\S+$/);
    }
    assert.equal((await login(socket, "demo", "demo123", { appVersion: "2.0.0" })).status, "success");
    const bad = await server.control("POST", "/set-min-app-version", { version: "2.0" });
    assert.equal(bad.status, 400);
  });

  await t.test("a second login is refused with alreadyLogin, then forceLogin logs the first out", async (t2) => {
    const first = await client(t2, server);
    const second = await client(t2, server);
    assert.equal((await login(first)).status, "success");

    assert.deepEqual(await login(second), refused("alreadyLogin", "409"));
    assert.equal((await ask(first, "Playerprofile", { playerId: DEMO_ID })).status, "success", "the first login stays");

    const forced = once(first, "forceLogOut", "forceLogOut on the first socket");
    const answer = await login(second, "demo", "demo123", { forceLogin: true });
    assert.equal(answer.status, "success");
    const [notice] = await forced;
    assert.equal(notice.playerId, DEMO_ID);
    assert.equal(typeof notice.message, "string");
    assert.ok(notice.message.length > 0);
    assert.ok(first.connected, "the connection stays open");
    assert.deepEqual(await ask(first, "Playerprofile", { playerId: DEMO_ID }), refused("Please log in first.", "401"));
    assert.equal((await ask(second, "Playerprofile", { playerId: DEMO_ID })).status, "success");
  });

  await t.test("password recovery answers the same whether or not the address exists", async (t2) => {
    const socket = await client(t2, server);
    const known = await ask(socket, "playerForgotPassword", { email: DEMO_ACCOUNT.email });
    const unknown = await ask(socket, "playerForgotPassword", { email: "nobody@example.org" });
    assert.equal(known.status, "success");
    assert.ok(known.message.length > 0);
    assert.deepEqual(unknown, known);
    assert.deepEqual(await ask(socket, "playerForgotPassword", { email: "not-an-address" }), refused("Email is invalid.", "400"));
    assert.deepEqual(await ask(socket, "playerForgotPassword", { email: 3 }), refused('"email" must be a text.', "400"));
    assert.deepEqual(await ask(socket, "playerForgotPassword", null), refused("Invalid request.", "400"));
  });

  await t.test("the profile is answered for the caller's own player only", async (t2) => {
    const socket = await client(t2, server);
    assert.deepEqual(await ask(socket, "Playerprofile", { playerId: DEMO_ID }), refused("Please log in first.", "401"));
    await login(socket, "demo", "demo123", { forceLogin: true });
    assert.deepEqual(await ask(socket, "Playerprofile", { playerId: DEMO_ID }), {
      status: "success",
      result: { playerId: DEMO_ID, email: "demo@example.com", username: "demo", avatar: 0, chips: 10000 },
      message: "Profile",
      statusCode: "200",
    });
    const ann = (await server.control("GET", "/accounts")).body.accounts.find((a) => a.username === "ann");
    assert.deepEqual(await ask(socket, "Playerprofile", { playerId: ann.playerId }), refused("You can only view your own profile.", "403"));
    assert.deepEqual(await ask(socket, "Playerprofile", { playerId: 1 }), refused('"playerId" must be a text.', "400"));
    assert.deepEqual(await ask(socket, "Playerprofile", {}), refused("Please log in first.", "400"));
  });

  await t.test("ReconnectPlayer re-attaches a session to a new connection of the same device", async (t2) => {
    const first = await client(t2, server);
    await login(first, "demo", "demo123", { forceLogin: true });
    assert.deepEqual(await ask(first, "ReconnectPlayer", { playerId: DEMO_ID }), { status: "success", message: "Player reconnected.", statusCode: "200" }, "same socket");
    const meanwhile = await client(t2, server);
    assert.deepEqual(await ask(meanwhile, "ReconnectPlayer", { playerId: DEMO_ID }), refused("forceLogout", "401"), "not while the first connection is up");

    const firstId = first.id;
    first.close();
    await waitFor("the server to see the disconnect", () => !server.app.io.of("/").sockets.has(firstId));
    const listed = (await server.control("GET", "/accounts")).body.accounts.find((a) => a.playerId === DEMO_ID);
    assert.equal(listed.loggedIn, true, "the session outlives its socket for the grace time");

    const elsewhere = await client(t2, server, "device-2");
    assert.deepEqual(await ask(elsewhere, "ReconnectPlayer", { playerId: DEMO_ID }), refused("forceLogout", "401"), "another device cannot take the session");

    const again = await client(t2, server);
    assert.deepEqual(await ask(again, "ReconnectPlayer", { playerId: DEMO_ID }), { status: "success", message: "Player reconnected.", statusCode: "200" });
    assert.equal((await ask(again, "Playerprofile", { playerId: DEMO_ID })).status, "success");
  });

  await t.test("ReconnectPlayer without a session answers forceLogout", async (t2) => {
    const socket = await client(t2, server);
    const ann = (await server.control("GET", "/accounts")).body.accounts.find((a) => a.username === "dora");
    for (const payload of [{ playerId: ann.playerId }, { playerId: "" }, { playerId: 5 }, {}, null, "text"]) {
      assert.deepEqual(await ask(socket, "ReconnectPlayer", payload), refused("forceLogout", "401"), JSON.stringify(payload));
    }
  });

  await t.test("push-to-player reaches the player's socket", async (t2) => {
    const socket = await client(t2, server);
    await login(socket, "demo", "demo123", { forceLogin: true });
    const pushed = once(socket, "maintenanceServer", "the pushed event");
    const answer = await server.control("POST", "/push-to-player", { playerId: DEMO_ID, event: "maintenanceServer", args: [{ message: "Back soon" }] });
    assert.deepEqual(answer.body, { ok: true, sent: 1, socket: socket.id });
    assert.deepEqual(await pushed, [{ message: "Back soon" }]);

    // The player's socket on another namespace of the same connection.
    const echoSocket = socket.io.socket("/echo");
    t2.after(() => echoSocket.disconnect());
    await connected(echoSocket);
    const onEcho = once(echoSocket, "tableEvent", "the pushed table event");
    const toEcho = await server.control("POST", "/push-to-player", { playerId: DEMO_ID, namespace: "/echo", event: "tableEvent", args: [1, 2] });
    assert.equal(toEcho.body.socket, echoSocket.id);
    assert.deepEqual(await onEcho, [1, 2]);

    const errors = [
      [{ playerId: "nobody", event: "x" }, 404, /not logged in/],
      [{ playerId: DEMO_ID }, 400, /"event" is required/],
      [{ playerId: DEMO_ID, event: "disconnect" }, 400, /reserved/],
      [{ playerId: DEMO_ID, event: "x", args: {} }, 400, /"args" must be an array/],
      [{ playerId: DEMO_ID, event: "x", namespace: "/chat" }, 404, /has not joined \/chat/],
      [{ playerId: DEMO_ID, event: "x", namespace: "/nowhere" }, 404, /unknown namespace/],
      [{ event: "x" }, 400, /"playerId" is required/],
    ];
    for (const [body, status, error] of errors) {
      const refusedPush = await server.control("POST", "/push-to-player", body);
      assert.equal(refusedPush.status, status, JSON.stringify(body));
      assert.match(refusedPush.body.error, error);
    }
  });

  await t.test("no password, hash or salt in the logs or in /accounts", async () => {
    const store = server.app.modules.services.get("accounts");
    const secrets = [...passwords];
    for (const account of store.byId.values()) secrets.push(account.password.hash, account.password.salt);
    const listing = (await server.control("GET", "/accounts")).raw;
    for (const secret of secrets) {
      assert.ok(!log.text().includes(secret), "not in the log");
      assert.ok(!listing.includes(secret), "not in /accounts");
    }
    assert.ok(!/password|hash|salt/i.test(listing));
    assert.match(log.text(), /logged in/, "the log did record the activity");
  });
});

test("sessions end after the grace time", async (t) => {
  const server = await startServer({ sessionGraceMs: 150 });
  t.after(() => server.close());
  const first = await client(t, server);
  await login(first);
  first.close();
  const loggedIn = async () => (await server.control("GET", "/accounts")).body.accounts.find((a) => a.playerId === DEMO_ID).loggedIn;
  await waitFor("the session to end", async () => !(await loggedIn()));
  const later = await client(t, server);
  assert.deepEqual(await ask(later, "ReconnectPlayer", { playerId: DEMO_ID }), refused("forceLogout", "401"));
  assert.equal((await login(later)).status, "success", "a fresh login works and is not refused as alreadyLogin");
});

test("later modules decide the reconnect answer", async (t) => {
  const games = {
    name: "games",
    setup(context) {
      context.services.get("sessions").addReconnectCheck(() => failure("No Running Game Found!", "404"));
    },
  };
  const server = await startServer({ modules: [echo, accounts, games] });
  t.after(() => server.close());
  const socket = await client(t, server);
  await login(socket);
  assert.deepEqual(await ask(socket, "ReconnectPlayer", { playerId: DEMO_ID }), refused("No Running Game Found!", "404"));
});

test("accounts survive a restart through the accounts file", async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "holdem-login-"));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const file = path.join(dir, "accounts.json");

  const first = await startServer({ accountsFile: file });
  const a = await connected(connectClient(first, "/"));
  assert.equal((await ask(a, "RegisterPlayer", registration())).status, "success");
  a.close();
  await first.close();
  assert.ok(!fs.readFileSync(file, "utf8").includes("s3cret-pw"));

  const second = await startServer({ accountsFile: file });
  t.after(() => second.close());
  const b = await client(t, second);
  const answer = await login(b, "ann", "s3cret-pw");
  assert.equal(answer.status, "success");
  assert.equal(answer.result.email, "ann@example.org");

  fs.writeFileSync(file, "garbage");
  const log = capturingLog();
  const third = await startServer({ accountsFile: file, log });
  t.after(() => third.close());
  assert.match(log.text(), /not valid JSON; moved to/);
  const c = await client(t, third);
  assert.equal((await login(c)).status, "success", "the demo account is there after a corrupt file");
  assert.deepEqual(await login(c, "ann", "s3cret-pw"), refused("Invalid username or password.", "401"));
});

test("logging in as another player on the same connection ends the first session", async (t) => {
  const server = await startServer();
  t.after(() => server.close());
  const socket = await client(t, server);
  assert.equal((await ask(socket, "RegisterPlayer", registration())).status, "success");
  await login(socket);
  const ann = await login(socket, "ann", "s3cret-pw");
  assert.equal(ann.status, "success");
  const listed = Object.fromEntries((await server.control("GET", "/accounts")).body.accounts.map((a) => [a.username, a.loggedIn]));
  assert.deepEqual(listed, { demo: false, cashdemo: false, coindemo: false, ann: true });
  assert.deepEqual(await ask(socket, "Playerprofile", { playerId: DEMO_ID }), refused("You can only view your own profile.", "403"));
  assert.deepEqual(await ask(socket, "ReconnectPlayer", { playerId: DEMO_ID }), refused("forceLogout", "401"));
});
