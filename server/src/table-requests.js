"use strict";

// The requests of the cash tables and their wiring: the game namespaces'
// events (subscribing, seats, stacks, pre-action and sit-out choices, the
// hand's actions, chat, shown cards), the root namespace's hand history
// requests, and the sockets of every room's namespace and of the two shared
// tournament namespaces. Every request names its player, who must be the
// one logged in on the connection (see tables.js for the room's shape).

const { success, failure, RequestError, textField, handle } = require("./envelope");
const records = require("./table-records");
const hands = require("./table-hands");
const chat = require("./table-chat");
const history = require("./table-history");
const { seatedCount } = require("./table-control");

const { cents } = records;

const MESSAGES = Object.freeze({
  invalid: "Invalid request.",
  notLoggedIn: "Please log in first.",
  notYou: "You can only play as your own player.",
  noSuchRoom: "Table not found",
  wrongNamespace: "This table is not served on this namespace.",
  locked: "This table needs its password.",
  noAccount: "No such player.",
  subscribed: "Room subscribed.",
  reconnected: "Game reconnected.",
  unsubscribed: "Room unsubscribed.",
  joined: "You joined the table.",
  seatTaken: "This seat is taken.",
  alreadySeated: "You are already seated at this table.",
  oneTable: "You can play at only one table at a time.",
  notEnoughChips: "You do not have enough chips to play in this table.",
  notSeated: "You are not seated at this table.",
  left: "You left the table.",
  chipsAdded: "Chips added.",
  atMaximum: "Your stack is already at the table maximum.",
  reBuy: "Re-buy limits",
  optionSaved: "Option saved.",
  sitOutSaved: "Sit-out choice saved.",
  noCards: "No cards yet",
  cards: "Cards",
  noSuchHand: "No such hand at this table.",
  notFolded: "You did not fold in that hand.",
  chipsAfterHand: "Chips added. They join your stack when this hand ends.",
  actionTaken: "Action accepted.",
  online: "Welcome back.",
  extraTime: "Extra time added.",
  chatSent: chat.MESSAGES.sent,
  chatEmpty: chat.MESSAGES.empty,
  notAtTable: "Subscribe to the table first.",
});

const HOSTED_NAMESPACES = ["/cash_regular_texas", "/cash_sng_texas"];

const OPTIONS = Object.freeze({
  isCheck: ["isCheck", true],
  removeIsCheck: ["isCheck", false],
  isCall: ["isCall", true],
  removeIsCall: ["isCall", false],
  isFold: ["isFold", true],
  removeIsFold: ["isFold", false],
});

const AMOUNT_TEXT = /^\d{1,12}(\.\d{1,12})?$/;

/**
 * Reads an amount: a finite number, or its plain decimal text (the client
 * writes some amounts as texts). Positive, at most two decimals.
 */
function amountField(payload, key) {
  const value = payload[key];
  if (value === undefined || value === null) throw new RequestError(`"${key}" is missing.`);
  let amount;
  if (typeof value === "number") amount = value;
  else if (typeof value === "string" && AMOUNT_TEXT.test(value)) amount = Number(value);
  else throw new RequestError(`"${key}" must be an amount.`);
  if (!Number.isFinite(amount)) throw new RequestError(`"${key}" must be an amount.`);
  if (amount <= 0) throw new RequestError(`"${key}" must be more than 0.`);
  if (Math.abs(amount * 100 - Math.round(amount * 100)) > 1e-6) throw new RequestError(`"${key}" must have at most two decimals.`);
  return cents(amount);
}

function requirePayload(payload) {
  if (!payload) throw new RequestError(MESSAGES.invalid);
  return payload;
}

/**
 * Adds the request handlers to the game namespaces of the rooms (and the
 * shared tournament namespaces) and to the root namespace. deps: what the
 * table module shares with them (its rooms and indexes, pushes, balances,
 * the seat changes, chat rules, hand store).
 */
function addTableRequests(context, deps) {
  const { log, accounts, lobby, rooms, byId, byNamespace, closedHosted, chatRules, handStore, playerOfConnection, handView, emitRoom, playerInfoList, seatsChanged, setBalance, freeSeat, seatOf } = deps;

  const balanceOf = (playerId) => {
    const account = accounts.findById(playerId);
    if (!account) throw new RequestError(MESSAGES.noAccount, "404");
    return account.chips;
  };

  // ---- request plumbing ----

  /** Checks the payload, the caller and the room; returns { playerId, room, payload }. */
  const tableRequest = (payload, socket, { onNamespace = true, roomless = false } = {}) => {
    requirePayload(payload);
    const playerId = textField(payload, "playerId", { max: 64, empty: MESSAGES.notLoggedIn });
    const own = playerOfConnection(socket);
    if (!own) throw new RequestError(MESSAGES.notLoggedIn, "401");
    if (playerId !== own) throw new RequestError(MESSAGES.notYou, "403");
    if (roomless) return { playerId, room: null, payload };
    const roomId = textField(payload, "roomId", { max: 64 });
    const room = byId.get(roomId);
    if (!room) throw new RequestError(MESSAGES.noSuchRoom, "404");
    if (onNamespace && socket.nsp.name !== room.namespace) throw new RequestError(MESSAGES.wrongNamespace);
    return { playerId, room, payload };
  };

  const requireSeat = (room, playerId) => {
    const index = seatOf(room, playerId);
    if (index < 0) throw new RequestError(MESSAGES.notSeated, "409");
    return room.seats[index];
  };

  /** Private rooms open to players who gave the password (or who already sit there). */
  const requireAccess = (room, playerId) => {
    if (room.descriptor.isPasswordProtected && !lobby.isUnlocked(playerId, room.roomId) && seatOf(room, playerId) < 0)
      throw new RequestError(MESSAGES.locked, "403");
  };

  const subscribe = (room, playerId, socket, message) => {
    requireAccess(room, playerId);
    room.subscribers.set(socket, playerId);
    const hand = handView(room, playerId);
    const answer = success(message, records.gameHistoryRecord(room, playerId, hand));
    // The seat list follows the answer, as the client fills the seats from
    // it; then, during a hand, the backs of the cards in play and the own cards.
    setImmediate(() => {
      if (!socket.connected || !room.subscribers.has(socket)) return;
      socket.emit("playerInfoList", playerInfoList(room));
      const now = handView(room, playerId);
      if (now && now.gameId !== "") {
        socket.emit("OnSubscibePlayersCards", hands.subscribedCardsRecord(room.roomId, now));
        if (now.holeCards.length > 0) socket.emit("OnPlayerCards", { roomId: room.roomId, playerId, cards: now.holeCards, cardActiveTime: 1.5 });
      }
      if (room.hooks && typeof room.hooks.afterSubscribe === "function") room.hooks.afterSubscribe(room, socket, playerId);
    });
    // A watcher may be what the table waited for.
    room.dealer?.seatsChanged();
    return answer;
  };

  const setFlag = (field) => (payload, socket) => {
    const { playerId, room } = tableRequest(payload, socket);
    const value = payload.actionValue;
    if (typeof value !== "boolean") throw new RequestError('"actionValue" must be true or false.');
    const seat = requireSeat(room, playerId);
    seat[field] = value;
    room.dealer?.seatsChanged();
    return success(MESSAGES.sitOutSaved);
  };

  const gameHandlers = {
    SubscribeRoom(payload, socket) {
      const { playerId, room } = tableRequest(payload, socket);
      return subscribe(room, playerId, socket, MESSAGES.subscribed);
    },

    ReconnectGame(payload, socket) {
      const { playerId, room } = tableRequest(payload, socket);
      return subscribe(room, playerId, socket, MESSAGES.reconnected);
    },

    UnSubscribeRoom(payload, socket) {
      // A tournament table that closed (broken, or the tournament over): the
      // client leaving it after "OnSwitchRoom" or the results is fine.
      if (payload && typeof payload.roomId === "string" && closedHosted.has(payload.roomId) && !byId.has(payload.roomId)) {
        tableRequest({ ...payload, roomId: undefined }, socket, { onNamespace: false, roomless: true });
        return success(MESSAGES.unsubscribed);
      }
      const { room } = tableRequest(payload, socket);
      room.subscribers.delete(socket);
      return success(MESSAGES.unsubscribed);
    },

    JoinRoom(payload, socket) {
      const { playerId, room } = tableRequest(payload, socket);
      if (room.hooks) return room.hooks.join(room, playerId, socket);
      const d = room.descriptor;
      const chips = amountField(payload, "chips");
      const seatIndex = payload.seatIndex;
      if (!Number.isInteger(seatIndex) || seatIndex < 0 || seatIndex >= d.maxPlayers)
        throw new RequestError(`"seatIndex" must be a seat number from 0 to ${d.maxPlayers - 1}.`);
      requireAccess(room, playerId);
      if (seatOf(room, playerId) >= 0) return failure(MESSAGES.alreadySeated, "409");
      if (seatedCount(room) >= d.maxPlayers) return failure(`Maximum ${d.maxPlayers} players are allowed to play on this table`, "409");
      if (room.seats[seatIndex]) return failure(MESSAGES.seatTaken, "409");
      const account = accounts.findById(playerId);
      if (!account) return failure(MESSAGES.noAccount, "404");
      if (!account.isMultipleTableAllowed && lobby.seatsOf(playerId).length > 0) return failure(MESSAGES.oneTable, "409");
      if (chips < d.minBuyIn) return failure(`The buy-in must be at least ${d.minBuyIn}.`);
      if (chips > d.maxBuyIn) return failure(`The buy-in can be at most ${d.maxBuyIn}.`);
      if (chips > account.chips) return failure(MESSAGES.notEnoughChips);
      setBalance(playerId, account.chips - chips);
      room.seats[seatIndex] = {
        playerId,
        username: account.username,
        avatar: account.avatar,
        chips,
        pendingChips: 0,
        isBot: false,
        idealPlayer: false,
        sitOutNextHand: false,
        sitOutNextBigBlind: false,
        defaults: { isFold: false, isCheck: false, isCall: false },
      };
      lobby.seat(playerId, room.roomId);
      // The joining socket gets the pushes of the room even without a subscription of its own.
      if (!room.subscribers.has(socket)) room.subscribers.set(socket, playerId);
      log.info(`room ${room.roomId}: player ${playerId} took seat ${seatIndex} with ${chips}`);
      seatsChanged(room);
      return success(MESSAGES.joined);
    },

    LeaveRoom(payload, socket) {
      const { playerId, room } = tableRequest(payload, socket);
      if (room.hooks) return room.hooks.leave(room, playerId, socket);
      const index = seatOf(room, playerId);
      if (index < 0) return failure(MESSAGES.notSeated, "409");
      freeSeat(room, index, "left");
      room.subscribers.delete(socket);
      return success(MESSAGES.left);
    },

    PlayerAddChips(payload, socket) {
      const { playerId, room } = tableRequest(payload, socket);
      const chips = amountField(payload, "chips");
      if (room.hooks) return room.hooks.addChips(room, playerId, chips);
      const seat = requireSeat(room, playerId);
      const balance = balanceOf(playerId);
      const max = room.descriptor.maxBuyIn;
      const pending = seat.pendingChips || 0;
      if (cents(seat.chips + pending + chips) > max) return failure(`Your stack can be at most ${max} at this table.`);
      if (chips > balance) return failure(MESSAGES.notEnoughChips);
      setBalance(playerId, balance - chips);
      if (room.dealer && room.dealer.isInHand(playerId)) {
        // Chips never join a stack in play: they wait for the end of the hand.
        seat.pendingChips = cents(pending + chips);
        log.info(`room ${room.roomId}: player ${playerId} added ${chips} during a hand, ${seat.pendingChips} waiting`);
        return success(MESSAGES.chipsAfterHand);
      }
      seat.chips = cents(seat.chips + pending + chips);
      seat.pendingChips = 0;
      log.info(`room ${room.roomId}: player ${playerId} added ${chips}, stack ${seat.chips}`);
      seatsChanged(room);
      return success(MESSAGES.chipsAdded);
    },

    GetPlayerReBuyInChips(payload, socket) {
      const { playerId, room } = tableRequest(payload, socket);
      if (room.hooks) return room.hooks.reBuyLimits(room, playerId);
      const seat = requireSeat(room, playerId);
      const balance = balanceOf(playerId);
      const limits = records.reBuyRecord(room, { chips: cents(seat.chips + (seat.pendingChips || 0)) }, balance);
      if (!limits) return failure(seat.chips >= room.descriptor.maxBuyIn ? MESSAGES.atMaximum : MESSAGES.notEnoughChips, "409");
      return success(MESSAGES.reBuy, limits);
    },

    DefaultActionSelection(payload, socket) {
      const { playerId, room } = tableRequest(payload, socket);
      const option = textField(payload, "option", { max: 32 });
      if (!Object.hasOwn(OPTIONS, option)) throw new RequestError('"option" is not a known value.');
      const seat = requireSeat(room, playerId);
      const [field, value] = OPTIONS[option];
      seat.defaults[field] = value;
      room.dealer?.seatsChanged();
      return success(MESSAGES.optionSaved);
    },

    SitOutNextHand: setFlag("sitOutNextHand"),
    SitOutNextBigBlind: setFlag("sitOutNextBigBlind"),

    PlayerAction(payload, socket) {
      const { playerId, room } = tableRequest(payload, socket);
      const answer = room.dealer.act(playerId, { action: payload.action, betAmount: payload.betAmount, hasRaised: payload.hasRaised });
      return answer.ok ? success(MESSAGES.actionTaken) : failure(answer.message, hands.refusalCode(answer.message));
    },

    PlayerOnline(payload, socket) {
      const { playerId, room } = tableRequest(payload, socket);
      const answer = room.dealer.playerOnline(playerId);
      return answer.ok ? success(MESSAGES.online) : failure(answer.message, hands.refusalCode(answer.message));
    },

    ExtraTimer(payload, socket) {
      const { playerId, room } = tableRequest(payload, socket);
      const answer = room.dealer.extraTime(playerId);
      return answer.ok ? success(MESSAGES.extraTime) : failure(answer.message, hands.refusalCode(answer.message));
    },

    // Chat lines are not stored: each goes once to everybody at the table
    // (src/table-chat.js has the length and rate rules).
    Chat(payload, socket) {
      const { playerId, room } = tableRequest(payload, socket);
      requireAccess(room, playerId);
      const present = seatOf(room, playerId) >= 0 || [...room.subscribers.values()].includes(playerId);
      if (!present) return failure(MESSAGES.notAtTable, "409");
      const line = chatRules.accept(playerId, payload.message === undefined ? "" : payload.message);
      if (!line.ok) return failure(line.message, line.code);
      emitRoom(room, "Chat", { playerId, roomId: room.roomId, message: line.message });
      return success(MESSAGES.chatSent);
    },

    // After a hand: the cards of a player who was offered to show them go
    // to everybody else at the table, and into the hand's history.
    ShowMyCards(payload, socket) {
      const { playerId, room } = tableRequest(payload, socket);
      const gameId = textField(payload, "gameId", { max: 64 });
      const shown = handStore.show(room.roomId, playerId, gameId);
      if (!shown.ok) return failure(shown.message, shown.code);
      if (!shown.already) {
        const record = { roomId: room.roomId, playerId, cards: shown.cards, cardActiveTime: history.OFFER_SECONDS };
        for (const [other, owner] of room.subscribers) if (owner !== playerId && other.connected) other.emit("ShowCardResult", record);
      }
      // The client reads "result", not "status".
      return success(history.MESSAGES.shown, "success");
    },

    BigPlayersCardsDetails(payload, socket) {
      const { playerId, room } = tableRequest(payload, socket);
      const hand = handView(room, playerId);
      if (!hand || !Array.isArray(hand.holeCards) || hand.holeCards.length === 0) return failure(MESSAGES.noCards, "404");
      return success(MESSAGES.cards, { cards: hand.holeCards });
    },
  };

  const rootHandlers = {
    // The caller's own finished hands, newest first.
    playerGameHistory(payload, socket) {
      const { playerId } = tableRequest(payload, socket, { onNamespace: false, roomless: true });
      return success(history.MESSAGES.list, handStore.listFor(playerId));
    },

    // One hand, only for a player who was dealt in; others' hidden cards stay hidden.
    GameHistory(payload, socket) {
      const { playerId } = tableRequest(payload, socket, { onNamespace: false, roomless: true });
      const gameId = textField(payload, "gameId", { max: 64, required: false });
      const answer = handStore.detailFor(playerId, gameId);
      return answer.ok ? success(history.MESSAGES.detail, answer.result) : failure(answer.message, answer.code);
    },

    ShowFoldedPlayerCards(payload, socket) {
      const { playerId, room } = tableRequest(payload, socket, { onNamespace: false });
      const gameId = textField(payload, "gameId", { max: 64 });
      const hand = handView(room, playerId);
      let cards = null;
      if (hand && hand.gameId !== "" && hand.gameId === gameId) {
        // The hand in play.
        const state = hand.seatStates && hand.seatStates[playerId];
        if (!state || state.folded !== true || hand.holeCards.length === 0) return failure(MESSAGES.notFolded, "409");
        cards = hand.holeCards;
      } else if (room.lastHand && room.lastHand.gameId === gameId) {
        // The hand just finished (the client may ask while the winners are shown).
        if (!room.lastHand.folded.has(playerId) || !room.lastHand.holeCards[playerId]) return failure(MESSAGES.notFolded, "409");
        cards = room.lastHand.holeCards[playerId];
      } else return failure(MESSAGES.noSuchHand, "404");
      return success(MESSAGES.cards, { roomId: room.roomId, playerId, cards: [...cards], cardActiveTime: 1.5 });
    },
  };

  // Only the namespaces of real rooms exist; any other name stays unknown.
  const roomNamespaces = (name, auth, next) => next(null, byNamespace.has(name));
  const onGameSocket = (socket) => {
    for (const [event, fn] of Object.entries(gameHandlers)) handle(socket, event, fn, log);
    socket.on("disconnect", () => {
      // The seat stays: the player may come back with "ReconnectGame".
      const own = byNamespace.get(socket.nsp.name);
      if (own) own.subscribers.delete(socket);
      else for (const room of rooms) if (room.hooks) room.subscribers.delete(socket);
    });
  };
  context.onConnection(roomNamespaces, onGameSocket);
  // The tournament tables share the two tournament namespaces; requests name their room.
  for (const name of HOSTED_NAMESPACES) context.onConnection(name, onGameSocket);
  context.onConnection("/", (socket) => {
    for (const [event, fn] of Object.entries(rootHandlers)) handle(socket, event, fn, log);
  });
}

module.exports = { MESSAGES, OPTIONS, amountField, addTableRequests };
