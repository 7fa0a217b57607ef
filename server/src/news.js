"use strict";

// The "news" module: the news items ("newsBlog") and the leaderboard
// ("Leaderboard") on the root namespace. The leaderboard counts what was
// played on this server since it started: the tournaments finished (every
// entrant's tournament played, won when finished in the money, else lost,
// and the prizes) and the hands finished at the cash tables (every human
// player's hand played, won when among the winners, else lost, and the
// chips won or lost in it); its rows are the players with the most
// winnings. Uses the services "sessions" and "tournaments", and "tables"
// when present.

const { success, failure, RequestError, textField, handle } = require("./envelope");

const MESSAGES = Object.freeze({
  news: "News",
  leaderboard: "Leaderboard",
  notLoggedIn: "Please log in first.",
  notYou: "You can only ask for your own player.",
  invalid: "Invalid request.",
});

const TOP_ROWS = 10;

const NEWS = Object.freeze([
  {
    title: "Starter Turbo every day",
    shortDesc: "A six-max turbo with re-buys, a minute after the doors open.",
    longDesc:
      "Starter Turbo opens for registration as soon as the server starts and deals its first hand a minute later. " +
      "Six players a table, blinds up every few minutes and re-buys during the first levels: a quick way to learn the tournament tables.",
  },
  {
    title: "Sit & Go: one seat is enough",
    shortDesc: "Register for any sit-and-go: bots take the free seats a few seconds later.",
    longDesc:
      "Every sit-and-go starts when it is full. When you register alone, bots fill the remaining seats after a few seconds, " +
      "so you never wait for a table. The prize pool is the buy-ins, paid to the places of the payout table.",
  },
  {
    title: "Cash tables open around the clock",
    shortDesc: "Heads-up, six-max and nine-max tables with bots, from 0.5/1.",
    longDesc:
      "The cash lobby lists tables of every size and stake. Sit down with any buy-in between the table's minimum and maximum, " +
      "leave when you like: your stack goes back to your balance.",
  },
]);

/** The tally of finished tournaments: playerId -> { username, played, won, lost, prizes }. */
function createTally() {
  const players = new Map();
  return {
    players,
    add(t) {
      for (const e of t.entrants.values()) {
        const row = players.get(e.playerId) || { username: e.username, played: 0, won: 0, lost: 0, prizes: 0 };
        row.username = e.username;
        row.played += 1;
        if (e.prize > 0) row.won += 1;
        else row.lost += 1;
        row.prizes = Math.round((row.prizes + e.prize) * 100) / 100;
        players.set(e.playerId, row);
      }
    },
    /** A finished cash hand: { players: [{ playerId, username, net, won }] }. */
    addHand(hand) {
      for (const p of hand.players) {
        const row = players.get(p.playerId) || { username: p.username, played: 0, won: 0, lost: 0, prizes: 0 };
        row.username = p.username;
        row.played += 1;
        if (p.won) row.won += 1;
        else row.lost += 1;
        row.prizes = Math.round((row.prizes + p.net) * 100) / 100;
        players.set(p.playerId, row);
      }
    },
    /** Players by winnings (then name): the leaderboard order. */
    ranked() {
      return [...players.entries()]
        .map(([playerId, row]) => ({ playerId, ...row }))
        .sort((a, b) => b.prizes - a.prizes || a.username.localeCompare(b.username));
    },
  };
}

function leaderboardRecord(tally, playerId) {
  const ranked = tally.ranked();
  const own = tally.players.get(playerId) || { played: 0, won: 0, lost: 0 };
  const index = ranked.findIndex((r) => r.playerId === playerId);
  return {
    topPlayer: ranked
      .filter((r) => r.prizes > 0)
      .slice(0, TOP_ROWS)
      .map((r, i) => ({ player: r.username, position: i + 1, amount: r.prizes })),
    rank: index >= 0 ? index + 1 : 0,
    gamePlayed: own.played,
    won: own.won,
    lost: own.lost,
  };
}

module.exports = {
  name: "news",
  MESSAGES,
  NEWS,
  createTally,
  leaderboardRecord,
  setup(context) {
    const { log, services } = context;
    const sessions = services.get("sessions");
    const tournaments = services.get("tournaments");
    if (!sessions || !tournaments) throw new Error('the news module needs the services "sessions" and "tournaments"');
    const tally = createTally();
    tournaments.onFinished((t) => tally.add(t));
    const tables = services.get("tables");
    if (tables && typeof tables.onHandFinished === "function") tables.onHandFinished((hand) => tally.addHand(hand));
    services.set("leaderboard", tally);

    const handlers = {
      newsBlog() {
        return success(MESSAGES.news, NEWS.map((item) => ({ ...item })));
      },
      Leaderboard(payload, socket) {
        if (!payload || typeof payload !== "object") throw new RequestError(MESSAGES.invalid);
        const playerId = textField(payload, "playerId", { max: 64, empty: MESSAGES.notLoggedIn });
        const own = sessions.playerOf(socket);
        if (!own) return failure(MESSAGES.notLoggedIn, "401");
        if (playerId !== own) return failure(MESSAGES.notYou, "403");
        return success(MESSAGES.leaderboard, leaderboardRecord(tally, own));
      },
    };
    context.onConnection("/", (socket) => {
      for (const [event, fn] of Object.entries(handlers)) handle(socket, event, fn, log);
    });
  },
};
