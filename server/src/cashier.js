"use strict";

// The cashier of cash accounts on the root namespace: deposits
// ("CreateTransaction", then a pushed "transactionResponse" with the address
// of a payment page this server serves), withdrawal requests
// ("CreateWithdrawal"), chip transfers between players ("TransferChips") and
// the purchase history ("purchaseHistory") of both kinds of account.
//
// Every request acts on the caller's own account only. The history is what
// happened on this server: paid deposits and requested withdrawals, kept with
// the account. Passwords are checked by the account store and never logged.

const crypto = require("crypto");
const { success, failure, RequestError, textField, handle } = require("./envelope");
const { EMAIL_PATTERN } = require("./accounts");
const { ownAccount } = require("./own-player");
const { paymentPages, PAY_PREFIX } = require("./payment-page");

// Cash amounts are whole units and fit the history's 32-bit amount.
const MAX_CASH_AMOUNT = 1000000;
// Chip transfers are in hundredths at most, up to this many chips.
const MAX_TRANSFER = 1e9;
const HISTORY_LIMIT = 200;

const MESSAGES = Object.freeze({
  cashOnly: "The cashier is for cash accounts only.",
  transactionCreated: "Transaction created. Complete the payment on the payment page.",
  badAmount: "Amount must be a whole number greater than 0.",
  amountTooLarge: `Amount must be at most ${MAX_CASH_AMOUNT}.`,
  badPhone: "Mobile is invalid.",
  badEmail: "Email is invalid.",
  withdrawalRequested: "Withdrawal request received. It will be processed soon.",
  notEnough: "Not enough chips.",
  transferred: "Chips transferred successfully.",
  transferAmount: "Chips amount should greater than 0",
  transferCents: "Chips amount can have at most two decimals.",
  transferTooLarge: "Chips amount is too large.",
  noReceiver: "Receiver not found.",
  toYourself: "You can not transfer chips to yourself.",
  wrongPassword: "Password is incorrect.",
  receiverNotCash: "Chips can only be transferred to a cash account.",
  history: "Purchase history",
});

/** A whole positive amount from a decimal text ("25", not "2.5", "-3" or "1e3"). */
function cashAmount(text) {
  if (!/^[0-9]{1,9}$/.test(text)) throw new RequestError(MESSAGES.badAmount);
  const amount = Number(text);
  if (amount <= 0) throw new RequestError(MESSAGES.badAmount);
  if (amount > MAX_CASH_AMOUNT) throw new RequestError(MESSAGES.amountTooLarge);
  return amount;
}

/** "2026-12-25 07:40" in UTC. */
function historyDate(date) {
  return date.toISOString().slice(0, 16).replace("T", " ");
}

function requireCash(account) {
  if (!account.isCash) throw new RequestError(MESSAGES.cashOnly, "403");
}

module.exports = {
  name: "cashier",
  MESSAGES,
  MAX_CASH_AMOUNT,
  setup(context) {
    const { log, services, web, control } = context;
    const store = services.get("accounts");
    const sessions = services.get("sessions");
    if (!store || !sessions) throw new Error('the "cashier" module needs the "accounts" module before it');
    const now = () => new Date();
    const newOrderId = () => `ORD-${crypto.randomBytes(6).toString("hex").toUpperCase()}`;

    /** Appends a history row to the account, keeping the newest rows. */
    const record = (accountId, row) => {
      const account = store.findById(accountId);
      if (!account) return;
      const rows = Array.isArray(account.cashHistory) ? account.cashHistory.slice(-(HISTORY_LIMIT - 1)) : [];
      rows.push(row);
      store.update(accountId, { cashHistory: rows });
    };

    const pages = paymentPages({
      log,
      credit(order) {
        const account = store.findById(order.playerId);
        if (!account) return false;
        const chips = (Math.round(account.chips * 100) + order.amount * 100) / 100;
        store.update(account.id, { chips });
        record(account.id, { orderId: order.orderId, date: historyDate(now()), type: "deposit", amount: order.amount });
        log.info(`deposit ${order.orderId} of ${order.amount} paid for player ${account.id}`);
        return true;
      },
    });
    web.route(PAY_PREFIX, pages.serve);

    const handlers = {
      async CreateTransaction(payload, socket) {
        const account = ownAccount(sessions, store, socket, payload);
        requireCash(account);
        const amount = cashAmount(textField(payload, "amount", { max: 32, trim: true, empty: "Invalid Manual Amount add" }));
        textField(payload, "firstname", { max: 64, trim: true, empty: "Name is empty." });
        textField(payload, "lastname", { max: 64, trim: true, empty: "Last name is empty." });
        const phone = textField(payload, "phone", { max: 64, trim: true, empty: MESSAGES.badPhone });
        if (!/\+?[0-9]{10}/.test(phone)) throw new RequestError(MESSAGES.badPhone);
        const email = textField(payload, "email", { max: 254, trim: true, empty: MESSAGES.badEmail });
        if (!EMAIL_PATTERN.test(email)) throw new RequestError(MESSAGES.badEmail);
        textField(payload, "os", { required: false, max: 64 });
        const order = pages.open({ orderId: newOrderId(), playerId: account.id, amount });
        const url = `${web.baseUrl()}${PAY_PREFIX}${order.token}`;
        log.info(`deposit ${order.orderId} of ${amount} created for player ${account.id}`);
        // The page's address follows the answer, to this connection only.
        setImmediate(() => {
          if (socket.connected) socket.emit("transactionResponse", { url, playerId: account.id });
        });
        return success(MESSAGES.transactionCreated);
      },

      async CreateWithdrawal(payload, socket) {
        const account = ownAccount(sessions, store, socket, payload);
        requireCash(account);
        const amount = cashAmount(textField(payload, "amount", { max: 32, trim: true, empty: "Chips amount is empty." }));
        // The amount is held from the balance while the request is pending.
        const cents = Math.round(account.chips * 100);
        if (amount * 100 > cents) return failure(MESSAGES.notEnough);
        store.update(account.id, { chips: (cents - amount * 100) / 100 });
        const orderId = newOrderId();
        record(account.id, { orderId, date: historyDate(now()), type: "withdraw", amount, state: "pending" });
        log.info(`withdrawal ${orderId} of ${amount} requested by player ${account.id}`);
        return success(MESSAGES.withdrawalRequested);
      },

      async TransferChips(payload, socket) {
        const account = ownAccount(sessions, store, socket, payload);
        requireCash(account);
        const receiverName = textField(payload, "receiver", { max: 64, trim: true, empty: "Username is empty." });
        const chips = payload.chips;
        if (typeof chips !== "number" || !Number.isFinite(chips) || chips <= 0) throw new RequestError(MESSAGES.transferAmount);
        if (chips > MAX_TRANSFER) throw new RequestError(MESSAGES.transferTooLarge);
        const cents = Math.round(chips * 100);
        if (Math.abs(cents - chips * 100) > 1e-6) throw new RequestError(MESSAGES.transferCents);
        const password = textField(payload, "password", { max: 1024, empty: "Password is empty." });
        if (!(await store.passwordMatches(account.id, password))) {
          log.info(`transfer by player ${account.id} refused: wrong password`);
          return failure(MESSAGES.wrongPassword, "401");
        }
        const receiver = store.findByUsername(receiverName);
        if (!receiver) return failure(MESSAGES.noReceiver, "404");
        if (receiver.id === account.id) return failure(MESSAGES.toYourself);
        if (!receiver.isCash) return failure(MESSAGES.receiverNotCash);
        // Checked again after the password check's wait, in the same step as the move.
        if (!store.moveChips(account.id, receiver.id, cents)) return failure(MESSAGES.notEnough);
        log.info(`player ${account.id} transferred ${cents / 100} chips to player ${receiver.id}`);
        return success(MESSAGES.transferred);
      },

      async purchaseHistory(payload, socket) {
        const account = ownAccount(sessions, store, socket, payload);
        if (account.isCash) {
          const rows = Array.isArray(account.cashHistory) ? account.cashHistory : [];
          return success(MESSAGES.history, rows.map(({ orderId, date, type, amount }) => ({ orderId, date, type, amount })));
        }
        const rows = Array.isArray(account.coinHistory) ? account.coinHistory : [];
        return success(MESSAGES.history, rows.map(({ date, coins, amount }) => ({ date, coins, amount })));
      },
    };

    context.onConnection("/", (socket) => {
      for (const [event, fn] of Object.entries(handlers)) handle(socket, event, fn, log);
    });

    control.add("GET", "/payments", () => ({ pending: pages.pending() }));
  },
};
