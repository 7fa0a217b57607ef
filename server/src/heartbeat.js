"use strict";

// Heartbeat freeze: makes the server play dead on the heartbeat only, so that
// clients have to notice a link that is open but silent. Engine.IO has no hook
// for this, so two methods of its Socket class are wrapped, once per process,
// and consult a per-engine "frozen until" time:
//  - EIO=4: the server sends the pings. The ping timer callback is replaced by
//    one that skips the beat (and arms no pong time-out) while frozen.
//  - EIO=3: the client sends the pings. While frozen an incoming ping gets no
//    pong; the session time-out is still refreshed so the server itself never
//    closes the socket because of the freeze.
// The wrapped bodies mirror engine.io 6.6 (build/socket.js, schedulePing and
// onPacket); the heartbeat tests catch a change of those internals.

const path = require("path");
const { setTimeout } = require("timers");

const frozenUntil = new WeakMap(); // engine.io Server -> epoch ms
let patched = false;

function engineSocketClass() {
  // The engine.io that socket.io itself loads, wherever npm placed it.
  const socketIoDir = path.dirname(require.resolve("socket.io"));
  const enginePath = require.resolve("engine.io", { paths: [socketIoDir] });
  return require(enginePath).Socket;
}

function isFrozen(engine) {
  const until = frozenUntil.get(engine);
  return until !== undefined && Date.now() < until;
}

function install() {
  if (patched) return;
  patched = true;
  const Socket = engineSocketClass();
  const originalOnPacket = Socket.prototype.onPacket;

  Socket.prototype.schedulePing = function schedulePing() {
    const tick = () => {
      if (this.readyState !== "open") return;
      if (isFrozen(this.server)) {
        this.pingIntervalTimer = setTimeout(tick, this.server.opts.pingInterval);
        return;
      }
      this.hasRefreshedPingTimeout = false;
      this.sendPacket("ping");
      this.resetPingTimeout();
    };
    this.pingIntervalTimer = setTimeout(tick, this.server.opts.pingInterval);
  };

  Socket.prototype.onPacket = function onPacket(packet) {
    if (this.protocol === 3 && packet && packet.type === "ping" && this.readyState === "open" && isFrozen(this.server)) {
      if (this.pingTimeoutTimer) this.pingTimeoutTimer.refresh();
      return;
    }
    return originalOnPacket.call(this, packet);
  };
}

/** Freezes the heartbeat of every connection of this engine for ms (0 thaws). Returns the end time. */
function freeze(engine, ms) {
  const until = Date.now() + ms;
  if (ms > 0) frozenUntil.set(engine, until);
  else frozenUntil.delete(engine);
  return until;
}

module.exports = { install, freeze, isFrozen };
