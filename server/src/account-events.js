"use strict";

// The "accounts" module: registration, login, password recovery, profile and
// re-attachment after a reconnection, all on the root namespace, plus the
// control verbs about players. Publishes the services "accounts" (the
// AccountStore) and "sessions" (the SessionManager) for later modules.
//
// Answers use the envelope of envelope.js. Passwords and their hashes are
// never logged and never leave the store.

const { AccountStore, SEEDED_ACCOUNTS, EMAIL_PATTERN, USERNAME_PATTERN, PHONE_PATTERN, STAT_KEYS } = require("./accounts");
const { SessionManager } = require("./session");
const { success, failure, RequestError, textField, booleanField, handle } = require("./envelope");
const { isBelowMinimum, isStrictVersion } = require("./version");
const { ControlError, RESERVED_EVENTS, existingNamespace } = require("./control");

const MESSAGES = Object.freeze({
  registered: "Registration successful.",
  usernameTaken: "Username is already taken.",
  emailTaken: "Email is already registered.",
  badLogin: "Invalid username or password.",
  loggedIn: "Login successful.",
  updateApp: "updateApp",
  alreadyLogin: "alreadyLogin",
  forcedOut: "Your account has been logged in on another device.",
  recovery: "If an account uses this e-mail address, password recovery instructions have been sent to it.",
  notLoggedIn: "Please log in first.",
  notYourProfile: "You can only view your own profile.",
  profile: "Profile",
  reconnected: "Player reconnected.",
  // Every refusal of "ReconnectPlayer" carries this text: the client repeats
  // the request at once, without limit, after any other failure message.
  forceLogout: "forceLogout",
  invalid: "Invalid request.",
});

const CONTROL_CHARACTERS = /[\u0000-\u001f\u007f]/;

function requirePayload(payload) {
  if (!payload) throw new RequestError(MESSAGES.invalid);
  return payload;
}

function queryText(socket, key) {
  const value = socket.handshake && socket.handshake.query ? socket.handshake.query[key] : undefined;
  return typeof value === "string" ? value : "";
}

function splitName(name) {
  const trimmed = name.trim();
  const space = trimmed.indexOf(" ");
  return space < 0 ? [trimmed, ""] : [trimmed.slice(0, space), trimmed.slice(space + 1).trim()];
}

/** The login answer's record: every field of the client's PlayerLoginResponse, with its JSON type. */
function loginResponse(account, socket) {
  const [firstname, lastname] = splitName(account.name);
  const record = {
    storeUrl: "",
    username: account.username,
    email: account.email,
    firstname,
    lastname,
    mobile: account.phone,
    gender: account.gender,
    chips: account.chips,
    status: account.status,
    activationCode: "",
    createdAt: account.createdAt,
    updatedAt: account.updatedAt,
    id: account.id,
    playerId: account.id,
    socketId: socket.id,
    token: "",
    profilePic: account.avatar,
  };
  for (const stat of STAT_KEYS) record[stat] = account.stats[stat];
  record.isCash = account.isCash;
  record.isMultipleTableAllowed = account.isMultipleTableAllowed;
  return record;
}

/** The "Playerprofile" answer's record (the client's Profile). */
function profileRecord(account) {
  return { playerId: account.id, email: account.email, username: account.username, avatar: account.avatar, chips: account.chips };
}

function registrationFields(payload) {
  const name = textField(payload, "name", { max: 64, trim: true, empty: "Name is empty." });
  if (CONTROL_CHARACTERS.test(name)) throw new RequestError("Name contains invalid characters.");
  const username = textField(payload, "username", { max: 64, empty: "Username is empty." });
  if (!USERNAME_PATTERN.test(username))
    throw new RequestError("Username must be 3 to 32 letters, digits, dots, hyphens or underscores.");
  const phone = textField(payload, "phone", { max: 64, trim: true, empty: "Mobile is empty." });
  if (!PHONE_PATTERN.test(phone)) throw new RequestError("Mobile is invalid.");
  const email = textField(payload, "email", { required: false, max: 254, trim: true });
  if (!EMAIL_PATTERN.test(email)) throw new RequestError("Email is invalid.");
  const password = textField(payload, "password", { max: 1024, empty: "Password is empty." });
  if (password.length < 6) throw new RequestError("Password must be at least 6 characters.");
  if (password.length > 128) throw new RequestError("Password is too long (at most 128 characters).");
  return {
    name,
    username: username.toLowerCase(),
    phone,
    email,
    password,
    deviceId: textField(payload, "device_id", { required: false }),
    os: textField(payload, "os", { required: false, max: 64 }),
    appVersion: textField(payload, "appVersion", { required: false, max: 64 }),
  };
}

function randomHexId(random) {
  let id = "";
  for (let i = 0; i < 3; i++) id += random.int(0, 0xffffffff).toString(16).padStart(8, "0");
  return id;
}

module.exports = {
  name: "accounts",
  MESSAGES,
  setup(context) {
    const { log, options, random, control, io } = context;
    const store = new AccountStore({ file: options.accountsFile, log, newId: () => randomHexId(random), seeds: SEEDED_ACCOUNTS });
    const sessions = new SessionManager({ graceMs: options.sessionGraceMs, log });
    const settings = { minAppVersion: options.minAppVersion, storeUrl: options.storeUrl };
    context.services.set("accounts", store);
    context.services.set("sessions", sessions);
    context.services.set("accountSettings", settings);

    /** The caller's logged-in player id; throws unless the payload's "playerId" names it. */
    const ownPlayer = (socket, payload, otherMessage) => {
      const playerId = textField(payload, "playerId", { max: 64, empty: MESSAGES.notLoggedIn });
      const own = sessions.playerOf(socket);
      if (!own) throw new RequestError(MESSAGES.notLoggedIn, "401");
      if (playerId !== own) throw new RequestError(otherMessage, "403");
      return own;
    };

    const handlers = {
      async RegisterPlayer(payload) {
        const fields = registrationFields(requirePayload(payload));
        await store.ready;
        const result = await store.create(fields);
        if (!result.ok) return failure(result.reason === "username" ? MESSAGES.usernameTaken : MESSAGES.emailTaken, "409");
        log.info(`account ${result.account.id} registered as "${result.account.username}"`);
        return success(MESSAGES.registered);
      },

      async LoginPlayer(payload, socket) {
        requirePayload(payload);
        const username = textField(payload, "username", { max: 64, empty: "Username is empty." });
        const password = textField(payload, "password", { max: 1024, empty: "Password is empty." });
        const forceLogin = booleanField(payload, "forceLogin");
        const device = {
          appId: textField(payload, "AppId", { required: false }),
          deviceId: textField(payload, "deviceId", { required: false }),
          fcmId: textField(payload, "fcmId", { required: false, max: 4096 }),
          os: textField(payload, "os", { required: false, max: 64 }),
          appVersion: textField(payload, "appVersion", { required: false, max: 64 }),
        };
        if (isBelowMinimum(device.appVersion, settings.minAppVersion)) {
          log.info(`login refused: app version "${device.appVersion}" is below ${settings.minAppVersion}`);
          return failure(MESSAGES.updateApp, "426", { storeUrl: settings.storeUrl });
        }
        await store.ready;
        const account = await store.authenticate(username, password);
        if (!account) {
          log.info("login refused: unknown user name or wrong password");
          return failure(MESSAGES.badLogin, "401");
        }
        if (!socket.connected) return failure(MESSAGES.invalid);
        const session = sessions.get(account.id);
        const other = sessions.liveSocket(session);
        if (other && other !== socket) {
          if (!forceLogin) return failure(MESSAGES.alreadyLogin, "409");
          log.info(`player ${account.id} logs in again with forceLogin; logging out socket ${other.id}`);
          sessions.unbind(other);
          other.emit("forceLogOut", { message: MESSAGES.forcedOut, playerId: account.id });
        }
        sessions.login(account.id, socket, { deviceId: queryText(socket, "device_id") });
        store.update(account.id, {
          device: { deviceId: device.deviceId, os: device.os, appVersion: device.appVersion, fcmId: device.fcmId },
          lastLoginAt: new Date().toISOString(),
        });
        log.info(`player ${account.id} ("${account.username}") logged in on ${socket.id}`);
        return success(MESSAGES.loggedIn, loginResponse(account, socket));
      },

      async playerForgotPassword(payload) {
        requirePayload(payload);
        const email = textField(payload, "email", { required: false, max: 254, trim: true });
        if (!EMAIL_PATTERN.test(email)) throw new RequestError("Email is invalid.");
        await store.ready;
        const account = store.findByEmail(email);
        // The answer is the same either way; only the log tells them apart.
        if (account) log.info(`password recovery requested for account ${account.id} (no mail is sent by this server)`);
        else log.info("password recovery requested for an address without an account");
        return success(MESSAGES.recovery);
      },

      async Playerprofile(payload, socket) {
        const playerId = ownPlayer(socket, requirePayload(payload), MESSAGES.notYourProfile);
        const account = store.findById(playerId);
        if (!account) return failure("No such player.", "404");
        return success(MESSAGES.profile, profileRecord(account));
      },

      async ReconnectPlayer(payload, socket) {
        const refuse = (why) => {
          log.info(`reconnect refused on ${socket.id}: ${why}`);
          return failure(MESSAGES.forceLogout, "401");
        };
        if (!payload || typeof payload.playerId !== "string" || payload.playerId === "" || payload.playerId.length > 64)
          return refuse("no player id");
        const { playerId } = payload;
        const own = sessions.playerOf(socket);
        if (own && own !== playerId) return refuse("this connection is logged in as another player");
        const session = sessions.get(playerId);
        if (!session) return refuse(`player ${playerId} is not logged in`);
        if (session.socket !== socket) {
          // A player id alone must not take a session over from elsewhere:
          // the new connection has to come from the device that logged in.
          if (session.deviceId !== "" && queryText(socket, "device_id") !== session.deviceId)
            return refuse(`player ${playerId} logged in from another device`);
          // Nor from a connection that is still up: that one holds the login.
          if (sessions.liveSocket(session)) return refuse(`player ${playerId} is logged in on another live connection`);
          sessions.attach(session, socket);
        }
        return sessions.reconnectAnswer(session, socket) || success(MESSAGES.reconnected);
      },
    };

    context.onConnection("/", (socket) => {
      for (const [event, fn] of Object.entries(handlers)) handle(socket, event, fn, log);
      socket.on("disconnect", () => sessions.socketGone(socket));
    });

    // ---- control verbs ----

    control.add("GET", "/accounts", () => ({
      accounts: store.list().map((a) => ({ ...a, loggedIn: sessions.get(a.playerId) !== undefined })),
    }));

    control.add("POST", "/set-min-app-version", (body) => {
      if (!isStrictVersion(body.version)) throw new ControlError(400, '"version" must be a version text like "1.2.3"');
      settings.minAppVersion = body.version;
      log.info(`minimum app version is now ${settings.minAppVersion}`);
      return { minAppVersion: settings.minAppVersion };
    });

    control.add("POST", "/push-to-player", (body) => {
      if (typeof body.playerId !== "string" || body.playerId === "") throw new ControlError(400, '"playerId" is required');
      if (typeof body.event !== "string" || body.event === "") throw new ControlError(400, '"event" is required');
      if (RESERVED_EVENTS.has(body.event)) throw new ControlError(400, `"${body.event}" is a reserved event name`);
      const args = body.args === undefined ? [] : body.args;
      if (!Array.isArray(args)) throw new ControlError(400, '"args" must be an array');
      const namespace = body.namespace === undefined ? "/" : body.namespace;
      if (typeof namespace !== "string") throw new ControlError(400, '"namespace" must be a string');
      const session = sessions.get(body.playerId);
      if (!session) throw new ControlError(404, `player ${body.playerId} is not logged in`);
      const root = sessions.liveSocket(session);
      if (!root) throw new ControlError(409, `player ${body.playerId} has no connected socket`);
      // The player's socket on another namespace is the one on the same connection.
      let target = root;
      if (namespace !== "/") {
        const nsp = existingNamespace(io, namespace);
        target = [...nsp.sockets.values()].find((s) => s.conn === root.conn);
        if (!target) throw new ControlError(404, `player ${body.playerId} has not joined ${namespace}`);
      }
      try {
        target.emit(body.event, ...args);
      } catch (err) {
        throw new ControlError(400, err.message);
      }
      log.info(`pushed "${body.event}" to player ${body.playerId}`);
      return { sent: 1, socket: target.id };
    });
  },
};
