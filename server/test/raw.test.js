"use strict";

// POST /raw: Socket.IO packets written to one connection exactly as given.

const test = require("node:test");
const assert = require("node:assert/strict");
const { startServer, connectClient, connected, FrameClient, once, withTimeout, WAIT_MS } = require("../test-support/helpers");

const b64 = (text) => Buffer.from(text).toString("base64");

async function v4Client(server, namespace) {
  const client = await FrameClient.open(server.wsUrl(4));
  await client.next((f) => f.startsWith("0{"), WAIT_MS, "engine open");
  client.send(namespace === "/" ? "40" : `40${namespace},`);
  await client.next((f) => f.startsWith(namespace === "/" ? "40{" : `40${namespace},{`), WAIT_MS, "namespace connect");
  const { body } = await server.control("GET", "/clients");
  const socketId = body.clients.find((c) => c.namespaces[namespace]).namespaces[namespace];
  return { client, socketId };
}

test("raw frames", async (t) => {
  const server = await startServer();
  t.after(() => server.close());

  await t.test("refuses bad bodies and unknown targets", async () => {
    const { client, socketId } = await v4Client(server, "/chat");
    try {
      const text = [{ text: '2/chat,["x"]' }];
      const cases = [
        ["no frames", { namespace: "/chat", to: socketId }, 400, /"frames" must be a non-empty array/],
        ["frames not an array", { namespace: "/chat", to: socketId, frames: { text: "2" } }, 400, /non-empty array/],
        ["empty frames", { namespace: "/chat", to: socketId, frames: [] }, 400, /non-empty array/],
        ["a frame that is a string", { namespace: "/chat", to: socketId, frames: ["2"] }, 400, /frame 0 must be an object/],
        ["a null frame", { namespace: "/chat", to: socketId, frames: [...text, null] }, 400, /frame 1 must be an object/],
        ["a frame with both kinds", { namespace: "/chat", to: socketId, frames: [{ text: "2", binary: "" }] }, 400, /exactly one/],
        ["a frame with another key", { namespace: "/chat", to: socketId, frames: [{ data: "2" }] }, 400, /exactly one/],
        ["a number text", { namespace: "/chat", to: socketId, frames: [{ text: 2 }] }, 400, /"text" must be a string/],
        ["an empty text", { namespace: "/chat", to: socketId, frames: [{ text: "" }] }, 400, /"text" is empty/],
        ["binary not base64", { namespace: "/chat", to: socketId, frames: [{ binary: "a*b=" }] }, 400, /not base64/],
        ["binary of a bad length", { namespace: "/chat", to: socketId, frames: [{ binary: "abc" }] }, 400, /not base64/],
        ["no target", { namespace: "/chat", frames: text }, 400, /exactly one of "to" or "playerId"/],
        ["two targets", { namespace: "/chat", to: socketId, playerId: "p", frames: text }, 400, /exactly one of/],
        ["a number socket id", { namespace: "/chat", to: 5, frames: text }, 400, /"to" must be a string/],
        ["unknown namespace", { namespace: "/never", to: socketId, frames: text }, 404, /unknown namespace/],
        ["unknown socket", { namespace: "/chat", to: "nobody", frames: text }, 404, /no socket nobody/],
        ["player not logged in", { namespace: "/chat", playerId: "000000000000000000000001", frames: text }, 404, /not logged in/],
      ];
      for (const [name, body, status, error] of cases) {
        const answer = await server.control("POST", "/raw", body);
        assert.equal(answer.status, status, name);
        assert.equal(answer.body.ok, false, name);
        assert.match(answer.body.error, error, name);
      }
      // None of the refused requests wrote anything.
      client.send('42/chat,["echo","after"]');
      assert.equal(await client.next(() => true, WAIT_MS, "the echo"), '42/chat,["echo","after"]');
    } finally {
      client.close();
    }
  });

  await t.test("writes thousands of text frames exactly as given, in order", async () => {
    const { client, socketId } = await v4Client(server, "/chat");
    try {
      const texts = [];
      for (let i = 0; i < 3000; i++) texts.push(`2/chat,["n",${i}]`);
      // Packets the encoder would never write: a lone surrogate escape, 200 levels of nesting, a bare text.
      texts.push('2/chat,["Chat",{"message":"\\ud800"}]');
      texts.push(`2/chat,["deep",${"[".repeat(200)}${"]".repeat(200)}]`);
      texts.push('2/chat,"just text"');
      const answer = await server.control("POST", "/raw", { namespace: "/chat", to: socketId, frames: texts.map((text) => ({ text })) });
      assert.deepEqual(answer.body, { ok: true, sent: texts.length, socket: socketId });
      const got = [];
      for (let i = 0; i < texts.length; i++) got.push(await client.next(() => true, WAIT_MS, `frame ${i}`));
      assert.deepEqual(got, texts.map((text) => `4${text}`));
    } finally {
      client.close();
    }
  });

  await t.test("takes bodies over the 1 MiB limit of the other verbs", async () => {
    const { client, socketId } = await v4Client(server, "/chat");
    try {
      const big = `2/chat,["Chat",{"message":"${"x".repeat(2 * 1024 * 1024)}"}]`;
      const answer = await server.control("POST", "/raw", { namespace: "/chat", to: socketId, frames: [{ text: big }] });
      assert.equal(answer.body.ok, true);
      assert.equal(await client.next(() => true, WAIT_MS, "the big frame"), `4${big}`);
    } finally {
      client.close();
    }
  });

  await t.test("writes binary frames as attachments", async () => {
    const socket = await connected(connectClient(server, "/"));
    try {
      const got = once(socket, "bin");
      const answer = await server.control("POST", "/raw", {
        to: socket.id,
        frames: [{ text: '51-["bin",{"_placeholder":true,"num":0}]' }, { binary: b64("attached bytes") }],
      });
      assert.equal(answer.body.ok, true);
      const [payload] = await got;
      assert.ok(Buffer.isBuffer(payload), "the attachment arrives as binary");
      assert.equal(payload.toString("utf8"), "attached bytes");
    } finally {
      socket.close();
    }
  });

  await t.test("finds a logged-in player's socket by player id", async () => {
    const root = await connected(connectClient(server, "/", { query: { device_id: "raw-device" } }));
    try {
      const answer = await withTimeout(
        root.emitWithAck("LoginPlayer", {
          username: "demo", password: "demo123", forceLogin: true, AppId: "", deviceId: "raw-device", fcmId: "", os: "android", appVersion: "1.0.0",
        }),
        WAIT_MS,
        "the login"
      );
      assert.equal(answer.status, "success");
      const echo = root.io.socket("/echo");
      await connected(echo);
      try {
        const onRoot = once(root, "hello");
        const onEcho = once(echo, "hello");
        const playerId = "000000000000000000000001";
        const a = await server.control("POST", "/raw", { playerId, frames: [{ text: '2["hello","root"]' }] });
        assert.deepEqual(a.body, { ok: true, sent: 1, socket: root.id });
        const b = await server.control("POST", "/raw", { playerId, namespace: "/echo", frames: [{ text: '2/echo,["hello","echo"]' }] });
        assert.deepEqual(b.body, { ok: true, sent: 1, socket: echo.id });
        assert.deepEqual(await onRoot, ["root"]);
        assert.deepEqual(await onEcho, ["echo"]);
        const c = await server.control("POST", "/raw", { playerId, namespace: "/chat", frames: [{ text: "2" }] });
        assert.equal(c.status, 404);
        assert.match(c.body.error, /has not joined \/chat/);
      } finally {
        echo.disconnect();
      }
    } finally {
      root.close();
    }
  });
});
