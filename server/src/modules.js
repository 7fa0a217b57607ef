"use strict";

// The module registry: features (echo, accounts; lobby, tables later)
// are modules { name, setup(context) } that hook into namespaces and the
// control channel through one context instead of editing app.js.
//
// context:
//   io, options, log, random      shared server facilities
//   namespace(name)               the socket.io namespace (created on first use)
//   onConnection(name, handler)   handler(socket) for every connection of the
//                                 namespace, in module registration order; a
//                                 throwing handler is logged, the others run
//   use(name, middleware)         socket.io middleware of the namespace
//   control.add(method, path, fn) a test-control verb, see control.js
//   web.route(prefix, handler)    a page on the game listener; web.baseUrl()
//                                 is that listener's address for links
//   services                      a Map where modules publish objects for
//                                 later modules (e.g. "accounts" for "tables")

class ModuleRegistry {
  constructor({ io, options, log, random, control, web }) {
    this.io = io;
    this.log = log;
    this.modules = [];
    this.handlers = new Map(); // namespace name -> [{ module, handler }]
    this.services = new Map();
    this.base = { io, options, log, random, control, web, services: this.services };
  }

  /** Registers and sets up a module; names are unique. */
  register(module) {
    if (!module || typeof module.name !== "string" || typeof module.setup !== "function")
      throw new TypeError("a module needs a name and a setup(context) function");
    if (this.modules.some((m) => m.name === module.name)) throw new Error(`module "${module.name}" registered twice`);
    this.modules.push(module);
    module.setup(this.contextFor(module));
  }

  contextFor(module) {
    return {
      ...this.base,
      namespace: (name) => this.io.of(name),
      onConnection: (name, handler) => this.addConnectionHandler(module, name, handler),
      use: (name, middleware) => {
        this.io.of(name).use(middleware);
      },
    };
  }

  addConnectionHandler(module, name, handler) {
    let list = this.handlers.get(name);
    if (!list) {
      list = [];
      this.handlers.set(name, list);
      this.io.of(name).on("connection", (socket) => this.dispatch(name, socket));
    }
    list.push({ module, handler });
  }

  dispatch(name, socket) {
    for (const { module, handler } of this.handlers.get(name)) {
      try {
        handler(socket);
      } catch (err) {
        this.log.error(`module ${module.name} failed on a connection to ${name}:`, err);
      }
    }
  }

  names() {
    return this.modules.map((m) => m.name);
  }
}

/** The modules a default server runs, in order. */
function builtinModules() {
  return [require("./echo"), require("./account-events"), require("./profile-events"), require("./cashier"), require("./game-namespaces"), require("./lobby"), require("./tables"), require("./tournaments"), require("./news"), require("./chip-store")];
}

module.exports = { ModuleRegistry, builtinModules };
