"use strict";

// Builders of the records the client decodes, key for key: every field it
// declares is present with its JSON type (texts, numbers, integers, lists),
// so a decoder never falls back to an initial value by accident.

/** PokerGameWinner.Wnr: one pot won; also "RevertPoint" and "RevertPointFolded". */
function winnerEntry({ roomId, playerId, playerName, amount, winningType = "", chips, sidePotPlayerIndex = -1, sidePotPlayerId = "", winnerSeatIndex, bestCards = [] }) {
  return {
    roomId,
    playerId,
    playerName,
    amount,
    winningType,
    chips,
    sidePotPlayerIndex,
    sidePotPlayerId,
    winnerSeatIndex,
    bestCards,
  };
}

/** PlayerAction.PA: one action (also a hand history element). */
function actionEntry({ roomId, playerId, betAmount, action, hasRaised, gameRound }) {
  return { roomId, playerId, betAmount, action, hasRaised, gameRound };
}

/** ButtonAction, from turnOptions() converted by `money`. */
function buttonAction(options, money) {
  const offered = options.bet || options.raise;
  return {
    allIn: options.allIn,
    check: options.check,
    call: options.call,
    raise: options.raise,
    bet: options.bet,
    minRaise: money(options.minAdd),
    maxRaise: money(options.maxAdd),
    callAmount: money(options.callAmount),
    allInAmount: money(options.allInAmount),
    betAmount: offered ? money(options.minAdd) : 0,
  };
}

/** PlayerCards: one player's cards. */
function playerCards(roomId, playerId, cards, cardActiveTime = 1.5) {
  return { roomId, playerId, cards: [...cards], cardActiveTime };
}

module.exports = { winnerEntry, actionEntry, buttonAction, playerCards };
