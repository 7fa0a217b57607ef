"use strict";

// Questions about a hand in play that change nothing: who is still in, who
// can act, seat order from the button, the pots and their owners, a
// player's status and hand rank. `hand` is the engine's hand object
// (dealer.js); amounts are units (amounts.js).

const { evaluate } = require("./cards");
const { computePots } = require("./pots");
const { PlayerStatus } = require("./vocab");
const { toChips } = require("./amounts");

const live = (hand) => hand.players.filter((p) => !p.folded);
const canAct = (p) => !p.folded && !p.allIn;
const contributions = (hand, collectedOnly = false) =>
  hand.players.map((p) => ({ key: p.playerId, amount: collectedOnly ? p.total - p.bet : p.total, folded: p.folded, allIn: p.allIn }));
const byId = (hand, playerId) => hand.players.find((p) => p.playerId === playerId) || null;
// Seat order starting from the first seat left of the button.
const fromButton = (hand, p) => (hand.players.indexOf(p) - hand.dealerIndex - 1 + 2 * hand.players.length) % hand.players.length;

// The owner of a side pot, whose seat shows its badge: the all-in player
// whose stack closed it, else (the open pot) its first player left of the button.
function potOwner(hand, pot) {
  const key = pot.closedBy ?? [...pot.eligible].sort((a, b) => fromButton(hand, byId(hand, a)) - fromButton(hand, byId(hand, b)))[0];
  return byId(hand, key);
}

function sidePots(hand, collectedOnly) {
  const pots = computePots(contributions(hand, collectedOnly));
  return {
    pots,
    record: {
      sidePot: pots.slice(1).map((pot) => {
        const owner = potOwner(hand, pot);
        return { sidePotPlayerID: owner ? owner.playerId : "", sidePotAmount: toChips(pot.amount), sidePotPlayerSeatIndex: owner ? owner.seatIndex : 0 };
      }),
      mainPot: pots.length > 0 ? toChips(pots[0].amount) : 0,
    },
  };
}

const tableTotal = (hand) => toChips(hand.players.reduce((sum, p) => sum + p.total, 0));

function statusOf(p) {
  if (p.folded) return PlayerStatus.Fold;
  if (p.allIn) return PlayerStatus.Allin;
  return PlayerStatus.Playing;
}

function rankOf(hand, p) {
  return { player_id: p.playerId, rank_name: evaluate(p.cards, hand.board).name };
}

module.exports = { live, canAct, contributions, byId, fromButton, potOwner, sidePots, tableTotal, statusOf, rankOf };
