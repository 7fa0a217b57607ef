"use strict";

// Amounts of the hand engine: whole units of 1/100 chip, so that sums and
// splits are exact; events carry chips.

const UNIT = 100;

const toUnits = (chips) => Math.round(Number(chips) * UNIT);
const toChips = (units) => units / UNIT;
const money = (units) => String(toChips(units));

/** A finite number, or a text that is one (the client sends amounts as text); else NaN. */
function parseAmount(value) {
  if (typeof value === "number") return Number.isFinite(value) ? value : NaN;
  if (typeof value === "string" && /^\s*[+-]?(\d+(\.\d*)?|\.\d+)\s*$/.test(value)) return Number(value);
  return NaN;
}

module.exports = { UNIT, toUnits, toChips, money, parseAmount };
