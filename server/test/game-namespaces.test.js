"use strict";

const test = require("node:test");
const assert = require("node:assert");
const { io: connect } = require("socket.io-client");
const { createServer } = require("../src/app");

test("the tournament namespaces accept connections", async (t) => {
  const server = createServer({ host: "127.0.0.1", port: 0, logLevel: "silent" });
  await server.listen();
  t.after(() => server.close());
  for (const nsp of ["/cash_regular_texas", "/cash_sng_texas"]) {
    const socket = connect(`http://127.0.0.1:${server.port}${nsp}`, { transports: ["websocket"], reconnection: false });
    await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no connect on ${nsp}`)), 5000);
      socket.on("connect", () => { clearTimeout(timer); resolve(); });
      socket.on("connect_error", (e) => { clearTimeout(timer); reject(e); });
    });
    assert.ok(socket.connected);
    socket.close();
  }
});
