"use strict";

// The /freeze verb silences the heartbeat without closing anything, for both
// Engine.IO versions, and the official client notices the dead link.

const test = require("node:test");
const assert = require("node:assert/strict");
const { startServer, connectClient, connected, FrameClient, delay, once } = require("../test-support/helpers");

const PING_INTERVAL = 150;
const PING_TIMEOUT = 150;
const FREEZE_MS = 900;

function countFrames(client, frame) {
  return client.frames.filter((f) => f === frame).length;
}

test("heartbeat freeze", async (t) => {
  const server = await startServer({ pingInterval: PING_INTERVAL, pingTimeout: PING_TIMEOUT });
  t.after(() => server.close());

  await t.test("EIO=4: no pings while frozen, socket stays open, pings resume", async () => {
    const c = await FrameClient.open(server.wsUrl(4));
    try {
      await c.next((f) => f.startsWith("0"), 1000, "open packet");
      c.send("40");
      await c.next((f) => f.startsWith("40"), 1000, "connect");
      // Answer pings as a live client does.
      c.ws.on("message", (data) => {
        if (data.toString() === "2") c.send("3");
      });
      await c.next((f) => f === "2", 1000, "a ping before the freeze");

      const answer = await server.control("POST", "/freeze", { ms: FREEZE_MS });
      assert.equal(answer.status, 200);
      assert.equal(answer.body.ok, true);
      assert.equal(typeof answer.body.until, "number");
      c.frames.length = 0;
      await delay(FREEZE_MS - 100);
      assert.equal(countFrames(c, "2"), 0, "no ping while frozen");
      assert.equal(c.closed, false, "the server keeps the socket open");

      // The server side still works: events pass during the freeze.
      c.send('421["echo","alive"]');
      await c.next((f) => f === '431["alive"]', 1000, "ack during the freeze");

      await c.next((f) => f === "2", FREEZE_MS + 2 * PING_INTERVAL, "a ping after the freeze");
      await c.next((f) => f === "2", 3 * PING_INTERVAL, "the next ping");
      assert.equal(c.closed, false);
    } finally {
      c.close();
    }
  });

  await t.test("EIO=3: pings unanswered while frozen, session kept, answered again after", async () => {
    const c = await FrameClient.open(server.wsUrl(3));
    try {
      await c.next((f) => f.startsWith("0"), 1000, "open packet");
      await c.next((f) => f === "40", 1000, "root connect");
      c.send("2");
      await c.next((f) => f === "3", 1000, "pong before the freeze");

      const pongTimes = [];
      c.ws.on("message", (data) => {
        if (data.toString() === "3") pongTimes.push(Date.now());
      });
      await server.control("POST", "/freeze", { ms: FREEZE_MS });
      const started = Date.now();
      // Ping at the interval as a live client does, through the freeze and
      // past it; the server's session time-out (interval + timeout = 300 ms)
      // would drop a client that stopped.
      while (Date.now() - started < FREEZE_MS + 3 * PING_INTERVAL) {
        c.send("2");
        await delay(PING_INTERVAL);
        if (Date.now() - started < FREEZE_MS - 50) assert.equal(c.closed, false, "the server keeps the socket open");
      }
      const during = pongTimes.filter((at) => at - started < FREEZE_MS - 20);
      const after = pongTimes.filter((at) => at - started >= FREEZE_MS);
      assert.deepEqual(during, [], "no pong while frozen");
      assert.ok(after.length >= 2, `pongs again after the freeze (got ${after.length})`);
      assert.equal(c.closed, false);
    } finally {
      c.close();
    }
  });

  await t.test("the official client detects the dead link as a ping timeout", async () => {
    const socket = await connected(connectClient(server, "/"));
    try {
      const reasonPromise = once(socket, "disconnect", "disconnect", FREEZE_MS + 1000);
      await server.control("POST", "/freeze", { ms: FREEZE_MS + 500 });
      const [reason] = await reasonPromise;
      assert.equal(reason, "ping timeout");
    } finally {
      socket.close();
      await server.control("POST", "/freeze", { ms: 0 });
    }
  });

  await t.test("freeze 0 thaws at once", async () => {
    const c = await FrameClient.open(server.wsUrl(4));
    try {
      await c.next((f) => f.startsWith("0"), 1000, "open packet");
      c.send("40");
      await server.control("POST", "/freeze", { ms: 60000 });
      await delay(2 * PING_INTERVAL);
      assert.equal(countFrames(c, "2"), 0);
      await server.control("POST", "/freeze", { ms: 0 });
      await c.next((f) => f === "2", 3 * PING_INTERVAL, "a ping after the thaw");
    } finally {
      c.close();
    }
  });

  await t.test("without a freeze a silent EIO=4 client is dropped by the server", async () => {
    // The control case: the freeze, not a broken heartbeat, kept sockets open above.
    const c = await FrameClient.open(server.wsUrl(4));
    await c.next((f) => f.startsWith("0"), 1000, "open packet");
    c.send("40");
    await c.whenClosed(PING_INTERVAL + PING_TIMEOUT + 1000);
  });
});
