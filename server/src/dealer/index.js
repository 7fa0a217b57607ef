"use strict";

// The hand engine of the development server's cash tables (see README.md).

const { createDealer, ChipConservationError, DEFAULTS } = require("./dealer");
const { createVirtualClock } = require("./virtual-clock");

module.exports = { createDealer, ChipConservationError, DEFAULTS, createVirtualClock };
