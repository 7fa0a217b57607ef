"use strict";

// A bare WebSocket echo on the game listener at /bench-echo: every text or
// binary message goes back to its sender as it came. The Socket.IO benchmark
// measures its round trip as the floor under the clients' acknowledgement
// round trip on the same server. Upgrades to other paths are left alone
// (socket.io takes its own).

const { WebSocketServer } = require("ws");

const ECHO_PATH = "/bench-echo";
// As large as the game listener's own default message limit.
const MAX_MESSAGE_BYTES = 1e6;

function attachWsEcho(httpServer, log) {
  const wss = new WebSocketServer({ noServer: true, maxPayload: MAX_MESSAGE_BYTES });
  wss.on("connection", (ws) => {
    ws.on("message", (data, isBinary) => ws.send(data, { binary: isBinary }));
    ws.on("error", (err) => log.debug(`bench echo: ${err.message}`));
  });
  httpServer.on("upgrade", (req, socket, head) => {
    let path;
    try {
      path = new URL(req.url || "/", "http://localhost").pathname;
    } catch {
      return;
    }
    if (path !== ECHO_PATH) return;
    wss.handleUpgrade(req, socket, head, (ws) => wss.emit("connection", ws, req));
  });
  return wss;
}

module.exports = { attachWsEcho, ECHO_PATH };
