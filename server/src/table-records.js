"use strict";

// The records the cash tables send: the full table state answered to
// "SubscribeRoom" and "ReconnectGame", the seat list pushed as
// "playerInfoList", the re-buy limits, and the amount arithmetic they share.
// Every record holds the keys the client decodes, each with its JSON type.

const TURN_TIME_SECONDS = 15;

/** Amounts are kept in whole cents so that sums of blinds such as 0.5 never drift. */
function cents(amount) {
  return Math.round(amount * 100) / 100;
}

function emptySidePot() {
  return { sidePot: [], mainPot: 0 };
}

function defaultButtons(seat) {
  return {
    sitOutNextHand: seat ? seat.sitOutNextHand : false,
    sitOutNextBigBlind: seat ? seat.sitOutNextBigBlind : false,
    isFold: seat ? seat.defaults.isFold : false,
    isCheck: seat ? seat.defaults.isCheck : false,
    isCall: seat ? seat.defaults.isCall : false,
  };
}

/**
 * The "SubscribeRoom" / "ReconnectGame" answer (PokerGameHistory) for the
 * player playerId. hand: the dealer's view of the hand in play, or null.
 */
function gameHistoryRecord(room, playerId, hand) {
  const d = room.descriptor;
  const seat = room.seats.find((s) => s && s.playerId === playerId) || null;
  const h = hand || {};
  return {
    gameHistory: {
      history: Array.isArray(h.history) ? h.history : [],
      currentRound: typeof h.currentRound === "string" ? h.currentRound : "",
      cards: Array.isArray(h.cards) ? h.cards : [],
      potAmount: typeof h.potAmount === "number" ? h.potAmount : 0,
      PlayerSidePot: h.PlayerSidePot && typeof h.PlayerSidePot === "object" ? h.PlayerSidePot : emptySidePot(),
      totalTablePotAmount: typeof h.totalTablePotAmount === "number" ? h.totalTablePotAmount : 0,
    },
    turnTime: Number.isInteger(h.turnTime) && h.turnTime > 0 ? h.turnTime : TURN_TIME_SECONDS,
    roomId: room.roomId,
    gameId: typeof h.gameId === "string" ? h.gameId : "",
    tableNumber: d.roomName,
    isTournament: d.isTournament === true,
    nextTurnPlayerId: typeof h.nextTurnPlayerId === "string" ? h.nextTurnPlayerId : "",
    limitType: d.gameLimit,
    oldPlayerBuyIn: seat ? seat.chips : 0,
    minBuyIn: d.minBuyIn,
    maxBuyIn: d.maxBuyIn,
    smallBlindChips: d.smallBlind,
    bigBlindChips: d.bigBlind,
    previousGameNumber: typeof h.previousGameNumber === "string" ? h.previousGameNumber : "",
    previousGameId: typeof h.previousGameId === "string" ? h.previousGameId : "",
    defaultButtons: defaultButtons(seat),
    playersRank: Array.isArray(h.playersRank) ? h.playersRank : [],
  };
}

/**
 * One PlayerInfoList.PlayerInfos entry. state: the dealer's per-player state
 * in the hand ({ folded, allIn, talked, betAmount, status }), or undefined.
 * Hole cards never travel in this list: it goes to every subscriber.
 */
function playerInfo(seat, seatIndex, state) {
  const s = state || {};
  return {
    id: seat.playerId,
    username: seat.username,
    chips: seat.chips,
    betAmount: typeof s.betAmount === "number" ? s.betAmount : 0,
    folded: s.folded === true,
    allIn: s.allIn === true,
    talked: s.talked === true,
    idealPlayer: seat.idealPlayer,
    seatIndex,
    cards: [],
    status: typeof s.status === "string" && s.status !== "" ? s.status : "Waiting",
    avatar: seat.avatar,
    fb_avatar: "",
    token: "",
    player: { playerId: seat.playerId, username: seat.username, avatar: seat.avatar },
  };
}

/** The "playerInfoList" payload of a room; hand as for gameHistoryRecord. */
function playerInfoListRecord(room, hand) {
  const h = hand || {};
  const states = h.seatStates && typeof h.seatStates === "object" ? h.seatStates : {};
  const playerInfoList = [];
  room.seats.forEach((seat, index) => {
    if (seat) playerInfoList.push(playerInfo(seat, index, states[seat.playerId]));
  });
  return {
    playerInfo: playerInfoList,
    dealerPlayerId: typeof h.dealerPlayerId === "string" ? h.dealerPlayerId : "",
    smallBlindPlayerId: typeof h.smallBlindPlayerId === "string" ? h.smallBlindPlayerId : "",
    bigBlindPlayerId: typeof h.bigBlindPlayerId === "string" ? h.bigBlindPlayerId : "",
    roomId: room.roomId,
  };
}

/**
 * The re-buy limits (GetPlayerReBuyInChips) of a seated player with the
 * account balance `balance`: at most what still fits under the room's
 * maximum and what the balance covers; the room's minimum, lowered to that.
 * Returns null when nothing can be added.
 */
function reBuyRecord(room, seat, balance) {
  const d = room.descriptor;
  const fits = cents(d.maxBuyIn - seat.chips);
  const most = cents(Math.min(fits, balance));
  if (most <= 0) return null;
  return { roomId: room.roomId, minBuyIn: Math.min(d.minBuyIn, most), maxBuyIn: most, playerChips: balance };
}

module.exports = {
  TURN_TIME_SECONDS,
  cents,
  defaultButtons,
  gameHistoryRecord,
  playerInfo,
  playerInfoListRecord,
  reBuyRecord,
};
