"use strict";

// The chip store of coin accounts. Two roles, as on a phone:
//
//  - the sandbox store the client's development store service talks to, on
//    the game listener: GET  /store/products  (its catalogue with prices) and
//    POST /store/purchase {productId, account} (a signed receipt and a new
//    transaction id; nothing is charged, it is a sandbox);
//  - the game server's side on the root namespace: "AvailableInAppPurchase"
//    (the packages on sale) and "VerifyInApp" (checks the receipt's signature,
//    that it names this player and the package it claims, and credits the
//    package's chips once per transaction id; a repeated transaction answers
//    the balance and credits nothing).
//
// Receipts are "DEVSTORE1.<payload>.<signature>": the payload is base64url
// JSON { productId, transactionId, account, purchasedAt }, the signature
// base64url HMAC-SHA256 of "DEVSTORE1.<payload>" with the receipt key of the
// options (`storeReceiptKey`, --store-receipt-key). Neither the key nor a
// receipt is ever logged.

const crypto = require("crypto");
const { success, failure, RequestError, textField, handle } = require("./envelope");
const { ownAccount } = require("./own-player");
const { DEFAULTS } = require("./options");

const STORE_PREFIX = "/store/";
const RECEIPT_TAG = "DEVSTORE1";
const MAX_RECEIPT = 4096;
const MAX_BODY = 4096;

const MESSAGES = Object.freeze({
  packages: "Chip packages",
  coinOnly: "The chip store is for coin accounts only.",
  credited: "Chips added to your balance.",
  alreadyCredited: "This purchase has already been credited.",
  badReceipt: "The purchase receipt could not be verified.",
  notYours: "This purchase belongs to another player.",
  unknownPackage: "This chip package is not on sale.",
  notYou: "You can only buy chips for your own account.",
});

// What the server sells. `price` is in cents of the store's currency; the
// last package has no product in the sandbox store's catalogue (a store
// that does not list a product has no price for it).
const PACKAGES = Object.freeze([
  { in_app_purchase_id: "holdem.chips.small", title: "Stack of chips", description: "5,000 chips", price: 99, chips: 5000 },
  { in_app_purchase_id: "holdem.chips.medium", title: "Rack of chips", description: "30,000 chips", price: 499, chips: 30000 },
  { in_app_purchase_id: "holdem.chips.large", title: "Case of chips", description: "75,000 chips", price: 999, chips: 75000 },
  { in_app_purchase_id: "holdem.chips.vault", title: "Vault of chips", description: "500,000 chips", price: 4999, chips: 500000 },
]);

// The sandbox store's catalogue: its products with the store's own price texts.
const STORE_PRODUCTS = Object.freeze([
  { id: "holdem.chips.small", title: "Stack of chips", description: "5,000 chips for the tables", price: 0.99, priceString: "$0.99", currency: "USD" },
  { id: "holdem.chips.medium", title: "Rack of chips", description: "30,000 chips for the tables", price: 4.99, priceString: "$4.99", currency: "USD" },
  { id: "holdem.chips.large", title: "Case of chips", description: "75,000 chips for the tables", price: 9.99, priceString: "$9.99", currency: "USD" },
]);

const base64url = (buffer) => Buffer.from(buffer).toString("base64url");

function signer(key) {
  const mac = (text) => crypto.createHmac("sha256", key).update(text).digest();
  return {
    sign(payload) {
      const head = `${RECEIPT_TAG}.${base64url(JSON.stringify(payload))}`;
      return `${head}.${base64url(mac(head))}`;
    },
    /** The receipt's payload when its signature is this key's, else null. */
    verify(receipt) {
      if (typeof receipt !== "string" || receipt.length > MAX_RECEIPT) return null;
      const parts = receipt.split(".");
      if (parts.length !== 3 || parts[0] !== RECEIPT_TAG || !/^[A-Za-z0-9_-]+$/.test(parts[1]) || !/^[A-Za-z0-9_-]+$/.test(parts[2])) return null;
      const expected = mac(`${parts[0]}.${parts[1]}`);
      const given = Buffer.from(parts[2], "base64url");
      if (given.length !== expected.length || !crypto.timingSafeEqual(given, expected)) return null;
      try {
        const payload = JSON.parse(Buffer.from(parts[1], "base64url").toString("utf8"));
        if (!payload || typeof payload !== "object") return null;
        for (const field of ["productId", "transactionId", "account"]) if (typeof payload[field] !== "string") return null;
        return payload;
      } catch {
        return null;
      }
    },
  };
}

function json(res, status, body) {
  res.writeHead(status, { "Content-Type": "application/json; charset=utf-8", "Cache-Control": "no-store" });
  res.end(JSON.stringify(body));
}

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on("data", (chunk) => {
      size += chunk.length;
      if (size > MAX_BODY) {
        reject(new Error("too large"));
        req.destroy();
      } else chunks.push(chunk);
    });
    req.on("end", () => resolve(Buffer.concat(chunks).toString("utf8")));
    req.on("error", reject);
  });
}

/** "2026-12-25 07:40" in UTC, as the other history rows. */
function historyDate(date) {
  return date.toISOString().slice(0, 16).replace("T", " ");
}

module.exports = {
  name: "chip-store",
  MESSAGES,
  PACKAGES,
  STORE_PRODUCTS,
  STORE_PREFIX,
  signer,
  setup(context) {
    const { log, services, web, options } = context;
    const store = services.get("accounts");
    const sessions = services.get("sessions");
    if (!store || !sessions) throw new Error('the "chip-store" module needs the "accounts" module before it');
    const key = options.storeReceiptKey || DEFAULTS.storeReceiptKey;
    const receipts = signer(key);
    const now = () => new Date();

    // The sandbox store.
    web.route(STORE_PREFIX, async (req, res) => {
      const path = (req.url || "").split("?")[0];
      if (req.method === "GET" && path === `${STORE_PREFIX}products`) return json(res, 200, { products: STORE_PRODUCTS });
      if (req.method === "POST" && path === `${STORE_PREFIX}purchase`) {
        let body;
        try {
          body = JSON.parse(await readBody(req));
        } catch {
          return json(res, 400, { error: "bad request" });
        }
        const productId = body && typeof body.productId === "string" ? body.productId : "";
        const account = body && typeof body.account === "string" ? body.account : "";
        if (!STORE_PRODUCTS.some((p) => p.id === productId)) return json(res, 404, { error: "unknown product" });
        if (!account || account.length > 64) return json(res, 400, { error: "bad account" });
        const transactionId = `DEV-${crypto.randomBytes(8).toString("hex").toUpperCase()}`;
        const receipt = receipts.sign({ productId, transactionId, account, purchasedAt: now().toISOString() });
        log.info(`sandbox store sold ${productId} as ${transactionId}`);
        return json(res, 200, { transactionId, receipt });
      }
      return json(res, 404, { error: "not found" });
    });

    const handlers = {
      AvailableInAppPurchase(payload, socket) {
        ownAccount(sessions, store, socket, payload, MESSAGES.notYou);
        const stamp = "2026-01-01T00:00:00.000Z";
        return success(
          MESSAGES.packages,
          PACKAGES.map((p, i) => ({
            created: stamp,
            updated: stamp,
            _id: `iap${String(i + 1).padStart(21, "0")}`,
            in_app_purchase_id: p.in_app_purchase_id,
            title: p.title,
            description: p.description,
            price: p.price,
            chips: p.chips,
            purchase_type: "consumable",
            start_date: stamp,
            end_date: "2099-12-31T23:59:59.000Z",
            image: "",
            status: "active",
          }))
        );
      },

      VerifyInApp(payload, socket) {
        const account = ownAccount(sessions, store, socket, payload, MESSAGES.notYou);
        if (account.isCash) throw new RequestError(MESSAGES.coinOnly, "403");
        const receipt = textField(payload, "receipt", { max: MAX_RECEIPT, empty: MESSAGES.badReceipt });
        const transactionID = textField(payload, "transactionID", { max: 128, empty: MESSAGES.badReceipt });
        const claim = receipts.verify(receipt);
        if (!claim || claim.transactionId !== transactionID) {
          log.info(`store purchase refused for player ${account.id}: the receipt does not verify`);
          return failure(MESSAGES.badReceipt, "402");
        }
        if (claim.account !== account.id) {
          log.info(`store purchase ${claim.transactionId} refused for player ${account.id}: bought by another player`);
          return failure(MESSAGES.notYours, "403");
        }
        const credited = Array.isArray(account.storeTransactions) ? account.storeTransactions : [];
        if (credited.includes(claim.transactionId)) {
          log.info(`store purchase ${claim.transactionId} of player ${account.id} already credited`);
          return success(MESSAGES.alreadyCredited, { totalChips: account.chips });
        }
        const pack = PACKAGES.find((p) => p.in_app_purchase_id === claim.productId);
        if (!pack) return failure(MESSAGES.unknownPackage, "404");
        // The package decides what is credited, whatever the request claims.
        const chips = (Math.round(account.chips * 100) + pack.chips * 100) / 100;
        const history = Array.isArray(account.coinHistory) ? account.coinHistory.slice(-199) : [];
        history.push({ date: historyDate(now()), coins: pack.chips, amount: pack.price / 100 });
        store.update(account.id, { chips, coinHistory: history, storeTransactions: [...credited, claim.transactionId] });
        log.info(`store purchase ${claim.transactionId} of ${pack.in_app_purchase_id} credited ${pack.chips} chips to player ${account.id}`);
        return success(MESSAGES.credited, { totalChips: chips });
      },
    };

    context.onConnection("/", (socket) => {
      for (const [event, fn] of Object.entries(handlers)) handle(socket, event, fn, log);
    });
  },
};
