"use strict";

// Application version texts as the client sends them ("1.2.3", possibly with
// a leading "v" or a suffix such as "1.2.3a" or "1.2.3-beta").

const STRICT = /^\d{1,9}\.\d{1,9}\.\d{1,9}$/;

/** Whether text is an X.Y.Z version (the form the options and control verbs take). */
function isStrictVersion(text) {
  return typeof text === "string" && STRICT.test(text);
}

/** The numeric parts of a version text, or null when it has none. */
function parseVersion(text) {
  if (typeof text !== "string") return null;
  const match = /^v?(\d{1,9}(?:\.\d{1,9})*)/i.exec(text.trim());
  return match ? match[1].split(".").map(Number) : null;
}

function compareParts(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    const d = (a[i] || 0) - (b[i] || 0);
    if (d !== 0) return d < 0 ? -1 : 1;
  }
  return 0;
}

/**
 * Whether an app version is below the minimum. A minimum of all zeros lets
 * everything in; otherwise a text without a version number is below it.
 */
function isBelowMinimum(appVersion, minimum) {
  const min = parseVersion(minimum) || [0];
  if (min.every((n) => n === 0)) return false;
  const given = parseVersion(appVersion);
  return given === null || compareParts(given, min) < 0;
}

module.exports = { isStrictVersion, parseVersion, isBelowMinimum, compareParts };
