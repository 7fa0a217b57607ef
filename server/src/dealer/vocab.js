"use strict";

// The numbers and names the client reads: action numbers, seat states and
// street names.

const PokerPlayerAction = Object.freeze({
  SmallBlind: 0,
  BigBlind: 1,
  Check: 2,
  Bet: 3,
  Call: 4,
  Fold: 6,
  Timeout: 7,
  Allin: 8,
});

const PlayerStatus = Object.freeze({
  None: "None",
  Subscribed: "Subscribed",
  Waiting: "Waiting",
  Playing: "Playing",
  Fold: "Fold",
  Allin: "Allin",
  Ideal: "Ideal",
});

const ROUNDS = ["Preflop", "Flop", "Turn", "River", "Showdown"];
const SHOWDOWN = 4;

module.exports = { PokerPlayerAction, PlayerStatus, ROUNDS, SHOWDOWN };
