"use strict";

// Login sessions: which root-namespace socket speaks for which player.
//
// A session starts at login and is bound to one socket at a time. When that
// socket disconnects the session waits graceMs for "ReconnectPlayer" on a new
// connection before it ends, so a dropped link does not log the player out.
//
// Events (for later modules such as tables and tournaments):
//   "started"  (session)            a login made a new session
//   "login"    (session, socket, { resumed })
//                                   a login (new or replacing an earlier one) on socket; not a re-attachment.
//                                   resumed: the session's earlier socket had gone and the login comes
//                                   from the same device (the app started again within the grace time)
//   "attached" (session, socket)    a socket took the session over (login or reconnection)
//   "detached" (session, socket)    its socket went away; the grace time runs
//   "ended"    (session, why)       the session is over
//
// Reconnection checks: addReconnectCheck(fn) registers fn(session, socket),
// called in order after a successful re-attachment; the first one to return
// an answer envelope decides the "ReconnectPlayer" answer (a table module can
// answer "No Running Game Found!" there). With none, the answer is success.

const { EventEmitter } = require("events");

class SessionManager extends EventEmitter {
  constructor({ graceMs = 30000, log }) {
    super();
    this.graceMs = graceMs;
    this.log = log;
    this.sessions = new Map(); // playerId -> session
    this.bySocket = new WeakMap(); // socket -> session
    this.reconnectChecks = [];
  }

  /** The session of a player id, or undefined. */
  get(playerId) {
    return typeof playerId === "string" ? this.sessions.get(playerId) : undefined;
  }

  /** The player id a socket is logged in as, or undefined. */
  playerOf(socket) {
    const session = this.bySocket.get(socket);
    return session && session.socket === socket ? session.playerId : undefined;
  }

  /** The session's socket while it is connected, else null. */
  liveSocket(session) {
    return session && session.socket && session.socket.connected ? session.socket : null;
  }

  /** Logs playerId in on socket, replacing any earlier session of the player. Returns the session. */
  login(playerId, socket, { deviceId = "" } = {}) {
    const previous = this.bySocket.get(socket);
    if (previous && previous.socket === socket && previous.playerId !== playerId)
      this.end(previous.playerId, "its connection logged in as another player");
    let session = this.sessions.get(playerId);
    const resumed = Boolean(session && !session.socket && session.graceTimer && deviceId !== "" && session.deviceId === deviceId);
    if (!session) {
      session = { playerId, socket: null, deviceId, startedAt: Date.now(), graceTimer: null };
      this.sessions.set(playerId, session);
      this.log.info(`session of player ${playerId} started`);
      this.emit("started", session);
    }
    session.deviceId = deviceId;
    this.emit("login", session, socket, { resumed });
    this.attach(session, socket);
    return session;
  }

  /** Binds socket to session, unbinding the socket it had before. */
  attach(session, socket) {
    if (session.graceTimer) {
      clearTimeout(session.graceTimer);
      session.graceTimer = null;
    }
    const before = session.socket;
    if (before && before !== socket) this.bySocket.delete(before);
    const other = this.bySocket.get(socket);
    if (other && other !== session && other.socket === socket) this.end(other.playerId, "its connection was taken over");
    session.socket = socket;
    this.bySocket.set(socket, session);
    if (before !== socket) {
      this.log.debug(`player ${session.playerId} on socket ${socket.id}`);
      this.emit("attached", session, socket);
    }
  }

  /** Takes a socket away from its session without ending it (e.g. after "forceLogOut"). */
  unbind(socket) {
    const session = this.bySocket.get(socket);
    this.bySocket.delete(socket);
    if (session && session.socket === socket) session.socket = null;
  }

  /** Called on every root-socket disconnect: starts the grace time of its session. */
  socketGone(socket) {
    const session = this.bySocket.get(socket);
    this.bySocket.delete(socket);
    if (!session || session.socket !== socket) return;
    session.socket = null;
    this.log.debug(`player ${session.playerId} lost socket ${socket.id}; session kept for ${this.graceMs} ms`);
    this.emit("detached", session, socket);
    session.graceTimer = setTimeout(() => {
      session.graceTimer = null;
      if (!session.socket) this.end(session.playerId, "no reconnection within the grace time");
    }, this.graceMs);
    session.graceTimer.unref();
  }

  /** Ends a player's session. */
  end(playerId, why) {
    const session = this.sessions.get(playerId);
    if (!session) return false;
    this.sessions.delete(playerId);
    if (session.graceTimer) clearTimeout(session.graceTimer);
    if (session.socket) this.bySocket.delete(session.socket);
    session.socket = null;
    this.log.info(`session of player ${playerId} ended: ${why}`);
    this.emit("ended", session, why);
    return true;
  }

  addReconnectCheck(check) {
    if (typeof check !== "function") throw new TypeError("a reconnect check is a function");
    this.reconnectChecks.push(check);
  }

  /** The answer of the reconnect checks for a re-attached session, or undefined. */
  reconnectAnswer(session, socket) {
    for (const check of this.reconnectChecks) {
      const answer = check(session, socket);
      if (answer) return answer;
    }
    return undefined;
  }

  /** Ends every session (server shutdown). */
  close() {
    for (const playerId of [...this.sessions.keys()]) this.end(playerId, "server shutting down");
  }
}

module.exports = { SessionManager };
