"use strict";

// The "tables" module: the cash tables of the lobby's rooms. Each room is
// served on its own game namespace "/cash_texas_<roomId>" (the room's
// namespaceString); there a client subscribes to the room, takes a seat with
// a buy-in debited from its account, tops the stack up, stores its
// pre-action and sit-out choices and leaves again, the stack credited back.
// Uses the services "accounts", "sessions" and "lobby"; publishes "tables".
//
// Every room has its hand engine (src/dealer) as room.dealer. Hands run only
// while a human sits at the room or watches it: bots alone never play to an
// empty room, so an idle server runs no timer at all; a hand in play always
// finishes. The engine keeps each in-hand seat's chips equal to the stack in
// play; the table applies what must wait for the end of a hand (re-buys, the
// stacks of players who left during it) in the engine's onHandEnd.
//
// Room state, one object per catalogue room:
//
//   room = {
//     roomId,                 the catalogue room id
//     descriptor,             the lobby's RoomsListing.Room record (shared; playerCount/status follow the seats)
//     namespace,              "/" + descriptor.namespaceString
//     seats,                  Array(descriptor.maxPlayers) of null | seat
//     subscribers,            Map socket -> playerId of the game-namespace sockets that subscribed
//     dealer,                 the hand engine: seatsChanged() after every seat change;
//                             snapshot(playerId) for the hand in play
//     pendingCredits,         Map playerId -> chips: stacks of players who left during the hand, credited at its end
//     presetHands,            scripted cards of the next hands (control verb "POST /tables/seed-hands")
//     lastHand,               null | { gameId, holeCards: { playerId: cards }, folded: Set } of the last finished hand
//     botChipsAdded,          chips given to busted bots (they re-buy at once), for chip accounting
//   }
//   seat = { playerId, username, avatar, chips, pendingChips, isBot, idealPlayer, sitOutNextHand, sitOutNextBigBlind,
//            defaults: { isFold, isCheck, isCall } }
//   (pendingChips: a re-buy made during a hand, already debited, added to chips at its end)
//
// Identity: a game-namespace socket rides the same Engine.IO connection as
// the root socket that logged in; the player is the session of that root
// socket, and every request must name it in "playerId". A dropped
// connection keeps the player's seats ("ReconnectPlayer" then "ReconnectGame"
// re-attach, or, after the app started again on the same device within the
// session's grace time, a new login there: "GetRunningGameList" names the
// rooms); any other new login of the player and the end of its session leave
// every seat, crediting the stacks back.
//
// The service "tables": { rooms, findRoom(roomId), emitRoom(room, event, payload),
// emitPlayer(room, playerId, event, payload) (only that player's live sockets),
// playerInfoList(room), seatsChanged(room), leaveAll(playerId, why) }.
//
// Options (createServer, for tests): dealerOptions (overrides of the engine's
// options, e.g. short delays), dealerClock (a clock such as the engine's
// virtual clock; default the real timers).

const { success, failure, RequestError, textField, handle } = require("./envelope");
const records = require("./table-records");
const bots = require("./table-bots");
const hands = require("./table-hands");
const chat = require("./table-chat");
const history = require("./table-history");
const { createDealer } = require("./dealer");
const { addTableControl, addRoomControl, seatedCount } = require("./table-control");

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
const HAND_ENDS_KEPT = 30;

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

function newRoom(descriptor, hooks = null) {
  return {
    roomId: descriptor.roomId,
    descriptor,
    namespace: "/" + descriptor.namespaceString,
    seats: new Array(descriptor.maxPlayers).fill(null),
    subscribers: new Map(),
    dealer: null,
    pendingCredits: new Map(),
    presetHands: [],
    handEnds: [], // the stacks at the end of the last hands, newest last
    lastHand: null,
    botChipsAdded: 0,
    hooks, // null for a cash room; a hosted (tournament) room's rules, see addRoom
  };
}

function createRooms(descriptors) {
  return descriptors.map((descriptor) => newRoom(descriptor));
}

const seatOf = (room, playerId) => room.seats.findIndex((s) => s && s.playerId === playerId);
/** A human sits here or watches: only then are hands dealt. */
const humanPresent = (room) => room.subscribers.size > 0 || room.seats.some((s) => s && !s.isBot);

module.exports = {
  name: "tables",
  MESSAGES,
  OPTIONS,
  amountField,
  setup(context) {
    const { log, random, control, services, options = {} } = context;
    const accounts = services.get("accounts");
    const sessions = services.get("sessions");
    const lobby = services.get("lobby");
    if (!accounts || !sessions || !lobby) throw new Error('the tables module needs the services "accounts", "sessions" and "lobby"');

    const rooms = createRooms(lobby.rooms);
    const byId = new Map(rooms.map((r) => [r.roomId, r]));
    const byNamespace = new Map(rooms.map((r) => [r.namespace, r]));
    const botMaker = bots.createBotMaker(random);
    const dealerClock = options.dealerClock || hands.realClock;
    const chatRules = chat.createChatRules({ now: () => dealerClock.now() });
    const handStore = history.createHandStore();

    // ---- pushes ----

    /** The player logged in on the connection of socket (any namespace), or undefined. */
    const playerOfConnection = (socket) => {
      if (socket.nsp.name === "/") return sessions.playerOf(socket);
      const root = socket.client && socket.client.nsps ? socket.client.nsps.get("/") : undefined;
      return root ? sessions.playerOf(root) : undefined;
    };

    /** The dealer's view of the hand for playerId, or null while there is no dealer or hand. */
    const handView = (room, playerId) => {
      if (!room.dealer || typeof room.dealer.snapshot !== "function") return null;
      return room.dealer.snapshot(playerId) || null;
    };
    // The hand as a watcher sees it: no hole cards of anyone.
    const watcherHand = (room) => handView(room, "");

    const emitRoom = (room, event, payload) => {
      for (const socket of room.subscribers.keys()) if (socket.connected) socket.emit(event, payload);
    };

    // Only to sockets whose connection still speaks for the player: after a
    // login elsewhere the old device's sockets must not see private pushes.
    const emitPlayer = (room, playerId, event, payload) => {
      let sent = 0;
      for (const [socket, owner] of room.subscribers) {
        if (owner === playerId && socket.connected && playerOfConnection(socket) === playerId) {
          socket.emit(event, payload);
          sent += 1;
        }
      }
      return sent;
    };

    // The engine's view: in-hand stacks, bets, folded/all-in and each seat's state.
    const playerInfoList = (room) => (room.dealer ? room.dealer.playerInfoList() : records.playerInfoListRecord(room, null));

    /** Everything that follows a change of the seats: lobby counts, the dealer, the subscribers' seat list. */
    const seatsChanged = (room) => {
      const count = seatedCount(room);
      room.descriptor.playerCount = count;
      room.descriptor.status = count > 0 ? "Running" : "Waiting";
      room.dealer?.seatsChanged();
      emitRoom(room, "playerInfoList", playerInfoList(room));
    };

    // ---- balances ----

    const balanceOf = (playerId) => {
      const account = accounts.findById(playerId);
      if (!account) throw new RequestError(MESSAGES.noAccount, "404");
      return account.chips;
    };

    const setBalance = (playerId, chips) => accounts.update(playerId, { chips: cents(chips) });

    const credit = (room, playerId, chips, why) => {
      if (!(chips > 0)) return;
      const account = accounts.findById(playerId);
      if (account) setBalance(playerId, account.chips + chips);
      else log.warn(`room ${room.roomId}: the account of player ${playerId} is gone; ${chips} chips not credited (${why})`);
    };

    /**
     * Frees a seat; a player's stack goes back to the account: at once, or,
     * for a player holding cards, when the hand ends (the engine folds the
     * player and takes the stack as handed back). Pushes "PlayerLeft" and the seat list.
     */
    const freeSeat = (room, index, why) => {
      const seat = room.seats[index];
      if (!seat) return;
      const inHand = !seat.isBot && room.dealer !== null && room.dealer.isInHand(seat.playerId);
      room.seats[index] = null;
      if (!seat.isBot) {
        if (inHand) {
          room.pendingCredits.set(seat.playerId, cents((room.pendingCredits.get(seat.playerId) || 0) + seat.chips));
          credit(room, seat.playerId, seat.pendingChips || 0, "a re-buy not yet played");
        } else credit(room, seat.playerId, cents(seat.chips + (seat.pendingChips || 0)), "left the table");
        lobby.unseat(seat.playerId, room.roomId);
      }
      log.info(`room ${room.roomId}: ${seat.isBot ? "bot" : "player"} ${seat.playerId} left seat ${index} (${why}) with ${seat.chips}${inHand ? ", credited when the hand ends" : ""}`);
      emitRoom(room, "PlayerLeft", { roomId: room.roomId, playerId: seat.playerId });
      seatsChanged(room);
    };

    // Listeners of every finished cash hand: what each player (bots left
    // out) ended it with, for the leaderboard.
    const handListeners = [];
    const reportHand = (room, summary) => {
      const start = summary.startStacks || {};
      const end = summary.stacks || {};
      const winners = new Set(summary.winners || []);
      const players = [];
      for (const [playerId, startChips] of Object.entries(start)) {
        const seat = room.seats.find((s) => s && s.playerId === playerId);
        if (seat && seat.isBot) continue;
        const account = accounts.findById(playerId);
        if (!account) continue;
        players.push({ playerId, username: account.username, net: cents((end[playerId] ?? 0) - startChips), won: winners.has(playerId) });
      }
      if (players.length === 0) return;
      for (const listener of handListeners) {
        try {
          listener({ roomId: room.roomId, gameId: summary.gameId, players });
        } catch (err) {
          log.error("a listener of finished hands failed:", err);
        }
      }
    };

    /**
     * Every finished hand goes into the hand store; the players who folded or
     * won without a showdown are offered to show their cards.
     */
    const recordHand = (room, summary) => {
      const hand = handStore.record(room, summary, dealerClock.now());
      if (!hand || hand.offered.size === 0) return;
      emitRoom(room, "DisplayShowCardButton", { roomId: room.roomId, gameId: hand.gameId, playerIdList: [...hand.offered], buttonActiveTime: history.OFFER_SECONDS });
    };

    /** After every hand: stacks of leavers, re-buys made during it, busted seats. */
    const afterHand = (room, summary) => {
      recordHand(room, summary);
      if (room.hooks) return hostedAfterHand(room, summary);
      reportHand(room, summary);
      room.lastHand = { gameId: summary.gameId, holeCards: summary.holeCards || {}, folded: new Set(summary.folded || []) };
      // Every seat's stack as the hand left it (before re-buys join), for the
      // control channel: a client's stacks at "ResetGame" must equal these.
      const stacks = {};
      for (const seat of room.seats) if (seat) stacks[seat.playerId] = seat.chips;
      room.handEnds.push({ gameId: summary.gameId, stacks });
      if (room.handEnds.length > HAND_ENDS_KEPT) room.handEnds.shift();
      for (const [playerId, chips] of room.pendingCredits) credit(room, playerId, chips, "left during the hand");
      room.pendingCredits.clear();
      let changed = false;
      for (const seat of room.seats) {
        if (!seat) continue;
        if (seat.pendingChips > 0) {
          seat.chips = cents(seat.chips + seat.pendingChips);
          seat.pendingChips = 0;
          changed = true;
        }
        if (seat.chips > 0) continue;
        if (seat.isBot) {
          // Bots have no balance: a busted bot buys in again so the table stays lively.
          seat.chips = bots.botStack(room.descriptor, botMaker.rng);
          room.botChipsAdded = cents(room.botChipsAdded + seat.chips);
          changed = true;
        } else {
          // The seat stays, "Waiting", until the player re-buys or leaves.
          emitPlayer(room, seat.playerId, "OnOpenBuyInPanel", { roomId: room.roomId });
        }
      }
      if (changed) emitRoom(room, "playerInfoList", playerInfoList(room));
    };

    // A hosted room keeps the hand record; what happens to the seats is its owner's.
    const hostedAfterHand = (room, summary) => {
      room.lastHand = { gameId: summary.gameId, holeCards: summary.holeCards || {}, folded: new Set(summary.folded || []) };
      const stacks = {};
      for (const seat of room.seats) if (seat) stacks[seat.playerId] = seat.chips;
      room.handEnds.push({ gameId: summary.gameId, stacks });
      if (room.handEnds.length > HAND_ENDS_KEPT) room.handEnds.shift();
      if (typeof room.hooks.afterHand === "function") room.hooks.afterHand(room, summary);
    };

    /** Every cash seat of a player, at every room (logout, a new login, the end of the session); tournament seats stay. */
    const leaveAll = (playerId, why) => {
      for (const room of rooms) {
        if (room.hooks) continue;
        const index = seatOf(room, playerId);
        if (index >= 0) freeSeat(room, index, why);
      }
    };

    sessions.on("login", (session, socket, { resumed = false } = {}) => {
      if (resumed) log.info(`player ${session.playerId} logged in again on the same device: the seats stay`);
      else leaveAll(session.playerId, "the player logged in again");
    });
    sessions.on("ended", (session, why) => {
      chatRules.forget(session.playerId);
      leaveAll(session.playerId, `session ended: ${why}`);
    });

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

    bots.seatInitialBots(rooms, botMaker);
    for (const room of rooms) {
      room.descriptor.playerCount = seatedCount(room);
      room.descriptor.status = room.descriptor.playerCount > 0 ? "Running" : "Waiting";
    }

    // ---- the hand engines ----

    const dealerOptions = {
      ...hands.pacedDelays(options.handPace),
      ...(options.dealerOptions && typeof options.dealerOptions === "object" ? options.dealerOptions : {}),
    };
    const startDealer = (room) => {
      const hooks = room.hooks;
      // Hosted rooms: the owner decides when hands run and what the blinds
      // are; every seat with chips is dealt in (no sit-outs).
      const hosted = hooks
        ? {
            canStart: () => hooks.canStart(room) === true,
            blinds: typeof hooks.blinds === "function" ? () => hooks.blinds(room) : null,
            onHandStart: typeof hooks.onHandStart === "function" ? (info) => hooks.onHandStart(room, info) : null,
            sitOutAllowed: false,
          }
        : { canStart: () => humanPresent(room) };
      room.dealer = createDealer({
        room,
        random: hands.roomRandom(random, room.roomId),
        clock: dealerClock,
        emitRoom: (event, payload) => emitRoom(room, event, payload),
        emitPlayer: (playerId, event, payload) => emitPlayer(room, playerId, event, payload),
        log,
        options: {
          ...dealerOptions,
          ...hosted,
          onHandEnd: (summary) => afterHand(room, summary),
          presetCards: () => room.presetHands.shift() || null,
        },
      });
    };
    for (const room of rooms) startDealer(room);

    // When the server closes: every timer ends, a hand in play is called off
    // (bets go back) and every player's chips at a table go back to the account.
    const shutDown = () => {
      for (const room of rooms) {
        room.dealer.stop();
        // A hosted room's chips are not the players' balances: its owner settles them.
        if (room.hooks) continue;
        for (const [playerId, chips] of room.pendingCredits) credit(room, playerId, chips, "the server closed");
        room.pendingCredits.clear();
        room.seats.forEach((seat, index) => {
          if (!seat || seat.isBot) return;
          credit(room, seat.playerId, cents(seat.chips + (seat.pendingChips || 0)), "the server closed");
          lobby.unseat(seat.playerId, room.roomId);
          room.seats[index] = null;
        });
      }
    };
    if (control && control.server && typeof control.server.once === "function") control.server.once("close", shutDown);

    /**
     * A hosted room (a tournament table) on the shared namespace "/" +
     * descriptor.namespaceString. hooks: { canStart(room), blinds(room),
     * onHandStart(room, info), afterHand(room, summary), afterSubscribe(room,
     * socket, playerId), join(room, playerId, socket), leave(room, playerId,
     * socket), reBuyLimits(room, playerId), addChips(room, playerId, chips) };
     * the last four return answer envelopes. The owner fills room.seats and
     * calls seatsChanged(room).
     */
    const addRoom = (descriptor, hooks) => {
      if (byId.has(descriptor.roomId)) throw new Error(`room ${descriptor.roomId} exists`);
      const room = newRoom(descriptor, hooks);
      rooms.push(room);
      byId.set(room.roomId, room);
      lobby.addRoom(descriptor);
      startDealer(room);
      addRoomControl(control, room, { byId, handView: watcherHand });
      return room;
    };

    /** Closes a hosted room: its timers end (a hand in play is called off) and it is gone. */
    const closedHosted = new Set(); // ids of hosted rooms that were removed
    const removeRoom = (room) => {
      closedHosted.add(room.roomId);
      room.dealer.stop();
      room.subscribers.clear();
      const index = rooms.indexOf(room);
      if (index >= 0) rooms.splice(index, 1);
      byId.delete(room.roomId);
      lobby.removeRoom(room.roomId);
    };

    services.set("tables", { rooms, findRoom: (roomId) => byId.get(roomId), emitRoom, emitPlayer, playerInfoList, seatsChanged, leaveAll, shutDown, addRoom, removeRoom, playerOfConnection, onHandFinished: (fn) => handListeners.push(fn) });

    // ---- control verbs ----
    addTableControl(control, { rooms, byId, handView: watcherHand, handStore, botMaker, seatsChanged });
  },
};
