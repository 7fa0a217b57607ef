"use strict";

// Feature modules hook into namespaces and the control channel through the
// registry; one module's failure does not break the others.

const test = require("node:test");
const assert = require("node:assert/strict");
const { startServer, connectClient, connected, withTimeout, once, WAIT_MS } = require("../test-support/helpers");
const echo = require("../src/echo");
const { createServer } = require("../src/app");
const { createLogger } = require("../src/log");

test("module registry", async (t) => {
  const seen = [];
  const broken = {
    name: "broken",
    setup(context) {
      context.onConnection("/", () => {
        throw new Error("this module is broken");
      });
    },
  };
  const greeter = {
    name: "greeter",
    setup(context) {
      context.services.set("greeter", { greeting: "welcome" });
      context.onConnection("/", (socket) => {
        seen.push(socket.id);
        socket.emit("hello", context.services.get("greeter").greeting);
      });
      context.control.add("GET", "/greeted", () => ({ count: seen.length }));
    },
  };
  const server = await startServer({ modules: [echo, broken, greeter] });
  t.after(() => server.close());

  await t.test("handlers run in registration order, past a throwing one", async () => {
    const socket = connectClient(server, "/");
    const hello = once(socket, "hello", "greeting");
    await connected(socket);
    try {
      assert.deepEqual(await hello, ["welcome"]);
      assert.deepEqual(seen, [socket.id]);
      assert.equal(await withTimeout(socket.emitWithAck("echo", 5), WAIT_MS, "echo ack"), 5, "echo still answers");
    } finally {
      socket.close();
    }
  });

  await t.test("a module adds a control verb", async () => {
    const answer = await server.control("GET", "/greeted");
    assert.deepEqual(answer.body, { ok: true, count: 1 });
  });

  await t.test("bad registrations are refused", () => {
    const quiet = { log: createLogger("silent") };
    assert.throws(() => createServer({ ...quiet, modules: [echo, echo] }), /registered twice/);
    assert.throws(() => createServer({ ...quiet, modules: [{ name: "x" }] }), /setup/);
    assert.throws(
      () => createServer({ ...quiet, modules: [{ name: "dup", setup: (c) => c.control.add("GET", "/clients", () => ({})) }] }),
      /defined twice/
    );
  });
});
