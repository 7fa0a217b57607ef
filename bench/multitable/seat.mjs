// Seats the demo player at the busiest bot tables of a development server
// with the minimum buy-in, from the device id the client will log in with,
// then drops the connection. The server keeps the seats for a login from the
// same device within its grace time, so the client started next finds them
// as running games.
//   node seat.mjs PORT CONTROL_PORT CONTROL_TOKEN DEVICE_ID [COUNT]
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import path from "node:path";
import http from "node:http";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, "../../server/package.json"));
const { io } = require("socket.io-client");

const [port, controlPort, token, deviceId, countText = "4"] = process.argv.slice(2);
const count = Number(countText);
const WAIT_MS = 5000;

const bounded = (promise, what) =>
  Promise.race([promise, new Promise((_, reject) => setTimeout(() => reject(new Error(`timed out: ${what}`)), WAIT_MS))]);

function control(urlPath) {
  return bounded(new Promise((resolve, reject) => {
    http.get({ host: "127.0.0.1", port: controlPort, path: urlPath, headers: { Authorization: `Bearer ${token}` } }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve(JSON.parse(Buffer.concat(chunks).toString("utf8"))));
    }).on("error", reject);
  }), `control ${urlPath}`);
}

const connect = (namespace, query) => {
  const socket = io(`http://127.0.0.1:${port}${namespace}`, { transports: ["websocket"], reconnection: false, forceNew: false, query });
  return bounded(new Promise((resolve, reject) => {
    socket.once("connect", () => resolve(socket));
    socket.once("connect_error", reject);
  }), `connect ${namespace}`);
};
const ask = (socket, event, payload) => bounded(socket.emitWithAck(event, payload), event);

const query = { device_id: deviceId };
const root = await connect("/", query);
const login = await ask(root, "LoginPlayer", {
  username: "demo", password: "demo123", forceLogin: true, AppId: "", deviceId, fcmId: "", os: "linux", appVersion: "1.0.0",
});
if (login.status !== "success") throw new Error(`login refused: ${JSON.stringify(login)}`);
const playerId = login.result.playerId;

// Tables with bots and a free seat, the fullest first (the busiest hands).
const { tables } = await control("/tables");
const listed = await ask(root, "SearchLobby", { gametype: "texas", game: "all", stacks: "all", maxPlayer: "all", currencyType: "cash", playerId });
const open = new Set(listed.result.filter((r) => !r.isPasswordProtected).map((r) => r.roomId));
const rooms = tables.filter((t) => open.has(t.roomId) && t.seated > 0 && t.seated < t.maxPlayers)
  .sort((a, b) => b.seated - a.seated).slice(0, count);
if (rooms.length < count) throw new Error(`only ${rooms.length} bot tables with a free seat`);
for (const room of rooms) {
  const { seats } = await control(`/tables/${room.roomId}`);
  const socket = await connect(room.namespace, query);
  const answer = await ask(socket, "JoinRoom", { roomId: room.roomId, playerId, chips: String(room.minBuyIn), seatIndex: seats.indexOf(null) });
  if (answer.status !== "success") throw new Error(`${room.roomName}: ${JSON.stringify(answer)}`);
  console.log(`seated at ${room.roomName} (${room.seated} bots) with ${room.minBuyIn}`);
}
root.io.engine.close();
