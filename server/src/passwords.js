"use strict";

// Password hashing. A password is kept only as a scrypt hash with a random
// salt of its own; the cost parameters travel with every record so that a
// file written with other parameters still verifies. Hashes are compared in
// constant time. Nothing here logs.

const crypto = require("crypto");

const SCHEME = "scrypt";
const DEFAULT_COST = Object.freeze({ N: 16384, r: 8, p: 1 });
const KEY_BYTES = 32;
const SALT_BYTES = 16;
const MAX_N = 2 ** 20;

function scrypt(password, salt, { N, r, p }) {
  return new Promise((resolve, reject) => {
    crypto.scrypt(password, salt, KEY_BYTES, { N, r, p, maxmem: 256 * N * r + 1024 * 1024 }, (err, key) =>
      err ? reject(err) : resolve(key)
    );
  });
}

/** Resolves { scheme, N, r, p, salt, hash } (salt and hash base64) for a password text. */
async function hashPassword(password, cost = DEFAULT_COST) {
  const salt = crypto.randomBytes(SALT_BYTES);
  const key = await scrypt(password.normalize("NFC"), salt, cost);
  return { scheme: SCHEME, N: cost.N, r: cost.r, p: cost.p, salt: salt.toString("base64"), hash: key.toString("base64") };
}

/** Whether a stored record has the shape hashPassword produces (used when loading files). */
function isPasswordRecord(record) {
  if (!record || typeof record !== "object") return false;
  const { scheme, N, r, p, salt, hash } = record;
  return (
    scheme === SCHEME &&
    Number.isInteger(N) && N > 1 && N <= MAX_N && (N & (N - 1)) === 0 &&
    Number.isInteger(r) && r >= 1 && r <= 32 &&
    Number.isInteger(p) && p >= 1 && p <= 16 &&
    typeof salt === "string" && Buffer.from(salt, "base64").length >= 8 &&
    typeof hash === "string" && Buffer.from(hash, "base64").length === KEY_BYTES
  );
}

/** Resolves whether password matches the record; false for a malformed record. */
async function verifyPassword(password, record) {
  if (typeof password !== "string" || !isPasswordRecord(record)) return false;
  const expected = Buffer.from(record.hash, "base64");
  let key;
  try {
    key = await scrypt(password.normalize("NFC"), Buffer.from(record.salt, "base64"), record);
  } catch {
    return false;
  }
  return key.length === expected.length && crypto.timingSafeEqual(key, expected);
}

// A record no password matches (its hash is random), verified against when
// the user name is unknown so that both refusals cost the same time.
function decoyRecord(cost = DEFAULT_COST) {
  return {
    scheme: SCHEME,
    N: cost.N,
    r: cost.r,
    p: cost.p,
    salt: crypto.randomBytes(SALT_BYTES).toString("base64"),
    hash: crypto.randomBytes(KEY_BYTES).toString("base64"),
  };
}

module.exports = { hashPassword, verifyPassword, isPasswordRecord, decoyRecord, DEFAULT_COST };
