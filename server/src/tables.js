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
//
// Files: this one keeps the room registry (the rooms, their indexes, the
// hosted rooms added and removed), the pushes, the balances and seats freed,
// the hand engines and the server's end; table-requests.js holds the
// requests and their namespaces, table-hand-ends.js what follows a hand,
// table-control.js the control verbs.

const records = require("./table-records");
const bots = require("./table-bots");
const hands = require("./table-hands");
const chat = require("./table-chat");
const history = require("./table-history");
const { createDealer } = require("./dealer");
const { addTableControl, addRoomControl, seatedCount } = require("./table-control");
const { MESSAGES, OPTIONS, amountField, addTableRequests } = require("./table-requests");
const { createHandEnds } = require("./table-hand-ends");

const { cents } = records;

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

    // ---- balances and seats ----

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

    const { afterHand, onHandFinished } = createHandEnds({ accounts, log, handStore, dealerClock, emitRoom, emitPlayer, playerInfoList, credit, botMaker });

    const closedHosted = new Set(); // ids of hosted rooms that were removed
    addTableRequests(context, { log, accounts, lobby, rooms, byId, byNamespace, closedHosted, chatRules, handStore, playerOfConnection, handView, emitRoom, playerInfoList, seatsChanged, setBalance, freeSeat, seatOf });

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
    const removeRoom = (room) => {
      closedHosted.add(room.roomId);
      room.dealer.stop();
      room.subscribers.clear();
      const index = rooms.indexOf(room);
      if (index >= 0) rooms.splice(index, 1);
      byId.delete(room.roomId);
      lobby.removeRoom(room.roomId);
    };

    services.set("tables", { rooms, findRoom: (roomId) => byId.get(roomId), emitRoom, emitPlayer, playerInfoList, seatsChanged, leaveAll, shutDown, addRoom, removeRoom, playerOfConnection, onHandFinished });

    // ---- control verbs ----
    addTableControl(control, { rooms, byId, handView: watcherHand, handStore, botMaker, seatsChanged });
  },
};
