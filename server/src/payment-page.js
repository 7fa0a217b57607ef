"use strict";

// The payment page of a deposit: a plain HTML form on the game listener at
// PAY_PREFIX + token with one "Pay" button. Submitting it (POST to the same
// address) credits the order once. The token is a long random text that only
// the depositor's connection was sent; an unknown, used or expired token gets
// a 404 page. Nothing from the request is echoed into the page.

const crypto = require("crypto");

const PAY_PREFIX = "/pay/";
const ORDER_LIFETIME_MS = 30 * 60 * 1000;
const MAX_OPEN_ORDERS = 1000;

function page(res, status, title, body) {
  res.writeHead(status, {
    "Content-Type": "text/html; charset=utf-8",
    "Cache-Control": "no-store",
    "Content-Security-Policy": "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'",
  });
  res.end(
    `<!DOCTYPE html>\n<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width">` +
      `<title>${title}</title><style>body{font-family:sans-serif;max-width:28em;margin:3em auto;text-align:center}` +
      `button{font-size:1.4em;padding:.5em 2em}</style></head><body>${body}</body></html>\n`
  );
}

/**
 * credit(order) applies a paid order and returns whether it could.
 * Returns { open(order) -> order with its token, serve(req, res), pending() }.
 */
function paymentPages({ log, credit, now = () => Date.now() }) {
  const orders = new Map(); // token -> { orderId, playerId, amount, expires }

  const sweep = () => {
    const t = now();
    for (const [token, order] of orders) if (order.expires <= t) orders.delete(token);
  };

  return {
    open({ orderId, playerId, amount }) {
      sweep();
      if (orders.size >= MAX_OPEN_ORDERS) orders.delete(orders.keys().next().value);
      const token = crypto.randomBytes(24).toString("hex");
      const order = { orderId, playerId, amount, expires: now() + ORDER_LIFETIME_MS, token };
      orders.set(token, order);
      return order;
    },

    pending() {
      sweep();
      return [...orders.values()].map(({ orderId, playerId, amount }) => ({ orderId, playerId, amount }));
    },

    serve(req, res) {
      sweep();
      const token = (req.url || "").slice(PAY_PREFIX.length).split("?")[0];
      const order = /^[0-9a-f]{48}$/.test(token) ? orders.get(token) : undefined;
      if (!order) return page(res, 404, "Payment not found", "<h1>Payment not found</h1><p>This payment is unknown, expired or already paid.</p>");
      if (req.method === "GET") {
        return page(
          res,
          200,
          "Payment",
          `<h1>Deposit ${order.amount}</h1><p>Order ${order.orderId}</p>` +
            `<form method="post" action="${PAY_PREFIX}${token}"><button type="submit" name="pay" value="1">Pay</button></form>`
        );
      }
      if (req.method !== "POST") return page(res, 405, "Not allowed", "<h1>Not allowed</h1>");
      // The form's body carries nothing the payment needs; it is read and dropped.
      req.resume();
      req.on("end", () => {
        if (orders.get(token) !== order) return page(res, 404, "Payment not found", "<h1>Payment not found</h1>");
        orders.delete(token);
        if (!credit(order)) {
          log.warn(`deposit ${order.orderId} could not be credited`);
          return page(res, 410, "Payment failed", "<h1>Payment failed</h1><p>The account no longer exists.</p>");
        }
        page(res, 200, "Payment received", `<h1>Payment received</h1><p>${order.amount} added to your balance. You can return to the game.</p>`);
      });
    },
  };
}

module.exports = { paymentPages, PAY_PREFIX, ORDER_LIFETIME_MS };
