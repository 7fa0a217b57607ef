"use strict";

// The "tournaments" module: the tournament requests of the root namespace
// (information, registration, the four details lists, the invitation's
// decline), "JoinTournament" on the two tournament namespaces, and the
// control verbs. The tournaments themselves live in tournament-engine.js;
// their tables are hosted by the tables module. Uses the services
// "accounts", "sessions", "lobby" and "tables"; publishes "tournaments".
//
// Options (createServer): handPace (levels, breaks, the invitation's wait and
// the sit-and-go bot fill are scaled by it), tournamentClock (default: the
// real timers; tests give the tables' dealerClock too), tournamentOptions { inviteMs,
// botFillMs, rebuyWaitMs, strictChecks } overriding the timing.

const { success, failure, RequestError, textField, handle } = require("./envelope");
const { ControlError } = require("./control");
const hands = require("./table-hands");
const R = require("./tournament-records");
const { createTournamentEngine, MESSAGES: ENGINE_MESSAGES } = require("./tournament-engine");

const MESSAGES = Object.freeze({
  ...ENGINE_MESSAGES,
  invalid: "Invalid request.",
  notLoggedIn: "Please log in first.",
  notYou: "You can only ask for your own player.",
  notFound: "Tournament not found",
  info: "Tournament information",
  players: "Tournament players",
  tables: "Tournament tables",
  payouts: "Tournament payouts",
  blinds: "Tournament blinds",
  invitationClosed: "Invitation closed.",
  tableReady: "Your table is ready.",
  notStarted: "The tournament has not started yet.",
  out: "You are out of this tournament.",
  over: "The tournament is over.",
});

const TOURNAMENT_NAMESPACES = ["/cash_regular_texas", "/cash_sng_texas"];

/** The timing of the tournaments: --hand-pace applied, overrides from options.tournamentOptions. */
function tournamentTiming(options) {
  const pace = typeof options.handPace === "number" && options.handPace > 0 && options.handPace < 1 ? options.handPace : 1;
  const overrides = options.tournamentOptions && typeof options.tournamentOptions === "object" ? options.tournamentOptions : {};
  return {
    pace,
    inviteMs: Math.max(2000, Math.round(10000 * pace)),
    botFillMs: Math.max(100, Math.round(5000 * pace)),
    rebuyWaitMs: 20000,
    strictChecks: false,
    ...overrides,
  };
}

module.exports = {
  name: "tournaments",
  MESSAGES,
  TOURNAMENT_NAMESPACES,
  tournamentTiming,
  setup(context) {
    const { log, random, control, services, options = {} } = context;
    const accounts = services.get("accounts");
    const sessions = services.get("sessions");
    const lobby = services.get("lobby");
    const tables = services.get("tables");
    if (!accounts || !sessions || !lobby || !tables) throw new Error('the tournaments module needs the services "accounts", "sessions", "lobby" and "tables"');

    const timing = tournamentTiming(options);
    const clock = options.tournamentClock || hands.realClock;
    const engine = createTournamentEngine({ accounts, sessions, lobby, tables, clock, random, log, timing });

    // ---- request plumbing ----

    const ownPlayer = (socket, payload, own) => {
      if (!payload) throw new RequestError(MESSAGES.invalid);
      const playerId = textField(payload, "playerId", { max: 64, empty: MESSAGES.notLoggedIn });
      if (!own) throw new RequestError(MESSAGES.notLoggedIn, "401");
      if (playerId !== own) throw new RequestError(MESSAGES.notYou, "403");
      return own;
    };

    /** { playerId, t } of a request naming a tournament of `kind` under `key`. */
    const tournamentRequest = (payload, socket, key, kind) => {
      const playerId = ownPlayer(socket, payload, tables.playerOfConnection(socket));
      const id = textField(payload, key, { max: 64 });
      const t = engine.find(id, kind);
      if (!t) throw new RequestError(MESSAGES.notFound, "404");
      return { playerId, t };
    };

    // The same requests for both kinds: scheduled ones by "tournamentId", sit-and-gos by "roomId".
    const requests = (kind, key, names) => ({
      [names.info](payload, socket) {
        const { playerId, t } = tournamentRequest(payload, socket, key, kind);
        return success(MESSAGES.info, R.infoRecord(t, playerId));
      },
      [names.register](payload, socket) {
        const { playerId, t } = tournamentRequest(payload, socket, key, kind);
        return engine.register(t, playerId);
      },
      [names.unregister](payload, socket) {
        const { playerId, t } = tournamentRequest(payload, socket, key, kind);
        return engine.unregister(t, playerId);
      },
      [names.players](payload, socket) {
        const { t } = tournamentRequest(payload, socket, key, kind);
        return success(MESSAGES.players, R.playerRecords(t, engine.stackOf, engine.tableNumberOf));
      },
      [names.tables](payload, socket) {
        const { t } = tournamentRequest(payload, socket, key, kind);
        const list = R.tableRecords(t);
        if (kind === "regular") return success(MESSAGES.tables, list);
        // A sit-and-go has one table, named from its registration on.
        return success(MESSAGES.tables, list[0] || { id: t.entry.record.roomId, name: "Table 1" });
      },
      [names.payouts](payload, socket) {
        const { t } = tournamentRequest(payload, socket, key, kind);
        return success(MESSAGES.payouts, R.payoutRecords(t));
      },
      [names.blinds](payload, socket) {
        const { t } = tournamentRequest(payload, socket, key, kind);
        return success(MESSAGES.blinds, R.blindRecords(t));
      },
    });

    const rootHandlers = {
      ...requests("regular", "tournamentId", {
        info: "TournamentInfo",
        register: "RegisterTournament",
        unregister: "UnRegisterTournament",
        players: "TournamentPlayers",
        tables: "TournamentTables",
        payouts: "TournamentPayout",
        blinds: "TournamentBlinds",
      }),
      ...requests("sng", "roomId", {
        info: "SngTournamentInfo",
        register: "RegisterSngTournament",
        unregister: "UnRegisterSngTournament",
        players: "SngTournamentPlayers",
        tables: "SngTournamentTables",
        payouts: "SngTournamentPayout",
        blinds: "SngTournamentBlinds",
      }),
      // Sent after a decline and after both accept paths: it only closes the invitation.
      RejectTournament(payload, socket) {
        tournamentRequest(payload, socket, "tournamentId");
        return success(MESSAGES.invitationClosed);
      },
    };

    const joinTournament = (payload, socket) => {
      const { playerId, t } = tournamentRequest(payload, socket, "tournamentId");
      const e = t.entrants.get(playerId);
      if (!e) return failure(MESSAGES.notRegistered, "409");
      if (t.status === "registering") return failure(MESSAGES.notStarted, "409");
      if (t.status === "finished") return failure(MESSAGES.over, "409");
      if (e.out || !e.roomId) return failure(MESSAGES.out, "409");
      return success(MESSAGES.tableReady, { roomId: e.roomId });
    };

    context.onConnection("/", (socket) => {
      for (const [event, fn] of Object.entries(rootHandlers)) handle(socket, event, fn, log);
    });
    for (const name of TOURNAMENT_NAMESPACES) context.onConnection(name, (socket) => handle(socket, "JoinTournament", joinTournament, log));

    if (control && control.server && typeof control.server.once === "function") control.server.once("close", () => engine.shutDown());

    services.set("tournaments", engine);

    // ---- control verbs ----

    const named = (body) => {
      if (typeof body.tournamentId !== "string" || body.tournamentId === "") throw new ControlError(400, '"tournamentId" is required');
      const t = engine.find(body.tournamentId);
      if (!t) throw new ControlError(404, `no tournament ${body.tournamentId}`);
      return t;
    };
    control.add("GET", "/tournaments", () => ({ tournaments: [...engine.tournaments.values()].map(engine.view) }));
    control.add("POST", "/tournaments/start", (body) => {
      const t = named(body);
      const started = engine.start(t, "the control channel");
      if (!started.ok) throw new ControlError(409, started.why);
      return { tournament: engine.view(t) };
    });
    control.add("POST", "/tournaments/move", (body) => {
      const t = named(body);
      const playerId = typeof body.playerId === "string" ? body.playerId : "";
      const moved = engine.requestMove(t, playerId);
      if (!moved.ok) throw new ControlError(409, moved.why);
      return { queued: moved.queued, tournament: engine.view(t) };
    });
    control.add("POST", "/tournaments/next-level", (body) => {
      const t = named(body);
      const done = engine.nextLevel(t);
      if (!done.ok) throw new ControlError(409, done.why);
      return { tournament: engine.view(t) };
    });
  },
};
