"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const {
  startServer,
  connectClient,
  connected,
  FrameClient,
  once,
  delay,
  withTimeout,
  WAIT_MS,
} = require("../test-support/helpers");

test("control channel", async (t) => {
  const server = await startServer();
  t.after(() => server.close());

  await t.test("refuses requests without the right token", async (t2) => {
    const cases = [
      { name: "no header", token: null },
      { name: "wrong token", token: "nope" },
      { name: "token with a suffix", token: `${server.info.controlToken}x` },
      { name: "empty token", token: "" },
    ];
    for (const { name, token } of cases) {
      for (const [method, path] of [
        ["GET", "/clients"],
        ["POST", "/emit"],
        ["POST", "/stop"],
        ["GET", "/unknown"],
      ]) {
        const answer = await server.control(method, path, method === "POST" ? {} : undefined, token);
        assert.equal(answer.status, 401, `${name} ${method} ${path}`);
        assert.deepEqual(answer.body, { ok: false, error: "unauthorized" });
      }
    }
    assert.equal(server.app.listening, true, "a refused /stop did nothing");
    await t2.test("and keeps working with it", async () => {
      const answer = await server.control("GET", "/clients");
      assert.equal(answer.status, 200);
      assert.equal(answer.body.ok, true);
    });
  });

  await t.test("reports bad requests as errors", async () => {
    const cases = [
      ["GET", "/nothing", undefined, 404, /unknown verb/],
      ["GET", "/emit", undefined, 405, /method not allowed/],
      ["POST", "/emit", "{not json", 400, /invalid JSON/],
      ["POST", "/emit", "[1,2]", 400, /JSON object/],
      ["POST", "/emit", { namespace: "/", args: [] }, 400, /"event" is required/],
      ["POST", "/emit", { namespace: "/", event: "x", args: "no" }, 400, /"args" must be an array/],
      ["POST", "/emit", { namespace: "/never", event: "x" }, 404, /unknown namespace/],
      ["POST", "/emit", { namespace: "/", event: "x", to: "nobody" }, 404, /no socket/],
      ["POST", "/emit", { event: "disconnect" }, 400, /reserved/],
      ["POST", "/freeze", { ms: -1 }, 400, /"ms"/],
      ["POST", "/freeze", { ms: "5" }, 400, /"ms"/],
      ["POST", "/flood", { namespace: "/" }, 400, /"to" is required/],
      ["POST", "/flood", { to: "nobody" }, 404, /no socket/],
      ["POST", "/disconnect", { namespace: "/", to: "nobody" }, 404, /no socket/],
    ];
    for (const [method, path, body, status, error] of cases) {
      const answer = await server.control(method, path, body);
      assert.equal(answer.status, status, `${method} ${path} ${JSON.stringify(body)}`);
      assert.equal(answer.body.ok, false);
      assert.match(answer.body.error, error);
    }
    // Asking about a namespace never creates it.
    const socket = connectClient(server, "/never");
    await assert.rejects(connected(socket), /Invalid namespace/);
    socket.close();
  });

  await t.test("lists clients with their namespaces and protocol", async () => {
    const root = await connected(connectClient(server, "/"));
    const echo = root.io.socket("/echo");
    await connected(echo);
    const v3 = await FrameClient.open(server.wsUrl(3));
    try {
      await v3.next((f) => f === "40", WAIT_MS, "v3 root connect");
      v3.send("40/chat,");
      await v3.next((f) => f.startsWith("40/chat"), WAIT_MS, "v3 /chat connect");

      const { body } = await server.control("GET", "/clients");
      assert.equal(body.ok, true);
      const v4Entry = body.clients.find((c) => c.id === root.io.engine.id);
      assert.deepEqual(v4Entry, { id: root.io.engine.id, eio: 4, namespaces: { "/": root.id, "/echo": echo.id } });
      const v3Entry = body.clients.find((c) => c.eio === 3);
      assert.ok(v3Entry, "the EIO=3 client is listed");
      assert.deepEqual(Object.keys(v3Entry.namespaces).sort(), ["/", "/chat"]);
      assert.equal(body.clients.length, 2);
    } finally {
      root.close();
      v3.close();
    }
  });

  await t.test("emit to one socket, to a whole namespace, and with an ack", async () => {
    const a = await connected(connectClient(server, "/chat"));
    const b = await connected(connectClient(server, "/chat"));
    const other = await connected(connectClient(server, "/"));
    try {
      const gotByOther = [];
      other.on("news", (...args) => gotByOther.push(args));

      const onlyA = once(a, "news", "news on a");
      let bGotIt = false;
      b.once("news", () => (bGotIt = true));
      let answer = await server.control("POST", "/emit", { namespace: "/chat", event: "news", args: [{ x: 1 }, 2], to: a.id });
      assert.deepEqual(answer.body, { ok: true, sent: 1 });
      assert.deepEqual(await onlyA, [{ x: 1 }, 2]);

      const toA = once(a, "news", "broadcast on a");
      const toB = once(b, "news", "broadcast on b");
      answer = await server.control("POST", "/emit", { namespace: "/chat", event: "news", args: ["all"] });
      assert.deepEqual(answer.body, { ok: true, sent: 2 });
      assert.deepEqual(await toA, ["all"]);
      assert.deepEqual(await toB, ["all"]);
      assert.equal(bGotIt, true);

      a.on("question", (n, ack) => ack({ answer: n * 2 }, "ok"));
      answer = await server.control("POST", "/emit", { namespace: "/chat", event: "question", args: [21], to: a.id, ack: true });
      assert.deepEqual(answer.body, { ok: true, sent: 1, ackArgs: [{ answer: 42 }, "ok"] });

      answer = await server.control("POST", "/emit", {
        namespace: "/chat",
        event: "unanswered",
        to: b.id,
        ack: true,
        timeoutMs: 100,
      });
      assert.equal(answer.status, 504);
      assert.deepEqual(answer.body, { ok: false, error: "ack timeout" });

      await delay(50);
      assert.deepEqual(gotByOther, [], "another namespace got nothing");
    } finally {
      a.close();
      b.close();
      other.close();
    }
  });

  await t.test("disconnect one namespace socket, then everything", async () => {
    const root = await connected(connectClient(server, "/"));
    const echo = root.io.socket("/echo");
    await connected(echo);
    const v3 = await FrameClient.open(server.wsUrl(3));
    try {
      await v3.next((f) => f === "40", WAIT_MS, "v3 root connect");

      const echoGone = once(echo, "disconnect", "/echo disconnect");
      let answer = await server.control("POST", "/disconnect", { namespace: "/echo", to: echo.id });
      assert.deepEqual(answer.body, { ok: true, disconnected: 1 });
      assert.deepEqual(await echoGone, ["io server disconnect", undefined]);
      assert.equal(root.connected, true, "the root socket stays");
      const ack = await withTimeout(root.emitWithAck("echo", "still"), WAIT_MS, "root ack");
      assert.equal(ack, "still");

      const rootGone = once(root, "disconnect", "root disconnect");
      answer = await server.control("POST", "/disconnect", { all: true });
      assert.equal(answer.body.ok, true);
      // Connections closed by earlier tests may still be counted.
      assert.ok(answer.body.disconnected >= 2, `disconnected ${answer.body.disconnected}`);
      assert.deepEqual(await rootGone, ["io server disconnect", undefined]);
      assert.equal(await v3.next((f) => f.startsWith("41"), WAIT_MS, "v3 disconnect packet"), "41");
      await v3.whenClosed();
      const { body } = await server.control("GET", "/clients");
      assert.deepEqual(body.clients, []);
    } finally {
      root.close();
      v3.close();
    }
  });

  await t.test("disconnect with close drops the whole connection of one socket", async () => {
    const root = await connected(connectClient(server, "/"));
    const chat = root.io.socket("/chat");
    await connected(chat);
    const bystander = await connected(connectClient(server, "/chat"));
    try {
      const chatGone = once(chat, "disconnect", "/chat disconnect");
      const rootGone = once(root, "disconnect", "root disconnect");
      const answer = await server.control("POST", "/disconnect", { namespace: "/chat", to: chat.id, close: true });
      assert.deepEqual(answer.body, { ok: true, disconnected: 1 });
      assert.equal((await chatGone)[0], "io server disconnect");
      assert.equal((await rootGone)[0], "io server disconnect");
      assert.equal(bystander.connected, true, "other connections stay");
      assert.equal(await withTimeout(bystander.emitWithAck("echo", 1), WAIT_MS, "bystander ack"), 1);
    } finally {
      root.close();
      bystander.close();
    }
  });

  await t.test("stop closes the game listener and connections, start listens again", async () => {
    const port = server.app.port;
    const socket = await connected(connectClient(server, "/", { reconnection: true, reconnectionDelay: 50, reconnectionDelayMax: 100 }));
    const v3 = await FrameClient.open(server.wsUrl(3));
    try {
      const gone = once(socket, "disconnect", "disconnect on stop");
      let answer = await server.control("POST", "/stop");
      assert.deepEqual(answer.body, { ok: true, listening: false, wasListening: true });
      assert.equal((await gone)[0], "transport close");
      await v3.whenClosed();

      // Nothing listens: a fresh connection fails, the control channel answers.
      const refused = connectClient(server, "/");
      await assert.rejects(connected(refused));
      refused.close();
      answer = await server.control("POST", "/stop");
      assert.deepEqual(answer.body, { ok: true, listening: false, wasListening: false });

      const back = once(socket, "connect", "reconnect after start", WAIT_MS);
      answer = await server.control("POST", "/start");
      assert.deepEqual(answer.body, { ok: true, listening: true, port });
      await back;
      const ack = await withTimeout(socket.emitWithAck("echo", "back"), WAIT_MS, "ack after restart");
      assert.equal(ack, "back");
      answer = await server.control("POST", "/start");
      assert.deepEqual(answer.body, { ok: true, listening: true, port }, "start while listening is harmless");
    } finally {
      socket.close();
      v3.close();
    }
  });

  await t.test("flood delivers count table events then floodDone", async () => {
    const socket = await connected(connectClient(server, "/"));
    try {
      const count = 3000;
      const sizes = [];
      const seqs = [];
      socket.on("tableEvent", (event) => {
        seqs.push(event.seq);
        if (sizes.length < 10) sizes.push(Buffer.byteLength(JSON.stringify(event)));
        assert.equal(typeof event.roomId, "string");
        assert.ok(Array.isArray(event.players) && event.players.length > 0);
        assert.equal(typeof event.players[0].name, "string");
        assert.equal(typeof event.players[0].chips, "number");
        assert.equal(event.players[0].cards.length, 2);
        assert.equal(typeof event.isTournament, "boolean");
      });
      const done = once(socket, "floodDone", "floodDone", 10000);
      const answer = await server.control("POST", "/flood", {
        namespace: "/",
        to: socket.id,
        event: "tableEvent",
        count,
        payloadBytes: 1000,
      });
      assert.deepEqual(answer.body, { ok: true, count });
      assert.deepEqual(await done, [count]);
      assert.equal(seqs.length, count);
      assert.ok(seqs.every((s, i) => s === i), "events arrive in order, each once");
      for (const size of sizes) assert.ok(size >= 1000 && size < 1200, `payload of ${size} bytes`);
    } finally {
      socket.close();
    }
  });

  await t.test("flood reaches an EIO=3 socket on a namespace with a custom event", async () => {
    const v3 = await FrameClient.open(server.wsUrl(3));
    try {
      await v3.next((f) => f === "40", WAIT_MS, "v3 root connect");
      v3.send("40/chat,");
      await v3.next((f) => f === "40/chat,", WAIT_MS, "v3 /chat connect");
      const { body } = await server.control("GET", "/clients");
      const to = body.clients[0].namespaces["/chat"];
      const answer = await server.control("POST", "/flood", { namespace: "/chat", to, event: "tick", count: 50, payloadBytes: 200 });
      assert.equal(answer.body.ok, true);
      assert.equal(await v3.next((f) => f.startsWith("42/chat,[\"floodDone\""), WAIT_MS, "floodDone"), '42/chat,["floodDone",50]');
      const ticks = v3.frames.filter((f) => f.startsWith('42/chat,["tick",'));
      assert.equal(ticks.length, 50);
      const first = JSON.parse(ticks[0].slice("42/chat,".length))[1];
      assert.ok(Buffer.byteLength(JSON.stringify(first)) >= 200);
    } finally {
      v3.close();
    }
  });
});
