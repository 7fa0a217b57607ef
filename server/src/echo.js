"use strict";

// Echo namespaces for protocol tests.
//  "echo" with an acknowledgement acks exactly the arguments it got;
//  "echo" without one is emitted back to the sender as "echo";
//  "pushMe" [name, ...rest] makes the server emit name(...rest) to the sender
//  (and then acks with no arguments when an acknowledgement was asked for).
// "/private" refuses every connection through middleware.

const ECHO_NAMESPACES = ["/", "/echo", "/chat"];
const PRIVATE_NAMESPACE = "/private";

function attachEcho(socket, log) {
  socket.on("echo", (...args) => {
    const ack = typeof args[args.length - 1] === "function" ? args.pop() : null;
    if (ack) ack(...args);
    else socket.emit("echo", ...args);
  });
  socket.on("pushMe", (...args) => {
    const ack = typeof args[args.length - 1] === "function" ? args.pop() : null;
    const [name, ...rest] = args;
    if (typeof name !== "string" || name.length === 0) {
      log.warn(`pushMe on ${socket.nsp.name} without an event name; dropped`);
      return;
    }
    try {
      socket.emit(name, ...rest);
    } catch (err) {
      // socket.io refuses its reserved names ("connect", "disconnect"...).
      log.warn(`pushMe on ${socket.nsp.name} could not emit "${name}":`, err);
      return;
    }
    if (ack) ack();
  });
}

module.exports = {
  name: "echo",
  ECHO_NAMESPACES,
  PRIVATE_NAMESPACE,
  setup(context) {
    for (const name of ECHO_NAMESPACES) {
      context.onConnection(name, (socket) => {
        context.log.debug(`echo: ${socket.id} joined ${name} (engine ${socket.conn.id}, EIO=${socket.conn.protocol})`);
        attachEcho(socket, context.log);
      });
    }
    context.use(PRIVATE_NAMESPACE, (socket, next) => next(new Error("not authorized")));
  },
};
