"use strict";

// The end of a street and of a hand: the uncalled bet returned
// ("RevertPoint"), the next street's cards ("RoundComplete") or the run-out,
// the pot to the last player left ("RevertPointFolded"), the showdown with
// its pots and splits, and "GameFinished" with the table's summary of the
// hand; then the pause before the next one. `ctx` is the engine's shared
// state (dealer.js).

const { evaluate, bestOf } = require("./cards");
const { uncalled, split } = require("./pots");
const { ROUNDS, SHOWDOWN } = require("./vocab");
const { winnerEntry, playerCards } = require("./payloads");
const { toChips } = require("./amounts");
const { live, canAct, contributions, byId, fromButton, potOwner, sidePots, rankOf } = require("./hand-state");

function streetParts(ctx) {
  const { st, opts, roomId, log, emit, later, cancel, checkChips } = ctx;

  // Returns the part of the top bet nobody matched to its (still playing) owner.
  function returnUncalled(hand) {
    const u = uncalled(contributions(hand));
    if (!u) return;
    const p = byId(hand, u.key);
    if (!p || p.folded) return;
    p.stack += u.amount;
    p.total -= u.amount;
    p.bet = Math.max(0, p.bet - u.amount);
    if (p.stack > 0) p.allIn = false;
    ctx.syncSeats(hand);
    checkChips(hand, "returning an uncalled bet");
    emit("RevertPoint", winnerEntry({ roomId, playerId: p.playerId, playerName: p.username, amount: toChips(u.amount), chips: toChips(p.stack), winnerSeatIndex: p.seatIndex }));
  }

  function endStreet(hand) {
    if (hand !== st.hand || hand.finished) return;
    ctx.endTurn(hand);
    if (live(hand).length === 1) return finishByFold(hand);
    returnUncalled(hand);
    for (const p of hand.players) {
      p.bet = 0;
      p.talked = false;
      p.actedLevel = null;
    }
    hand.currentBet = 0;
    hand.minIncrement = hand.bigBlind;
    hand.fullRaiseLevel = 0;
    hand.betsCount = 0;
    if (hand.round < 3) {
      hand.round += 1;
      hand.deck.pop(); // burnt
      const count = hand.round === 1 ? 3 : 1;
      for (let i = 0; i < count; i++) hand.board.push(hand.deck.pop());
    } else hand.round = SHOWDOWN;
    const { record } = sidePots(hand, false);
    const showRanks = hand.round === SHOWDOWN || opts.publicHandRanks;
    emit("RoundComplete", {
      roomId,
      roundStarted: ROUNDS[hand.round],
      cards: [...hand.board],
      potAmount: toChips(hand.players.reduce((sum, p) => sum + p.total, 0)),
      playersRank: showRanks ? live(hand).map((p) => rankOf(hand, p)) : [],
      PlayerSidePot: record,
    });
    if (hand.round === SHOWDOWN) return showdown(hand);
    const bettors = hand.players.filter(canAct).length;
    if (bettors >= 2) {
      hand.phase = "betting";
      hand.flowTimer = later(opts.streetDelayMs, () => {
        hand.flowTimer = null;
        ctx.continueBetting(hand, hand.dealerIndex);
      });
    } else {
      hand.phase = "runout";
      hand.flowTimer = later(opts.runoutDelayMs, () => {
        hand.flowTimer = null;
        endStreet(hand);
      });
    }
  }

  function finishByFold(hand) {
    ctx.endTurn(hand);
    cancel(hand.flowTimer);
    hand.flowTimer = null;
    returnUncalled(hand);
    const winner = live(hand)[0];
    const pot = hand.players.reduce((sum, p) => sum + p.total, 0);
    for (const p of hand.players) {
      p.total = 0;
      p.bet = 0;
    }
    winner.stack += pot;
    hand.payouts = { [winner.playerId]: toChips(pot) };
    ctx.syncSeats(hand);
    checkChips(hand, "paying a folded hand");
    emit("RevertPointFolded", winnerEntry({ roomId, playerId: winner.playerId, playerName: winner.username, amount: toChips(pot), chips: toChips(winner.stack), winnerSeatIndex: winner.seatIndex }));
    endHand(hand, [], new Set([winner.playerId]));
  }

  function showdown(hand) {
    const players = live(hand);
    hand.showdownPlayers = players.map((p) => p.playerId);
    emit("GameFinishedPlayersCards", { roomId, playersCards: players.map((p) => playerCards(roomId, p.playerId, p.cards)) });
    const evaluations = new Map(players.map((p) => [p.playerId, evaluate(p.cards, hand.board)]));
    const { pots } = sidePots(hand, false);
    const winners = [];
    const won = new Set();
    pots.forEach((pot, k) => {
      const contenders = pot.eligible.map((key) => byId(hand, key));
      const best = bestOf(contenders.map((p) => evaluations.get(p.playerId))).map((i) => contenders[i]);
      best.sort((a, b) => fromButton(hand, a) - fromButton(hand, b));
      const owner = k === 0 ? null : potOwner(hand, pot);
      for (const share of split(pot.amount, best.map((p) => p.playerId))) {
        const p = byId(hand, share.key);
        const e = evaluations.get(p.playerId);
        p.stack += share.amount;
        won.add(p.playerId);
        winners.push(
          winnerEntry({
            roomId,
            playerId: p.playerId,
            playerName: p.username,
            amount: toChips(share.amount),
            winningType: e.name,
            chips: toChips(p.stack),
            sidePotPlayerIndex: owner ? owner.seatIndex : -1,
            sidePotPlayerId: owner ? owner.playerId : "",
            winnerSeatIndex: owner ? owner.seatIndex : p.seatIndex,
            bestCards: e.cards,
          }),
        );
      }
    });
    for (const p of hand.players) {
      p.total = 0;
      p.bet = 0;
    }
    ctx.syncSeats(hand);
    checkChips(hand, "the showdown");
    endHand(hand, winners, won);
  }

  // What each winner took in all, in chips.
  function payoutsOf(winners) {
    const out = {};
    for (const w of winners) out[w.playerId] = Math.round(((out[w.playerId] || 0) + w.amount) * 100) / 100;
    return out;
  }

  function endHand(hand, winners, won) {
    hand.finished = true;
    hand.phase = "finished";
    for (const p of hand.players) st.winstreak.set(p.playerId, won.has(p.playerId) ? (st.winstreak.get(p.playerId) || 0) + 1 : 0);
    st.previousGameId = hand.gameId;
    st.previousGameNumber = hand.gameNumber;
    emit("GameFinished", { winners, players: ctx.playersBrief(hand), headsUpFinished: 0, previousGameId: hand.gameId, previousGameNumber: hand.gameNumber, roomId });
    ctx.refreshPlayers();
    if (typeof opts.onHandEnd === "function") {
      try {
        opts.onHandEnd({
          gameId: hand.gameId,
          gameNumber: hand.gameNumber,
          winners: [...won],
          stacks: Object.fromEntries(hand.players.map((p) => [p.playerId, toChips(p.stack)])),
          startStacks: { ...(hand.startStacks || {}) },
          holeCards: Object.fromEntries(hand.players.map((p) => [p.playerId, [...p.cards]])),
          folded: hand.players.filter((p) => p.folded).map((p) => p.playerId),
          // What a hand history needs: who was dealt in with which stack, every
          // action, the board, who showed at the showdown and what each won.
          players: hand.players.map((p) => ({ playerId: p.playerId, username: p.username, seatIndex: p.seatIndex, isBot: p.isBot, startStack: hand.startStacks[p.playerId] })),
          history: hand.history.map((e) => ({ ...e })),
          board: [...hand.board],
          showdown: hand.showdownPlayers ? [...hand.showdownPlayers] : [],
          winnerEntries: winners.map((w) => ({ ...w, bestCards: [...w.bestCards] })),
          payouts: hand.payouts || payoutsOf(winners),
          smallBlind: toChips(hand.smallBlind),
          bigBlind: toChips(hand.bigBlind),
        });
      } catch (err) {
        log.error(`dealer ${roomId}: onHandEnd failed:`, err);
      }
    }
    hand.flowTimer = later(opts.finishDelayMs, () => {
      hand.flowTimer = null;
      if (st.hand === hand) st.hand = null;
      emit("ResetGame", { roomId });
      ctx.refreshPlayers();
      ctx.scheduleStart();
    });
  }

  return { endStreet, finishByFold };
}

module.exports = { streetParts };
