"use strict";

// Profile changes on the root namespace: the avatar ("playerProfilePic"), the
// password ("playerChangePassword") and the user name ("ChangeUsername").
// Each acts on the caller's own account only. Passwords are checked and
// hashed by the account store and never logged.

const { success, failure, RequestError, textField, handle } = require("./envelope");
const { USERNAME_PATTERN } = require("./accounts");
const { ownAccount } = require("./own-player");

// The client's avatar list holds this many pictures.
const AVATAR_COUNT = 12;
const MAX_PASSWORD = 128;

const MESSAGES = Object.freeze({
  avatarChanged: "Profile picture updated.",
  badAvatar: "Invalid profile picture.",
  passwordChanged: "Password changed successfully.",
  wrongPassword: "Current password is incorrect.",
  mismatch: "New password and confirm password do not match.",
  tooShort: "Password must be at least 6 characters.",
  tooLong: `Password is too long (at most ${MAX_PASSWORD} characters).`,
  usernameChanged: "Username changed successfully.",
  usernameTaken: "Username is already taken.",
  badUsername: "Username must be 3 to 32 letters, digits, dots, hyphens or underscores.",
});

module.exports = {
  name: "profile",
  MESSAGES,
  AVATAR_COUNT,
  setup(context) {
    const { log, services } = context;
    const store = services.get("accounts");
    const sessions = services.get("sessions");
    if (!store || !sessions) throw new Error('the "profile" module needs the "accounts" module before it');

    const handlers = {
      async playerProfilePic(payload, socket) {
        const account = ownAccount(sessions, store, socket, payload);
        const pic = payload.profilePic;
        if (!Number.isInteger(pic) || pic < 0 || pic >= AVATAR_COUNT) throw new RequestError(MESSAGES.badAvatar);
        store.update(account.id, { avatar: pic });
        log.info(`player ${account.id} chose avatar ${pic}`);
        return success(MESSAGES.avatarChanged);
      },

      async playerChangePassword(payload, socket) {
        const account = ownAccount(sessions, store, socket, payload);
        const oldPassword = textField(payload, "oldPassword", { max: 1024, empty: "Password is empty." });
        const newPassword = textField(payload, "newPassword", { max: 1024, empty: "New password is empty." });
        const verify = textField(payload, "verifyNewPassword", { max: 1024, empty: "Confirm password is empty." });
        if (newPassword !== verify) throw new RequestError(MESSAGES.mismatch);
        if (newPassword.length < 6) throw new RequestError(MESSAGES.tooShort);
        if (newPassword.length > MAX_PASSWORD) throw new RequestError(MESSAGES.tooLong);
        if (!(await store.passwordMatches(account.id, oldPassword))) {
          log.info(`password change of player ${account.id} refused: wrong current password`);
          return failure(MESSAGES.wrongPassword, "401");
        }
        await store.setPassword(account.id, newPassword);
        log.info(`player ${account.id} changed the password`);
        return success(MESSAGES.passwordChanged);
      },

      async ChangeUsername(payload, socket) {
        const account = ownAccount(sessions, store, socket, payload);
        const wanted = textField(payload, "newUsername", { max: 64, empty: "Username is empty." });
        if (!USERNAME_PATTERN.test(wanted)) throw new RequestError(MESSAGES.badUsername);
        // Stored in lower case, as at registration; log-in ignores case.
        const username = wanted.toLowerCase();
        if (!store.rename(account.id, username)) return failure(MESSAGES.usernameTaken, "409");
        log.info(`player ${account.id} is now "${username}"`);
        return success(MESSAGES.usernameChanged);
      },
    };

    context.onConnection("/", (socket) => {
      for (const [event, fn] of Object.entries(handlers)) handle(socket, event, fn, log);
    });
  },
};
