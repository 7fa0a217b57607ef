"use strict";

// The one rule every account request follows: it acts on the player logged in
// on this connection, and only when the payload's "playerId" names that player.

const { RequestError, textField } = require("./envelope");

const NOT_LOGGED_IN = "Please log in first.";
const NOT_YOURS = "You can only change your own account.";

/** The caller's own account; throws a RequestError otherwise. */
function ownAccount(sessions, store, socket, payload, otherMessage = NOT_YOURS) {
  if (!payload) throw new RequestError("Invalid request.");
  const playerId = textField(payload, "playerId", { max: 64, empty: NOT_LOGGED_IN });
  const own = sessions.playerOf(socket);
  if (!own) throw new RequestError(NOT_LOGGED_IN, "401");
  if (playerId !== own) throw new RequestError(otherMessage, "403");
  const account = store.findById(own);
  if (!account) throw new RequestError("No such player.", "404");
  return account;
}

module.exports = { ownAccount, NOT_LOGGED_IN, NOT_YOURS };
