"use strict";

// Profile changes and the cashier against a running server: avatar, password
// and user-name changes, deposits through the served payment page,
// withdrawals, chip transfers and the purchase history, with the refusals
// that leave every balance as it was.

const test = require("node:test");
const assert = require("node:assert/strict");
const http = require("http");
const { startServer, connectClient, connected, withTimeout, once, WAIT_MS, capturingLog } = require("../test-support/helpers");

function ask(socket, event, ...args) {
  return withTimeout(socket.emitWithAck(event, ...args), WAIT_MS, `the answer to "${event}"`);
}

async function client(t, server) {
  const socket = connectClient(server, "/", { query: { device_id: "dev" } });
  t.after(() => socket.close());
  return connected(socket);
}

async function loggedIn(t, server, username, password) {
  const socket = await client(t, server);
  const answer = await ask(socket, "LoginPlayer", { username, password, forceLogin: true, AppId: "", deviceId: "dev", fcmId: "", os: "android", appVersion: "1.0.0" });
  assert.equal(answer.status, "success", answer.message);
  return { socket, id: answer.result.playerId };
}

const profile = async (user) => (await ask(user.socket, "Playerprofile", { playerId: user.id })).result;

function httpRequest(url, method = "GET", body = "") {
  return withTimeout(
    new Promise((resolve, reject) => {
      const req = http.request(url, { method, headers: { "Content-Type": "application/x-www-form-urlencoded", "Content-Length": Buffer.byteLength(body) } }, (res) => {
        const chunks = [];
        res.on("data", (c) => chunks.push(c));
        res.on("end", () => resolve({ status: res.statusCode, text: Buffer.concat(chunks).toString("utf8") }));
      });
      req.on("error", reject);
      req.end(body);
    }),
    WAIT_MS,
    `${method} ${url}`
  );
}

const deposit = (id, amount, extra = {}) => ({ playerId: id, amount, firstname: "Cash", lastname: "Demo", email: "cash@example.com", phone: "+5550100101", os: "android", ...extra });

test("profile changes act on the own account and take effect at the next login", async (t) => {
  const log = capturingLog();
  const server = await startServer({ log });
  t.after(() => server.close());
  const demo = await loggedIn(t, server, "demo", "demo123");

  assert.equal((await ask(demo.socket, "playerProfilePic", { playerId: demo.id, profilePic: 7 })).status, "success");
  assert.equal((await profile(demo)).avatar, 7);
  for (const bad of [12, -1, 2.5, "3", null]) {
    const answer = await ask(demo.socket, "playerProfilePic", { playerId: demo.id, profilePic: bad });
    assert.equal(answer.status, "failed", JSON.stringify(bad));
  }
  assert.equal((await profile(demo)).avatar, 7);

  const change = (extra) => ask(demo.socket, "playerChangePassword", { playerId: demo.id, newPassword: "newpass1", verifyNewPassword: "newpass1", oldPassword: "demo123", ...extra });
  const refusals = [
    [{ oldPassword: "wrong99" }, "Current password is incorrect."],
    [{ verifyNewPassword: "newpass2" }, "New password and confirm password do not match."],
    [{ newPassword: "short", verifyNewPassword: "short" }, "Password must be at least 6 characters."],
    [{ playerId: "000000000000000000000002" }, "You can only change your own account."],
  ];
  for (const [extra, message] of refusals) {
    const answer = await change(extra);
    assert.equal(answer.status, "failed");
    assert.equal(answer.message, message);
  }
  assert.equal((await change({})).status, "success");

  assert.equal((await ask(demo.socket, "ChangeUsername", { playerId: demo.id, newUsername: "cashdemo" })).message, "Username is already taken.");
  assert.equal((await ask(demo.socket, "ChangeUsername", { playerId: demo.id, newUsername: "a b" })).status, "failed");
  assert.equal((await ask(demo.socket, "ChangeUsername", { playerId: demo.id, newUsername: "Renamed" })).status, "success");
  assert.equal((await profile(demo)).username, "renamed");

  const other = await client(t, server);
  const attempt = (username, password) => ask(other, "LoginPlayer", { username, password, forceLogin: true, AppId: "", deviceId: "dev", fcmId: "", os: "android", appVersion: "1.0.0" });
  assert.equal((await attempt("demo", "newpass1")).status, "failed", "the old name is free again");
  assert.equal((await attempt("renamed", "demo123")).status, "failed", "the old password no longer works");
  const again = await attempt("renamed", "newpass1");
  assert.equal(again.status, "success");
  assert.equal(again.result.profilePic, 7);
  assert.ok(!log.text().includes("newpass1") && !log.text().includes("demo123"), "no password is logged");
});

test("a deposit is paid on the served page, credited once and listed in the history", async (t) => {
  const server = await startServer();
  t.after(() => server.close());
  const cash = await loggedIn(t, server, "cashdemo", "cash123");
  const before = (await profile(cash)).chips;

  for (const [extra, message] of [
    [{ amount: "0" }, "Amount must be a whole number greater than 0."],
    [{ amount: "-5" }, "Amount must be a whole number greater than 0."],
    [{ amount: "2.5" }, "Amount must be a whole number greater than 0."],
    [{ amount: "1000001" }, "Amount must be at most 1000000."],
    [{ phone: "12345" }, "Mobile is invalid."],
    [{ email: "a@b.c" }, "Email is invalid."],
    [{ playerId: "000000000000000000000001" }, "You can only change your own account."],
  ]) {
    const answer = await ask(cash.socket, "CreateTransaction", deposit(cash.id, "50", extra));
    assert.deepEqual([answer.status, answer.message], ["failed", message]);
  }

  const pushed = once(cash.socket, "transactionResponse");
  const answer = await ask(cash.socket, "CreateTransaction", deposit(cash.id, "50"));
  assert.equal(answer.status, "success");
  const [push] = await pushed;
  assert.equal(push.playerId, cash.id);
  assert.match(push.url, new RegExp(`^http://127\\.0\\.0\\.1:${server.app.port}/pay/[0-9a-f]{48}$`));

  const form = await httpRequest(push.url);
  assert.equal(form.status, 200);
  assert.match(form.text, /<form method="post"[^>]*>.*Pay<\/button>/s);
  assert.equal((await profile(cash)).chips, before, "nothing is credited before the payment");
  const paid = await httpRequest(push.url, "POST", "pay=1");
  assert.equal(paid.status, 200);
  assert.equal((await profile(cash)).chips, before + 50);
  assert.equal((await httpRequest(push.url, "POST", "pay=1")).status, 404, "a page pays once");
  assert.equal((await profile(cash)).chips, before + 50);
  assert.equal((await httpRequest(`${server.url}/pay/${"0".repeat(48)}`)).status, 404);

  const history = await ask(cash.socket, "purchaseHistory", { playerId: cash.id });
  assert.equal(history.status, "success");
  assert.equal(history.result.length, 1);
  assert.deepEqual({ ...history.result[0], orderId: "", date: "" }, { orderId: "", date: "", type: "deposit", amount: 50 });
});

test("a withdrawal within the balance is held and listed as a withdrawal", async (t) => {
  const server = await startServer();
  t.after(() => server.close());
  const cash = await loggedIn(t, server, "cashdemo", "cash123");
  const before = (await profile(cash)).chips;
  for (const amount of ["0", "", "abc", String(before + 1)])
    assert.equal((await ask(cash.socket, "CreateWithdrawal", { playerId: cash.id, amount })).status, "failed", amount);
  assert.equal((await profile(cash)).chips, before);
  assert.equal((await ask(cash.socket, "CreateWithdrawal", { playerId: cash.id, amount: "100" })).status, "success");
  assert.equal((await profile(cash)).chips, before - 100);
  const history = await ask(cash.socket, "purchaseHistory", { playerId: cash.id });
  assert.deepEqual(history.result.map((r) => [r.type, r.amount]), [["withdraw", 100]]);

  const coin = await loggedIn(t, server, "coindemo", "coin123");
  assert.equal((await ask(coin.socket, "CreateWithdrawal", { playerId: coin.id, amount: "100" })).message, "The cashier is for cash accounts only.");
  const coinHistory = await ask(coin.socket, "purchaseHistory", { playerId: coin.id });
  assert.deepEqual([coinHistory.status, coinHistory.result], ["success", []]);
});

test("a chip transfer moves the amount between two accounts or nothing at all", async (t) => {
  const log = capturingLog();
  const server = await startServer({ log });
  t.after(() => server.close());
  const demo = await loggedIn(t, server, "demo", "demo123");
  const cash = await loggedIn(t, server, "cashdemo", "cash123");
  const balances = async () => [(await profile(demo)).chips, (await profile(cash)).chips];
  const [demoBefore, cashBefore] = await balances();
  const transfer = (extra) => ask(demo.socket, "TransferChips", { playerId: demo.id, password: "demo123", receiver: "cashdemo", chips: 10, ...extra });

  const refusals = [
    [{ password: "wrong-pw" }, "Password is incorrect."],
    [{ receiver: "nobody" }, "Receiver not found."],
    [{ receiver: "DEMO" }, "You can not transfer chips to yourself."],
    [{ receiver: "coindemo" }, "Chips can only be transferred to a cash account."],
    [{ chips: 0 }, "Chips amount should greater than 0"],
    [{ chips: -5 }, "Chips amount should greater than 0"],
    [{ chips: "10" }, "Chips amount should greater than 0"],
    [{ chips: 1.005 }, "Chips amount can have at most two decimals."],
    [{ chips: 1e12 }, "Chips amount is too large."],
    [{ chips: demoBefore + 1 }, "Not enough chips."],
    [{ playerId: cash.id }, "You can only change your own account."],
  ];
  for (const [extra, message] of refusals) {
    const answer = await transfer(extra);
    assert.deepEqual([answer.status, answer.message], ["failed", message], JSON.stringify(extra));
  }
  assert.deepEqual(await balances(), [demoBefore, cashBefore], "no refusal changes a balance");

  assert.equal((await transfer({ chips: 12.34 })).status, "success");
  const [demoAfter, cashAfter] = await balances();
  assert.equal(demoAfter, Math.round((demoBefore - 12.34) * 100) / 100);
  assert.equal(cashAfter, Math.round((cashBefore + 12.34) * 100) / 100);
  assert.equal(Math.round((demoAfter + cashAfter) * 100), Math.round((demoBefore + cashBefore) * 100), "the sum is unchanged");

  // Two transfers of the whole balance at once: one of them is refused.
  const all = demoAfter;
  const answers = await Promise.all([transfer({ chips: all }), transfer({ chips: all })]);
  assert.deepEqual(answers.map((a) => a.status).sort(), ["failed", "success"]);
  const [demoEnd, cashEnd] = await balances();
  assert.equal(demoEnd, 0);
  assert.equal(Math.round((demoEnd + cashEnd) * 100), Math.round((demoBefore + cashBefore) * 100));
  assert.ok(!log.text().includes("demo123") && !log.text().includes("wrong-pw"), "no password is logged");
});

test("cashier requests need a login", async (t) => {
  const server = await startServer();
  t.after(() => server.close());
  const socket = await client(t, server);
  for (const event of ["CreateTransaction", "CreateWithdrawal", "TransferChips", "purchaseHistory", "playerProfilePic", "playerChangePassword", "ChangeUsername"]) {
    const answer = await ask(socket, event, { playerId: "000000000000000000000001", amount: "5", chips: 5 });
    assert.deepEqual([answer.status, answer.message], ["failed", "Please log in first."], event);
    assert.equal((await ask(socket, event)).status, "failed", `${event} without a payload`);
  }
});
