"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { startServer, connectClient, connected, FrameClient, withTimeout, once, WAIT_MS } = require("../test-support/helpers");

const ECHO_NAMESPACES = ["/", "/echo", "/chat"];

const PAYLOADS = [
  { name: "object", args: [{ a: 1 }] },
  { name: "null", args: [null] },
  { name: "several values", args: ["é€😀", 1, true, [1, [2]], { nested: { deep: "x" } }] },
  { name: "no arguments", args: [] },
];

test("echo over EIO=4 (socket.io-client)", async (t) => {
  const server = await startServer();
  t.after(() => server.close());

  for (const namespace of ECHO_NAMESPACES) {
    await t.test(`namespace ${namespace}`, async () => {
      const socket = await connected(connectClient(server, namespace));
      try {
        for (const { name, args } of PAYLOADS) {
          const answer = await withTimeout(
            new Promise((resolve) => socket.emit("echo", ...args, (...got) => resolve(got))),
            WAIT_MS,
            `ack of ${name}`
          );
          assert.deepEqual(answer, args, `ack of ${name}`);
        }

        const echoed = once(socket, "echo", "echo event");
        socket.emit("echo", { b: 2 }, "two");
        assert.deepEqual(await echoed, [{ b: 2 }, "two"]);

        const pushed = once(socket, "hello", "pushed event");
        socket.emit("pushMe", "hello", 1, { c: [3] });
        assert.deepEqual(await pushed, [1, { c: [3] }]);

        const ackedPush = await withTimeout(
          new Promise((resolve) => {
            const events = [];
            socket.once("afterAck", (...a) => events.push(["event", ...a]));
            socket.emit("pushMe", "afterAck", "x", () => {
              events.push(["ack"]);
              resolve(events);
            });
          }),
          WAIT_MS,
          "pushMe with ack"
        );
        assert.deepEqual(ackedPush, [["event", "x"], ["ack"]], "the pushed event arrives before the ack");
      } finally {
        socket.close();
      }
    });
  }

  await t.test("unknown namespace is refused", async () => {
    const socket = connectClient(server, "/nope");
    await assert.rejects(connected(socket), /Invalid namespace/);
    socket.close();
  });

  await t.test("/private is refused by middleware", async () => {
    const socket = connectClient(server, "/private");
    await assert.rejects(connected(socket), /not authorized/);
    socket.close();
  });
});

test("echo over raw frames", async (t) => {
  const server = await startServer();
  t.after(() => server.close());

  await t.test("EIO=3: open, unasked root connect, acks, namespaces, refusals", async () => {
    const c = await FrameClient.open(server.wsUrl(3));
    try {
      const open = JSON.parse((await c.next((f) => f.startsWith("0"), WAIT_MS, "open packet")).slice(1));
      assert.equal(typeof open.sid, "string");
      assert.deepEqual(open.upgrades, []);
      assert.equal(open.pingInterval, 25000);
      assert.equal(open.pingTimeout, 20000);
      assert.equal(open.maxPayload, 1000000);
      assert.equal(await c.next(undefined, WAIT_MS, "root connect"), "40");

      c.send('421["echo",{"a":1}]');
      assert.equal(await c.next((f) => f.startsWith("43"), WAIT_MS, "ack 1"), '431[{"a":1}]');
      c.send('422["echo",null]');
      assert.equal(await c.next((f) => f.startsWith("43"), WAIT_MS, "ack 2"), "432[null]");
      c.send('42["echo","back"]');
      assert.equal(await c.next((f) => f.startsWith("42"), WAIT_MS, "echo event"), '42["echo","back"]');
      c.send('42["pushMe","table",{"id":4}]');
      assert.equal(await c.next((f) => f.startsWith("42"), WAIT_MS, "pushed event"), '42["table",{"id":4}]');

      c.send("40/echo,");
      assert.equal(await c.next((f) => f.startsWith("40/echo"), WAIT_MS, "/echo connect"), "40/echo,");
      c.send('42/echo,5["echo","é€😀",1]');
      assert.equal(await c.next((f) => f.startsWith("43/echo"), WAIT_MS, "/echo ack"), '43/echo,5["é€😀",1]');

      c.send("40/nope,");
      const nope = await c.next((f) => f.startsWith("44/nope,"), WAIT_MS, "unknown namespace refusal");
      assert.match(nope, /Invalid namespace/);
      c.send("40/private,");
      const priv = await c.next((f) => f.startsWith("44/private,"), WAIT_MS, "private refusal");
      assert.match(priv, /not authorized/);

      c.send("2");
      assert.equal(await c.next((f) => f === "3", WAIT_MS, "pong"), "3");
      assert.equal(c.closed, false);
    } finally {
      c.close();
    }
  });

  await t.test("EIO=4: connect with sid, exact ack and refusal frames", async () => {
    const c = await FrameClient.open(server.wsUrl(4));
    try {
      await c.next((f) => f.startsWith("0"), WAIT_MS, "open packet");
      c.send("40");
      assert.match(await c.next((f) => f.startsWith("40"), WAIT_MS, "root connect"), /^40\{"sid":"[^"]+"\}$/);
      c.send('427["echo",{"a":1}]');
      assert.equal(await c.next((f) => f.startsWith("43"), WAIT_MS, "ack"), '437[{"a":1}]');
      c.send("40/chat,");
      assert.match(await c.next((f) => f.startsWith("40/chat"), WAIT_MS, "/chat connect"), /^40\/chat,\{"sid":"[^"]+"\}$/);
      c.send('42/chat,1["echo","hi"]');
      assert.equal(await c.next((f) => f.startsWith("43/chat"), WAIT_MS, "/chat ack"), '43/chat,1["hi"]');
      c.send("40/nope,");
      assert.equal(await c.next((f) => f.startsWith("44"), WAIT_MS, "refusal"), '44/nope,{"message":"Invalid namespace"}');
      c.send("40/private,");
      assert.equal(await c.next((f) => f.startsWith("44"), WAIT_MS, "refusal"), '44/private,{"message":"not authorized"}');
    } finally {
      c.close();
    }
  });
});
