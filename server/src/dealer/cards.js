"use strict";

// Cards as the client spells them: rank character then suit character
// ("AS", "TD", "2H"), the deck, the seeded shuffle and hand ranking.

const { Hand } = require("pokersolver");

const RANKS = ["2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K", "A"];
const SUITS = ["S", "D", "C", "H"];
// The face-down card.
const BACK = "BC";

function newDeck() {
  const deck = [];
  for (const suit of SUITS) for (const rank of RANKS) deck.push(rank + suit);
  return deck;
}

/** Fisher-Yates with the injected generator's next() in [0, 1). */
function shuffle(cards, random) {
  for (let i = cards.length - 1; i > 0; i--) {
    const j = Math.floor(random.next() * (i + 1));
    [cards[i], cards[j]] = [cards[j], cards[i]];
  }
  return cards;
}

function shuffledDeck(random) {
  return shuffle(newDeck(), random);
}

/** 0 (two) .. 12 (ace); -1 for anything else. */
function rankIndex(code) {
  return typeof code === "string" ? RANKS.indexOf(code[0]) : -1;
}

// The ranking library writes suits in lower case.
const toSolver = (code) => code[0] + code[1].toLowerCase();
const fromSolver = (card) => card.value + card.suit.toUpperCase();

/**
 * The best hand of hole cards plus board: { solved, name, cards } where name
 * is the hand's name as the table shows it ("Two Pair", "Royal Flush") and
 * cards its five (or fewer, before the flop) cards in our codes.
 */
function evaluate(holeCards, board) {
  const solved = Hand.solve([...holeCards, ...board].map(toSolver));
  const name = solved.descr === "Royal Flush" ? "Royal Flush" : solved.name;
  return { solved, name, cards: solved.cards.map(fromSolver) };
}

/** Indexes (into `evaluations`) of the best hands; ties give several. */
function bestOf(evaluations) {
  const winners = new Set(Hand.winners(evaluations.map((e) => e.solved)));
  const result = [];
  evaluations.forEach((e, i) => {
    if (winners.has(e.solved)) result.push(i);
  });
  return result;
}

module.exports = { RANKS, SUITS, BACK, newDeck, shuffle, shuffledDeck, rankIndex, evaluate, bestOf };
