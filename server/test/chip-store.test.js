"use strict";

// The chip store against a running server: the sandbox store's catalogue and
// receipts, the packages on sale, and the verification that credits a
// package once per transaction and never for a receipt it cannot verify or
// that another player bought.

const test = require("node:test");
const assert = require("node:assert/strict");
const http = require("http");
const { startServer, connectClient, connected, withTimeout, WAIT_MS, capturingLog } = require("../test-support/helpers");
const { PACKAGES, STORE_PRODUCTS, MESSAGES, signer } = require("../src/chip-store");
const { parseArgs, DEFAULTS } = require("../src/options");

function ask(socket, event, ...args) {
  return withTimeout(socket.emitWithAck(event, ...args), WAIT_MS, `the answer to "${event}"`);
}

async function loggedIn(t, server, username, password) {
  const socket = connectClient(server, "/", { query: { device_id: "dev" } });
  t.after(() => socket.close());
  await connected(socket);
  const answer = await ask(socket, "LoginPlayer", { username, password, forceLogin: true, AppId: "", deviceId: "dev", fcmId: "", os: "android", appVersion: "1.0.0" });
  assert.equal(answer.status, "success", answer.message);
  return { socket, id: answer.result.playerId };
}

function httpJson(url, method = "GET", body) {
  const text = body === undefined ? "" : typeof body === "string" ? body : JSON.stringify(body);
  return withTimeout(
    new Promise((resolve, reject) => {
      const req = http.request(url, { method, headers: { "Content-Type": "application/json", "Content-Length": Buffer.byteLength(text) } }, (res) => {
        const chunks = [];
        res.on("data", (c) => chunks.push(c));
        res.on("end", () => {
          const raw = Buffer.concat(chunks).toString("utf8");
          let json = null;
          try {
            json = JSON.parse(raw);
          } catch {}
          resolve({ status: res.statusCode, json, raw });
        });
      });
      req.on("error", reject);
      req.end(text);
    }),
    WAIT_MS,
    `${method} ${url}`
  );
}

const buy = (server, productId, account) => httpJson(`${server.url}/store/purchase`, "POST", { productId, account });

function verification(user, sale, extra = {}) {
  return { availableToPurchase: true, receipt: sale.receipt, transactionID: sale.transactionId, isoCurrencyCode: "USD", localizedDescription: "", localizedPrice: 0.99, localizedPriceString: "$0.99", localizedTitle: "", playerId: user.id, price: 99, chips: 5000, ...extra };
}

const balance = async (user) => (await ask(user.socket, "Playerprofile", { playerId: user.id })).result.chips;

test("the packages on sale and the sandbox store's catalogue", async (t) => {
  const server = await startServer();
  t.after(() => server.close());
  const coin = await loggedIn(t, server, "coindemo", "coin123");
  const list = await ask(coin.socket, "AvailableInAppPurchase", { playerId: coin.id });
  assert.equal(list.status, "success");
  assert.deepEqual(list.result.map((p) => [p.in_app_purchase_id, p.price, p.chips]), PACKAGES.map((p) => [p.in_app_purchase_id, p.price, p.chips]));
  assert.equal((await ask(coin.socket, "AvailableInAppPurchase", { playerId: "000000000000000000000001" })).status, "failed");

  const catalogue = await httpJson(`${server.url}/store/products`);
  assert.equal(catalogue.status, 200);
  assert.deepEqual(catalogue.json.products.map((p) => p.id), STORE_PRODUCTS.map((p) => p.id));
  // One package is on sale that the store does not list.
  assert.ok(PACKAGES.some((p) => !STORE_PRODUCTS.some((s) => s.id === p.in_app_purchase_id)));
  for (const [body, status] of [[{ productId: "holdem.chips.vault", account: coin.id }, 404], [{ productId: "holdem.chips.small" }, 400], ["not json", 400]])
    assert.equal((await httpJson(`${server.url}/store/purchase`, "POST", body)).status, status, JSON.stringify(body));
});

test("a purchase is credited once per transaction, and a replay answers the balance", async (t) => {
  const log = capturingLog();
  const server = await startServer({ log, storeReceiptKey: "a-test-key-of-this-server" });
  t.after(() => server.close());
  const coin = await loggedIn(t, server, "coindemo", "coin123");
  const before = await balance(coin);
  const sale = await buy(server, "holdem.chips.small", coin.id);
  assert.equal(sale.status, 200);

  const first = await ask(coin.socket, "VerifyInApp", verification(coin, sale.json));
  assert.deepEqual([first.status, first.message, first.result], ["success", MESSAGES.credited, { totalChips: before + 5000 }]);
  const again = await ask(coin.socket, "VerifyInApp", verification(coin, sale.json));
  assert.deepEqual([again.status, again.message, again.result], ["success", MESSAGES.alreadyCredited, { totalChips: before + 5000 }]);
  assert.equal(await balance(coin), before + 5000);

  // What the request claims does not change what the package credits.
  const second = await buy(server, "holdem.chips.medium", coin.id);
  const claimed = await ask(coin.socket, "VerifyInApp", verification(coin, second.json, { chips: 9999999, price: 1 }));
  assert.deepEqual(claimed.result, { totalChips: before + 35000 });

  const history = await ask(coin.socket, "purchaseHistory", { playerId: coin.id });
  assert.deepEqual(history.result.map((r) => [r.coins, r.amount]), [[5000, 0.99], [30000, 4.99]]);
  // Neither the receipt nor the key reaches the log.
  assert.ok(!log.text().includes(sale.json.receipt.split(".")[2]));
  assert.ok(!log.text().includes("a-test-key-of-this-server"));
  assert.match(log.text(), new RegExp(`store purchase ${sale.json.transactionId} of holdem.chips.small credited`));
});

test("receipts that do not verify, or belong to someone else, credit nothing", async (t) => {
  const server = await startServer();
  t.after(() => server.close());
  const coin = await loggedIn(t, server, "coindemo", "coin123");
  const cash = await loggedIn(t, server, "cashdemo", "cash123");
  const before = await balance(coin);
  const sale = (await buy(server, "holdem.chips.large", coin.id)).json;
  const [tag, payload, signature] = sale.receipt.split(".");
  const claim = JSON.parse(Buffer.from(payload, "base64url").toString("utf8"));
  const altered = Buffer.from(JSON.stringify({ ...claim, productId: "holdem.chips.vault" })).toString("base64url");
  const forged = signer("not-the-server-key").sign({ ...claim, transactionId: "DEV-FORGED" });
  const otherPlayers = (await buy(server, "holdem.chips.large", "000000000000000000000009")).json;

  const refusals = [
    ["altered payload", { receipt: `${tag}.${altered}.${signature}` }, MESSAGES.badReceipt],
    ["another key", { receipt: forged, transactionID: "DEV-FORGED" }, MESSAGES.badReceipt],
    ["another transaction id", { transactionID: "DEV-0000000000000000" }, MESSAGES.badReceipt],
    ["truncated", { receipt: sale.receipt.slice(0, -4) }, MESSAGES.badReceipt],
    ["not a receipt", { receipt: "hello" }, MESSAGES.badReceipt],
    ["empty", { receipt: "" }, MESSAGES.badReceipt],
    ["not a text", { receipt: 42 }, '"receipt" must be a text.'],
    ["bought for another player", { receipt: otherPlayers.receipt, transactionID: otherPlayers.transactionId }, MESSAGES.notYours],
    ["for another player's id", { playerId: "000000000000000000000002" }, MESSAGES.notYou],
  ];
  for (const [what, extra, message] of refusals) {
    const answer = await ask(coin.socket, "VerifyInApp", verification(coin, sale, extra));
    assert.deepEqual([answer.status, answer.message, answer.result], ["failed", message, undefined], what);
  }
  const cashAnswer = await ask(cash.socket, "VerifyInApp", verification(cash, (await buy(server, "holdem.chips.small", cash.id)).json));
  assert.deepEqual([cashAnswer.status, cashAnswer.message], ["failed", MESSAGES.coinOnly]);
  assert.equal(await balance(coin), before);
  // The untouched receipt still verifies afterwards.
  assert.equal((await ask(coin.socket, "VerifyInApp", verification(coin, sale))).result.totalChips, before + 75000);
});

test("the receipt key is a setting with a development default", () => {
  assert.equal(parseArgs([]).storeReceiptKey, DEFAULTS.storeReceiptKey);
  assert.equal(parseArgs(["--store-receipt-key", "k3y-of-mine"]).storeReceiptKey, "k3y-of-mine");
  assert.throws(() => parseArgs(["--store-receipt-key", "short"]), /8-256/);
  const a = signer("key-one-12345").sign({ productId: "p", transactionId: "t", account: "a" });
  assert.equal(signer("key-two-12345").verify(a), null);
  assert.equal(signer("key-one-12345").verify(a).transactionId, "t");
});
