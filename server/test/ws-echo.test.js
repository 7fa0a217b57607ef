"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const WebSocket = require("ws");
const { startServer, connectClient, connected, withTimeout, WAIT_MS } = require("../test-support/helpers");

function open(url) {
  const ws = new WebSocket(url);
  return withTimeout(
    new Promise((resolve, reject) => {
      ws.once("open", () => resolve(ws));
      ws.once("error", reject);
      ws.once("unexpected-response", (_req, res) => reject(new Error(`HTTP ${res.statusCode}`)));
    }),
    WAIT_MS,
    `open ${url}`
  );
}

function nextMessage(ws) {
  return withTimeout(
    new Promise((resolve) => ws.once("message", (data, isBinary) => resolve({ data, isBinary }))),
    WAIT_MS,
    "echoed message"
  );
}

test("the bare WebSocket echo sends every message back as it came", async (t) => {
  const server = await startServer();
  t.after(() => server.close());
  const ws = await open(`ws://127.0.0.1:${server.app.port}/bench-echo`);
  t.after(() => ws.terminate());

  const cases = [
    { name: "a Socket.IO frame as text", data: '420["echo",{"kind":"ping","seat":3,"chips":1500}]', binary: false },
    { name: "text beyond ASCII", data: "é€😀", binary: false },
    { name: "binary", data: Buffer.from([0, 255, 4, 2]), binary: true },
  ];
  for (const c of cases) {
    const answer = nextMessage(ws);
    ws.send(c.data, { binary: c.binary });
    const { data, isBinary } = await answer;
    assert.equal(isBinary, c.binary, c.name);
    assert.deepEqual(Buffer.from(data), Buffer.from(c.data), c.name);
  }
});

test("other upgrade paths are not the echo's, and socket.io still connects beside it", async (t) => {
  const server = await startServer();
  t.after(() => server.close());
  await assert.rejects(open(`ws://127.0.0.1:${server.app.port}/bench-echo-not`));
  const socket = await connected(connectClient(server, "/"));
  socket.close();
});
