"use strict";

// What the engine tells about the table: the brief stacks of "PlayerAction"
// and "GameFinished", the "playerInfoList" payload (in-hand stacks, bets and
// states of every seat) and the snapshot a subscriber's answer is made of.
// `ctx` is the engine's shared state (dealer.js).

const { PlayerStatus, ROUNDS } = require("./vocab");
const { toChips } = require("./amounts");
const { byId, sidePots, tableTotal, statusOf, rankOf } = require("./hand-state");

function viewParts(ctx) {
  const { st, roomId, turnSeconds } = ctx;

  function playersBrief(hand) {
    return hand.players.filter((p) => !p.left).map((p) => ({ id: p.playerId, chips: toChips(p.stack), winstreak: st.winstreak.get(p.playerId) || 0 }));
  }

  function playerInfoList() {
    const hand = st.hand;
    const playerInfo = [];
    ctx.seats().forEach((seat, seatIndex) => {
      if (!ctx.validSeat(seat)) return;
      const p = hand && !hand.finished ? byId(hand, seat.playerId) : null;
      const inHand = p && !p.left && p.seatIndex === seatIndex;
      const avatar = Number.isInteger(seat.avatar) ? seat.avatar : 0;
      const chips = inHand ? toChips(p.stack) : Number(seat.chips) || 0;
      const username = typeof seat.username === "string" ? seat.username : "";
      playerInfo.push({
        id: seat.playerId,
        username,
        chips,
        betAmount: inHand ? toChips(p.bet) : 0,
        folded: inHand ? p.folded : false,
        allIn: inHand ? p.allIn : false,
        talked: inHand ? p.talked : false,
        idealPlayer: !!seat.idealPlayer,
        seatIndex,
        cards: [],
        status: inHand ? statusOf(p) : seat.idealPlayer ? PlayerStatus.Ideal : PlayerStatus.Waiting,
        avatar,
        fb_avatar: "",
        token: "",
        player: { playerId: seat.playerId, username, avatar, chips },
      });
    });
    return {
      playerInfo,
      dealerPlayerId: hand ? hand.dealerPlayerId : "",
      smallBlindPlayerId: hand ? hand.smallBlindPlayerId : "",
      bigBlindPlayerId: hand ? hand.bigBlindPlayerId : "",
      roomId,
    };
  }

  const refreshPlayers = () => ctx.emit("playerInfoList", playerInfoList());

  function snapshot(playerId) {
    const hand = st.hand && !st.hand.finished ? st.hand : null;
    const seatStates = {};
    ctx.seats().forEach((seat) => {
      if (!ctx.validSeat(seat)) return;
      const p = hand ? byId(hand, seat.playerId) : null;
      seatStates[seat.playerId] =
        p && !p.left
          ? { folded: p.folded, allIn: p.allIn, talked: p.talked, betAmount: toChips(p.bet), status: statusOf(p) }
          : { folded: false, allIn: false, talked: false, betAmount: 0, status: seat.idealPlayer ? PlayerStatus.Ideal : PlayerStatus.Waiting };
    });
    const own = hand ? byId(hand, playerId) : null;
    const ownInHand = own && !own.left;
    const pots = hand ? sidePots(hand, true) : null;
    return {
      gameId: hand ? hand.gameId : "",
      currentRound: hand ? ROUNDS[hand.round] : "",
      cards: hand ? [...hand.board] : [],
      potAmount: hand ? toChips(hand.players.reduce((sum, p) => sum + p.total - p.bet, 0)) : 0,
      PlayerSidePot: pots ? pots.record : { sidePot: [], mainPot: 0 },
      totalTablePotAmount: hand ? tableTotal(hand) : 0,
      nextTurnPlayerId: hand && hand.turn ? hand.turn.player.playerId : "",
      playersRank: ownInHand && !own.folded ? [rankOf(hand, own)] : [],
      previousGameId: st.previousGameId,
      previousGameNumber: st.previousGameNumber,
      holeCards: ownInHand ? [...own.cards] : [],
      seatStates,
      history: hand ? hand.history.map((e) => ({ ...e })) : [],
      dealerPlayerId: hand ? hand.dealerPlayerId : "",
      smallBlindPlayerId: hand ? hand.smallBlindPlayerId : "",
      bigBlindPlayerId: hand ? hand.bigBlindPlayerId : "",
      turnTime: turnSeconds,
      turn: hand && hand.turn ? { playerId: hand.turn.player.playerId, timer: hand.turn.timer, maxTimer: hand.turn.maxTimer } : null,
    };
  }

  return { playersBrief, playerInfoList, refreshPlayers, snapshot };
}

module.exports = { viewParts };
