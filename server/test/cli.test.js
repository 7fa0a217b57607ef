"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn, execFileSync } = require("child_process");
const { spawnServer, withTimeout, controlRequest, SERVER_DIR } = require("../test-support/helpers");
const { io: ioClient } = require("socket.io-client");
const { parseArgs, DEFAULTS } = require("../src/options");

const LINE = /^\{"event":"listening","port":(\d+),"controlPort":(\d+),"controlToken":"([^"]+)","tls":(true|false)\}$/;

test("command line", async (t) => {
  await t.test("prints one listening line and exits when stdin closes", async () => {
    const server = await spawnServer(["--port", "0", "--seed", "42", "--log-level", "warn"]);
    const match = LINE.exec(server.line);
    assert.ok(match, `listening line: ${server.line}`);
    assert.notEqual(Number(match[1]), 0);
    assert.notEqual(match[1], match[2], "two listeners");
    assert.ok(match[3].length >= 16, "a random token of some length");
    assert.equal(match[4], "false");

    const answer = await controlRequest(server.info.controlPort, "GET", "/clients", undefined, server.info.controlToken);
    assert.deepEqual(answer.body, { ok: true, clients: [] });

    server.child.stdin.end();
    const { code } = await withTimeout(server.exited, 5000, "exit after stdin closed");
    assert.equal(code, 0);
    assert.equal(server.stdout(), `${server.line}\n`, "nothing else on stdout");
  });

  await t.test("exits on SIGTERM and SIGINT", async () => {
    for (const signal of ["SIGTERM", "SIGINT"]) {
      const server = await spawnServer(["--log-level", "silent"]);
      server.child.kill(signal);
      const { code } = await withTimeout(server.exited, 5000, `exit on ${signal}`);
      assert.equal(code, 0, signal);
    }
  });

  await t.test("uses a given control token and refuses others", async () => {
    const server = await spawnServer(["--control-token", "s3cret-token", "--log-level", "silent"]);
    try {
      assert.equal(server.info.controlToken, "s3cret-token");
      const refused = await controlRequest(server.info.controlPort, "GET", "/clients", undefined, "other");
      assert.equal(refused.status, 401);
      const ok = await controlRequest(server.info.controlPort, "GET", "/clients", undefined, "s3cret-token");
      assert.equal(ok.status, 200);
      assert.ok(!server.stderr().includes("s3cret-token"), "the token is never logged");
    } finally {
      server.child.stdin.end();
      await withTimeout(server.exited, 5000, "exit");
    }
  });

  await t.test("rejects bad options with exit code 2", async () => {
    const cases = [["--port", "http"], ["--port", "70000"], ["--frobnicate"], ["--tls-cert", "a.pem"], ["--ping-interval"], ["--log-level", "loud"]];
    for (const args of cases) {
      const child = spawn(process.execPath, [path.join(SERVER_DIR, "src", "main.js"), ...args], { stdio: ["pipe", "pipe", "pipe"] });
      let stderr = "";
      let stdout = "";
      child.stderr.on("data", (d) => (stderr += d));
      child.stdout.on("data", (d) => (stdout += d));
      const code = await withTimeout(new Promise((resolve) => child.once("exit", resolve)), 5000, `exit for ${args}`);
      assert.equal(code, 2, args.join(" "));
      assert.match(stderr, /^error: /, args.join(" "));
      assert.match(stderr, /usage:/);
      assert.equal(stdout, "");
    }
  });

  await t.test("serves TLS when given a certificate and key", async (t2) => {
    let dir;
    try {
      dir = fs.mkdtempSync(path.join(os.tmpdir(), "holdem-tls-"));
      execFileSync("openssl", [
        "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
        "-addext", "subjectAltName=IP:127.0.0.1",
        "-keyout", path.join(dir, "key.pem"), "-out", path.join(dir, "cert.pem"),
      ], { stdio: "ignore", timeout: 10000 });
    } catch {
      t2.skip("openssl is not available to make a test certificate");
      return;
    }
    const server = await spawnServer(["--tls-cert", path.join(dir, "cert.pem"), "--tls-key", path.join(dir, "key.pem"), "--log-level", "silent"]);
    try {
      assert.equal(server.info.tls, true);
      const socket = ioClient(`https://127.0.0.1:${server.info.port}/echo`, {
        transports: ["websocket"],
        reconnection: false,
        ca: fs.readFileSync(path.join(dir, "cert.pem")),
      });
      try {
        const ack = await withTimeout(socket.emitWithAck("echo", { secure: true }), 5000, "echo over TLS");
        assert.deepEqual(ack, { secure: true });
      } finally {
        socket.close();
      }
    } finally {
      server.child.stdin.end();
      await withTimeout(server.exited, 5000, "exit");
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });

  await t.test("passes the account options to the server", async (t2) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "holdem-cli-"));
    t2.after(() => fs.rmSync(dir, { recursive: true, force: true }));
    const file = path.join(dir, "accounts.json");
    const server = await spawnServer(["--accounts-file", file, "--min-app-version", "1.0.0", "--store-url", "https://example.org/get", "--log-level", "info"]);
    const socket = ioClient(`http://127.0.0.1:${server.info.port}/`, { transports: ["websocket"], reconnection: false });
    try {
      const login = (appVersion) =>
        withTimeout(socket.emitWithAck("LoginPlayer", { username: "demo", password: "demo123", forceLogin: false, appVersion }), 5000, "login answer");
      assert.deepEqual(await login("0.9.9"), { status: "failed", result: { storeUrl: "https://example.org/get" }, message: "updateApp", statusCode: "426" });
      assert.equal((await login("1.0.0")).status, "success");
      assert.equal(JSON.parse(fs.readFileSync(file, "utf8")).accounts[0].username, "demo");
    } finally {
      socket.close();
      server.child.stdin.end();
      await withTimeout(server.exited, 5000, "exit");
    }
    assert.ok(!server.stderr().includes("demo123"), "the password is never logged");
  });

  await t.test("a missing certificate file is a clear start-up error", async () => {
    const child = spawn(process.execPath, [path.join(SERVER_DIR, "src", "main.js"), "--tls-cert", "/nonexistent/c.pem", "--tls-key", "/nonexistent/k.pem"], { stdio: ["pipe", "pipe", "pipe"] });
    let stderr = "";
    child.stderr.on("data", (d) => (stderr += d));
    const code = await withTimeout(new Promise((resolve) => child.once("exit", resolve)), 5000, "exit");
    assert.equal(code, 1);
    assert.match(stderr, /cannot set the server up: .*nonexistent/);
  });
});

test("option parsing", async (t) => {
  const cases = [
    { name: "defaults", argv: [], expect: {} },
    { name: "every option", argv: ["--host", "0.0.0.0", "--port", "8080", "--control-port", "8081", "--seed", "9", "--ping-interval", "300", "--ping-timeout", "200", "--control-token", "t", "--ignore-stdin"],
      expect: { host: "0.0.0.0", port: 8080, controlPort: 8081, seed: 9, pingInterval: 300, pingTimeout: 200, controlToken: "t", exitOnStdinClose: false } },
    { name: "inline values", argv: ["--port=1234", "--seed=0"], expect: { port: 1234, seed: 0 } },
    { name: "tls pair", argv: ["--tls-cert", "c.pem", "--tls-key", "k.pem"], expect: { tlsCert: "c.pem", tlsKey: "k.pem" } },
    { name: "account options", argv: ["--accounts-file", "acc.json", "--min-app-version", "1.2.3", "--store-url", "http://127.0.0.1:9/store", "--session-grace", "500"],
      expect: { accountsFile: "acc.json", minAppVersion: "1.2.3", storeUrl: "http://127.0.0.1:9/store", sessionGraceMs: 500 } },
    { name: "hand pace", argv: ["--hand-pace", "0.1"], expect: { handPace: 0.1 } },
  ];
  for (const { name, argv, expect } of cases) {
    await t.test(name, () => {
      assert.deepEqual(parseArgs(argv), { ...DEFAULTS, ...expect });
    });
  }
  await t.test("help", () => assert.deepEqual(parseArgs(["--help"]), { help: true }));
  await t.test("a hand pace scales the dealer's pauses, not the turn clock", () => {
    const { pacedDelays } = require("../src/table-hands");
    const { DEFAULTS: DEALER } = require("../src/dealer");
    const paced = pacedDelays(0.1);
    assert.equal(paced.dealDelayMs, Math.round(DEALER.dealDelayMs * 0.1));
    assert.equal(paced.botMaxMs, Math.round(DEALER.botMaxMs * 0.1));
    assert.equal(paced.turnSeconds, undefined);
    assert.deepEqual(pacedDelays(1), {});
  });
  const errors = [
    [["--seed", "-1"], /whole number/],
    [["--port", "--seed", "3"], /--port needs a value/],
    [["--seed", "1.5"], /whole number/],
    [["--ping-timeout", "0"], /between 1 and/],
    [["--tls-key", "k.pem"], /go together/],
    [["--control-token", "with space"], /visible ASCII/],
    [["--ignore-stdin=yes"], /takes no value/],
    [["--min-app-version", "1.2"], /must look like 1.2.3/],
    [["--min-app-version", "v1.2.3"], /must look like 1.2.3/],
    [["--store-url", "ftp://example.com/app"], /http or https/],
    [["--store-url", "not a url"], /http or https/],
    [["--session-grace", "0"], /between 1 and/],
    [["--accounts-file="], /needs a file name/],
    [["--hand-pace", "0"], /from 0.01 to 1/],
    [["--hand-pace", "2"], /from 0.01 to 1/],
    [["--hand-pace", "fast"], /from 0.01 to 1/],
  ];
  for (const [argv, message] of errors) {
    await t.test(`error: ${argv.join(" ")}`, () => assert.throws(() => parseArgs(argv), message));
  }
});
