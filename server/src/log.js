"use strict";

// Diagnostics go to stderr so that stdout carries only the machine-readable
// listening line. Callers never pass secrets (tokens, passwords) to the logger.

const LEVELS = { debug: 10, info: 20, warn: 30, error: 40, silent: 100 };

function createLogger(level = "info", stream = process.stderr) {
  const threshold = LEVELS[level] !== undefined ? LEVELS[level] : LEVELS.info;
  const write = (name, args) => {
    if (LEVELS[name] < threshold) return;
    const text = args
      .map((a) => (a instanceof Error ? a.message : typeof a === "string" ? a : safeJson(a)))
      .join(" ");
    stream.write(`${new Date().toISOString()} ${name.toUpperCase()} ${text}\n`);
  };
  return {
    level,
    debug: (...args) => write("debug", args),
    info: (...args) => write("info", args),
    warn: (...args) => write("warn", args),
    error: (...args) => write("error", args),
    enabled: (name) => LEVELS[name] >= threshold,
  };
}

function safeJson(value) {
  try {
    return JSON.stringify(value);
  } catch {
    return String(value);
  }
}

module.exports = { createLogger, LEVELS };
