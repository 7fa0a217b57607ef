"use strict";

// The texts of the tournament engine's answers (registration, the tables'
// leave and seat refusals, re-buys); tournaments.js adds the requests' own.

const MESSAGES = Object.freeze({
  registered: (name) => `You are registered for ${name}.`,
  unregistered: (name) => `You are unregistered from ${name}; the buy-in went back to your balance.`,
  already: "You are already registered for this tournament.",
  closedStarted: "Registration is closed: the tournament has started.",
  closedOver: "Registration is closed: the tournament is over.",
  full: "The tournament is full.",
  noChips: "You do not have enough chips to register for this tournament.",
  notRegistered: "You are not registered for this tournament.",
  cannotUnregister: "You cannot unregister: the tournament has started.",
  noAccount: "No such player.",
  seatsGiven: "Seats at tournament tables are given by the tournament.",
  leftKeepSeat: "You left the table. Your seat stays in the tournament until you come back.",
  left: "You left the table.",
  noRebuy: "No re-buy is open for you.",
  rebuyCosts: (price) => `A re-buy costs ${price}.`,
  rebuyNoChips: "You do not have enough chips for a re-buy.",
  rebuyLimits: "Re-buy limits",
  rebuyDone: (chips) => `Re-buy done: ${chips} chips added to your stack.`,
});

module.exports = { MESSAGES };
