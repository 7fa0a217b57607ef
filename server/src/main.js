#!/usr/bin/env node
"use strict";

// Command line of the development server. Prints one JSON line on stdout once
// it listens; logs go to stderr. Exits on SIGTERM, SIGINT and when stdin
// closes, so that a test runner that dies never leaves a server behind.

const { parseArgs, UsageError, USAGE } = require("./options");
const { createLogger } = require("./log");
const { createServer } = require("./app");

function fail(message, code) {
  process.stderr.write(`${message}\n`);
  process.exit(code);
}

async function main() {
  let options;
  try {
    options = parseArgs(process.argv.slice(2));
  } catch (err) {
    if (err instanceof UsageError) fail(`error: ${err.message}\n${USAGE}`, 2);
    throw err;
  }
  if (options.help) {
    process.stdout.write(`${USAGE}\n`);
    return;
  }

  const log = createLogger(options.logLevel);
  let app;
  try {
    app = createServer({ ...options, log });
  } catch (err) {
    fail(`error: cannot set the server up: ${err.message}`, 1);
  }

  let shuttingDown = false;
  const shutdown = (why) => {
    if (shuttingDown) return;
    shuttingDown = true;
    log.info(`shutting down (${why})`);
    // A hung close must not keep the process alive.
    setTimeout(() => process.exit(0), 2000).unref();
    app.close().then(
      () => process.exit(0),
      (err) => {
        log.error("shutdown failed:", err);
        process.exit(1);
      }
    );
  };
  process.on("SIGTERM", () => shutdown("SIGTERM"));
  process.on("SIGINT", () => shutdown("SIGINT"));

  let info;
  try {
    info = await app.listen();
  } catch (err) {
    fail(`error: cannot listen: ${err.message}`, 1);
  }
  process.stdout.write(`${JSON.stringify(info)}\n`);

  if (options.exitOnStdinClose) {
    process.stdin.on("end", () => shutdown("stdin closed"));
    process.stdin.on("close", () => shutdown("stdin closed"));
    process.stdin.on("error", () => shutdown("stdin error"));
    process.stdin.on("data", () => {}); // input is ignored, only its end matters
    process.stdin.resume();
  }
}

main().catch((err) => fail(`error: ${err.stack || err}`, 1));
