"use strict";

const crypto = require("crypto");

// A small seeded generator (mulberry32) so that a server started with --seed
// produces the same sequence every run: test fixtures, flood payloads and,
// later, the deck all draw from it.
function createRandom(seed) {
  let state = (seed === undefined || seed === null ? crypto.randomInt(0, 2 ** 32) : Number(seed)) >>> 0;
  const initialSeed = state;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    seed: initialSeed,
    /** Uniform float in [0, 1). */
    next,
    /** Uniform integer in [min, max]. */
    int(min, max) {
      return min + Math.floor(next() * (max - min + 1));
    },
    pick(array) {
      return array[Math.floor(next() * array.length)];
    },
    /** Fisher-Yates shuffle in place; returns the array. */
    shuffle(array) {
      for (let i = array.length - 1; i > 0; i--) {
        const j = Math.floor(next() * (i + 1));
        [array[i], array[j]] = [array[j], array[i]];
      }
      return array;
    },
  };
}

module.exports = { createRandom };
