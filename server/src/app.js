"use strict";

// Composition of the development server: the game listener (http or https)
// carrying socket.io, the test-control listener, and the feature modules.

const fs = require("fs");
const http = require("http");
const https = require("https");
const crypto = require("crypto");
const { Server } = require("socket.io");
const heartbeat = require("./heartbeat");
const { attachWsEcho } = require("./ws-echo");
const { createLogger } = require("./log");
const { createRandom } = require("./random");
const { ModuleRegistry, builtinModules } = require("./modules");
const { createControlServer, addBuiltinVerbs } = require("./control");
const { DEFAULTS } = require("./options");

/**
 * options: the fields of options.js DEFAULTS, plus
 *   log      a logger (default: one at options.logLevel on stderr)
 *   modules  the modules to run (default: builtinModules())
 * TLS material may be given as tlsCert/tlsKey file names or as PEM text in
 * tlsCertPem/tlsKeyPem.
 */
function createServer(userOptions = {}) {
  const options = { ...DEFAULTS, ...userOptions };
  const log = options.log || createLogger(options.logLevel);
  const random = createRandom(options.seed);
  const controlToken = options.controlToken || crypto.randomBytes(18).toString("base64url");

  const tls = Boolean(options.tlsCert || options.tlsCertPem);
  const httpServer = tls
    ? https.createServer({
        cert: options.tlsCertPem || fs.readFileSync(options.tlsCert),
        key: options.tlsKeyPem || fs.readFileSync(options.tlsKey),
      })
    : http.createServer();
  const connections = new Set(); // raw TCP connections of the game listener
  httpServer.on("connection", (socket) => {
    connections.add(socket);
    socket.once("close", () => connections.delete(socket));
  });
  // Plain HTTP requests that socket.io does not claim: the modules' pages
  // (web.route) first, then a plain 404.
  const routes = [];
  httpServer.on("request", (req, res) => {
    if ((req.url || "").startsWith("/socket.io/")) return;
    const route = routes.find((r) => (req.url || "").startsWith(r.prefix));
    if (route) {
      try {
        route.handler(req, res);
      } catch (err) {
        log.error(`page ${req.url} failed:`, err);
        if (!res.headersSent) res.writeHead(500, { "Content-Type": "text/plain" });
        res.end("server error\n");
      }
      return;
    }
    res.writeHead(404, { "Content-Type": "text/plain" });
    res.end("holdem development server\n");
  });

  heartbeat.install();
  const io = new Server(httpServer, {
    path: "/socket.io/",
    allowEIO3: true,
    pingInterval: options.pingInterval,
    pingTimeout: options.pingTimeout,
    serveClient: false,
  });
  attachWsEcho(httpServer, log);
  io.engine.on("connection_error", (err) => {
    log.debug(`engine refused a connection: ${err.message}`);
  });

  const control = createControlServer({ token: controlToken, log });
  let port = options.port;
  let listening = false;

  const app = {
    io,
    httpServer,
    controlServer: control.server,
    control,
    log,
    random,
    controlToken,
    tls,
    get port() {
      return port;
    },
    get controlPort() {
      const address = control.server.address();
      return address ? address.port : undefined;
    },
    get listening() {
      return listening;
    },

    /** Opens the game listener and the control listener; resolves the listening line's fields. */
    async listen() {
      await app.start();
      const controlPort = await control.listen(options.controlPort);
      log.info(`listening on ${tls ? "https" : "http"}://${options.host}:${port}/socket.io/, control on 127.0.0.1:${controlPort}, seed ${random.seed}`);
      return { event: "listening", port, controlPort, controlToken, tls };
    },

    /** Listens again (on the same port once one was chosen). Resolves the port. */
    start() {
      if (listening) return Promise.resolve(port);
      return new Promise((resolve, reject) => {
        const onError = (err) => {
          httpServer.off("listening", onListening);
          reject(err);
        };
        const onListening = () => {
          httpServer.off("error", onError);
          listening = true;
          port = httpServer.address().port;
          log.debug(`game listener up on port ${port}`);
          resolve(port);
        };
        httpServer.once("error", onError);
        httpServer.once("listening", onListening);
        httpServer.listen(port, options.host);
      });
    },

    /** Closes the game listener and every connection; the control channel stays. Resolves whether it was listening. */
    stop() {
      if (!listening) return Promise.resolve(false);
      listening = false;
      httpServer.close();
      // Engine sockets first, so that clients get a WebSocket close frame,
      // then every TCP connection is ended (and destroyed if it lingers) so
      // that start() can listen again at once.
      for (const conn of Object.values(io.engine.clients)) conn.close(true);
      const pending = [...connections];
      log.info(`game listener stopped, closing ${pending.length} connection(s)`);
      return Promise.all(
        pending.map(
          (socket) =>
            new Promise((resolve) => {
              if (socket.destroyed) return resolve();
              const timer = setTimeout(() => socket.destroy(), 1000);
              socket.once("close", () => {
                clearTimeout(timer);
                resolve();
              });
              socket.end();
            })
        )
      ).then(() => true);
    },

    /** Shuts everything down. */
    async close() {
      await app.stop();
      await control.close();
      await io.close();
    },
  };

  addBuiltinVerbs(control, app);
  // Pages on the game listener: route(prefix, handler(req, res)), and the
  // listener's own address for links to them (loopback when it listens on
  // every interface).
  const web = {
    route(prefix, handler) {
      routes.push({ prefix, handler });
    },
    baseUrl() {
      const wildcard = options.host === "0.0.0.0" || options.host === "::" || options.host === "";
      const host = wildcard ? "127.0.0.1" : options.host.includes(":") ? `[${options.host}]` : options.host;
      return `${tls ? "https" : "http"}://${host}:${port}`;
    },
  };
  const registry = new ModuleRegistry({ io, options, log, random, control, web });
  for (const module of options.modules || builtinModules()) registry.register(module);
  app.modules = registry;
  return app;
}

module.exports = { createServer };
