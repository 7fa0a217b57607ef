"use strict";

// Flood: pushes many table-shaped events to one socket as fast as its
// connection drains, for client throughput measurements.

const NAMES = ["Ada", "Bruno", "Chloe", "Dmitri", "Elena", "Farid", "Greta", "Hiro", "Ines", "Jonas"];
const RANKS = "23456789TJQKA";
const SUITS = "cdhs";
const ACTIONS = ["check", "call", "bet", "raise", "fold", "allin"];

function card(random) {
  return RANKS[random.int(0, 12)] + SUITS[random.int(0, 3)];
}

function player(random, seat) {
  return {
    seat,
    name: `${random.pick(NAMES)}${random.int(10, 99)}`,
    chips: random.int(100, 250000),
    bet: random.int(0, 5000),
    cards: [card(random), card(random)],
    folded: random.next() < 0.2,
    allIn: random.next() < 0.05,
    isDealer: seat === 0,
    avatar: random.int(1, 40),
  };
}

/**
 * A table event of about payloadBytes bytes of JSON: a table header, up to
 * nine players, then recent actions until the size is reached.
 */
function makeTemplate(random, payloadBytes) {
  const event = {
    roomId: `room-${random.int(1000, 9999)}`,
    handId: random.int(1, 1e9),
    seq: 0,
    stage: "flop",
    pot: random.int(0, 100000),
    smallBlind: 50,
    bigBlind: 100,
    board: [card(random), card(random), card(random)],
    turnSeat: 0,
    turnTime: 15,
    isTournament: false,
    players: [],
    actions: [],
  };
  const size = () => Buffer.byteLength(JSON.stringify(event));
  while (event.players.length < 9 && size() < payloadBytes) event.players.push(player(random, event.players.length));
  while (size() < payloadBytes) {
    event.actions.push({ seat: random.int(0, 8), action: random.pick(ACTIONS), amount: random.int(0, 10000) });
  }
  return event;
}

const BATCH = 1024;

// The Socket.IO EVENT packet of one flood event, encoded once: only the three
// fields that change per event are spliced in, so the server's own JSON work
// does not cap the rate a client is measured at.
function encoder(nsp, event, template) {
  const marker = "\u0000SEQ\u0000";
  const text = JSON.stringify([event, { ...template, seq: marker, pot: marker, turnSeat: marker }]);
  const parts = text.split(JSON.stringify(marker));
  const prefix = "2" + (nsp === "/" ? "" : `${nsp},`);
  return (sent) => prefix + parts[0] + sent + parts[1] + (template.pot + sent) + parts[2] + (sent % 9) + parts[3];
}

/**
 * Starts flooding socket with count events; resolves nothing, calls
 * onFinished(sent, complete) once it is done or the socket went away.
 */
function startFlood(socket, { event, count, payloadBytes, random, log, onFinished }) {
  const template = makeTemplate(random, payloadBytes);
  const encode = encoder(socket.nsp.name, event, template);
  const conn = socket.conn;
  // The frames of one flush of the engine leave in one write instead of one
  // system call each, so the server's own per-frame cost does not cap the
  // rate a client is measured at either.
  const raw = conn.transport && conn.transport.socket && conn.transport.socket._socket;
  const cork = () => raw && raw.cork();
  const uncork = () => raw && raw.writableCorked > 0 && raw.uncork();
  conn.on("flush", cork);
  conn.on("drain", uncork);
  let sent = 0;
  let finished = false;
  const finish = (complete) => {
    if (finished) return;
    finished = true;
    conn.off("flush", cork);
    conn.off("drain", uncork);
    uncork();
    conn.off("close", onClose);
    if (onFinished) onFinished(sent, complete);
  };
  const onClose = () => {
    log.info(`flood to ${socket.id} stopped after ${sent} of ${count}: connection closed`);
    finish(false);
  };
  conn.on("close", onClose);

  const pump = () => {
    if (finished) return;
    while (sent < count) {
      if (!socket.connected || conn.readyState !== "open") return finish(false);
      if (conn.writeBuffer.length >= BATCH) {
        // The engine flushes its buffer when the transport has written the
        // previous batch; continue from there so memory stays bounded.
        conn.once("drain", () => setImmediate(pump));
        return;
      }
      conn.write(encode(sent));
      sent++;
    }
    socket.emit("floodDone", count);
    finish(true);
  };
  setImmediate(pump);
}

module.exports = { startFlood, makeTemplate };
