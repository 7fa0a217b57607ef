"use strict";

// The game namespaces the client joins on its one connection: the scheduled
// and sit-and-go tournament namespaces. Their events come with the tournament
// and table modules; until then a client can join them and nothing more.

const TOURNAMENT_NAMESPACES = ["/cash_regular_texas", "/cash_sng_texas"];

module.exports = {
  name: "game-namespaces",
  TOURNAMENT_NAMESPACES,
  setup(context) {
    for (const nsp of TOURNAMENT_NAMESPACES) {
      context.onConnection(nsp, (socket) => {
        context.log.debug(`joined ${nsp}: ${socket.id}`);
      });
    }
  },
};
