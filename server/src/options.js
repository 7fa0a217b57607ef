"use strict";

// Command-line parsing for the development server. Kept free of side effects
// so that tests can check every option and every error message.

const USAGE = `usage: node src/main.js [options]
  --host HOST            game listener address (default 127.0.0.1)
  --port PORT            game listener port, 0 picks a free one (default 0)
  --control-port PORT    test-control listener port on 127.0.0.1 (default 0)
  --control-token TOKEN  bearer token of the control channel (default random)
  --seed N               seed of the random generator (default random)
  --ping-interval MS     heartbeat interval (default 25000)
  --ping-timeout MS      heartbeat timeout (default 20000)
  --tls-cert FILE        serve https/wss with this certificate (PEM) ...
  --tls-key FILE         ... and this private key (PEM)
  --log-level LEVEL      debug, info, warn, error or silent (default info)
  --accounts-file FILE   keep the accounts in this JSON file (default: memory only)
  --min-app-version V    refuse logins from app versions below X.Y.Z (default 0.0.0)
  --store-url URL        http(s) store page sent with the "updateApp" refusal
  --session-grace MS     how long a session waits for a reconnection (default 30000)
  --hand-pace FACTOR     scale the dealer's pauses and the bots' thinking by FACTOR,
                         0.01 to 1 (default 1); turn clocks keep their length
  --store-receipt-key KEY  key the sandbox chip store signs its receipts with
                         (default: a development key)
  --ignore-stdin         keep running when stdin closes
  --help                 print this text`;

const DEFAULTS = Object.freeze({
  host: "127.0.0.1",
  port: 0,
  controlPort: 0,
  controlToken: undefined,
  seed: undefined,
  pingInterval: 25000,
  pingTimeout: 20000,
  tlsCert: undefined,
  tlsKey: undefined,
  logLevel: "info",
  exitOnStdinClose: true,
  accountsFile: undefined,
  minAppVersion: "0.0.0",
  storeUrl: "https://example.com/holdem/update",
  sessionGraceMs: 30000,
  handPace: 1,
  // The sandbox chip store's receipt signing key: a development value, to be
  // replaced on any server that others can reach.
  storeReceiptKey: "holdem-development-store-receipts",
});

const { isStrictVersion } = require("./version");

function isWebAddress(text) {
  try {
    const url = new URL(text);
    return url.protocol === "http:" || url.protocol === "https:";
  } catch {
    return false;
  }
}

const LOG_LEVELS = ["debug", "info", "warn", "error", "silent"];

class UsageError extends Error {}

function parseInteger(name, text, min, max) {
  if (!/^\d+$/.test(text)) throw new UsageError(`${name} needs a whole number, got "${text}"`);
  const value = Number(text);
  if (value < min || value > max) throw new UsageError(`${name} must be between ${min} and ${max}`);
  return value;
}

/**
 * Parses argv (without node and script) into an options object.
 * Returns { help: true } for --help; throws UsageError on bad input.
 */
function parseArgs(argv) {
  const options = { ...DEFAULTS };
  const takeValue = (i, name) => {
    if (i + 1 >= argv.length || argv[i + 1].startsWith("--")) throw new UsageError(`${name} needs a value`);
    return argv[i + 1];
  };
  for (let i = 0; i < argv.length; i++) {
    let arg = argv[i];
    let inlineValue;
    const eq = arg.indexOf("=");
    if (arg.startsWith("--") && eq > 0) {
      inlineValue = arg.slice(eq + 1);
      arg = arg.slice(0, eq);
    }
    const value = () => {
      if (inlineValue !== undefined) return inlineValue;
      const v = takeValue(i, arg);
      i++;
      return v;
    };
    switch (arg) {
      case "--help":
      case "-h":
        return { help: true };
      case "--host":
        options.host = value();
        if (!options.host) throw new UsageError("--host needs a value");
        break;
      case "--port":
        options.port = parseInteger(arg, value(), 0, 65535);
        break;
      case "--control-port":
        options.controlPort = parseInteger(arg, value(), 0, 65535);
        break;
      case "--control-token":
        options.controlToken = value();
        if (!/^[\x21-\x7e]{1,256}$/.test(options.controlToken))
          throw new UsageError("--control-token must be 1-256 visible ASCII characters");
        break;
      case "--seed":
        options.seed = parseInteger(arg, value(), 0, 2 ** 32 - 1);
        break;
      case "--ping-interval":
        options.pingInterval = parseInteger(arg, value(), 1, 2 ** 31 - 1);
        break;
      case "--ping-timeout":
        options.pingTimeout = parseInteger(arg, value(), 1, 2 ** 31 - 1);
        break;
      case "--tls-cert":
        options.tlsCert = value();
        break;
      case "--tls-key":
        options.tlsKey = value();
        break;
      case "--log-level":
        options.logLevel = value();
        if (!LOG_LEVELS.includes(options.logLevel))
          throw new UsageError(`--log-level must be one of ${LOG_LEVELS.join(", ")}`);
        break;
      case "--accounts-file":
        options.accountsFile = value();
        if (!options.accountsFile) throw new UsageError("--accounts-file needs a file name");
        break;
      case "--min-app-version":
        options.minAppVersion = value();
        if (!isStrictVersion(options.minAppVersion)) throw new UsageError("--min-app-version must look like 1.2.3");
        break;
      case "--store-url":
        options.storeUrl = value();
        if (!isWebAddress(options.storeUrl)) throw new UsageError("--store-url must be an http or https address");
        break;
      case "--session-grace":
        options.sessionGraceMs = parseInteger(arg, value(), 1, 2 ** 31 - 1);
        break;
      case "--hand-pace": {
        const text = value();
        const pace = /^\d+(\.\d+)?$/.test(text) ? Number(text) : NaN;
        if (!(pace >= 0.01 && pace <= 1)) throw new UsageError("--hand-pace must be a number from 0.01 to 1");
        options.handPace = pace;
        break;
      }
      case "--store-receipt-key":
        options.storeReceiptKey = value();
        if (!/^[\x21-\x7e]{8,256}$/.test(options.storeReceiptKey))
          throw new UsageError("--store-receipt-key must be 8-256 visible ASCII characters");
        break;
      case "--ignore-stdin":
        if (inlineValue !== undefined) throw new UsageError("--ignore-stdin takes no value");
        options.exitOnStdinClose = false;
        break;
      default:
        throw new UsageError(`unknown option "${arg}"`);
    }
  }
  if ((options.tlsCert === undefined) !== (options.tlsKey === undefined))
    throw new UsageError("--tls-cert and --tls-key go together");
  return options;
}

module.exports = { parseArgs, UsageError, USAGE, DEFAULTS, isWebAddress };
