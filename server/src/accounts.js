"use strict";

// Player accounts: kept in memory while the server runs and, when a file is
// given, in a JSON file rewritten atomically (temporary file, fsync, rename)
// after every change. A missing file starts empty; an unreadable or corrupt
// one is moved aside (never overwritten) and the store starts empty. Records
// that fail validation are dropped one by one with a log line.
//
// Passwords exist here only as salted scrypt hashes (passwords.js). Nothing
// in this file logs a password, a hash or a salt.

const fs = require("fs");
const path = require("path");
const crypto = require("crypto");
const { hashPassword, verifyPassword, isPasswordRecord, decoyRecord, DEFAULT_COST } = require("./passwords");

const FILE_FORMAT = "holdem-accounts";
const FILE_VERSION = 1;

const STARTING_CHIPS = 10000;

// Counters of the login answer; all start at 0.
const STAT_KEYS = Object.freeze([
  "winningCount",
  "winningToken",
  "winningTotal",
  "loseTotal",
  "winningTournament",
  "totalTournament",
  "winningSpecial",
  "totalSpecial",
]);

/** The account a new user can log in with at once. */
const DEMO_ACCOUNT = Object.freeze({
  id: "000000000000000000000001",
  username: "demo",
  password: "demo123",
  name: "Demo Player",
  email: "demo@example.com",
  phone: "5550100100",
  chips: 10000,
  avatar: 0,
  isCash: true,
  isMultipleTableAllowed: true,
});

/** Further seeded accounts: a cash account and a coin account to try the cashier and the history with. */
const SEEDED_ACCOUNTS = Object.freeze([
  DEMO_ACCOUNT,
  Object.freeze({
    id: "000000000000000000000002",
    username: "cashdemo",
    password: "cash123",
    name: "Cash Demo",
    email: "cashdemo@example.com",
    phone: "5550100101",
    chips: 5000,
    avatar: 3,
    isCash: true,
    isMultipleTableAllowed: true,
  }),
  Object.freeze({
    id: "000000000000000000000003",
    username: "coindemo",
    password: "coin123",
    name: "Coin Demo",
    email: "coindemo@example.com",
    phone: "5550100102",
    chips: 20000,
    avatar: 5,
    isCash: false,
    isMultipleTableAllowed: true,
  }),
]);

// Same pattern as the client's registration and recovery screens.
const EMAIL_PATTERN = /^([\w.-]+)@([\w-]+)((\.(\w){2,3})+)$/;
const USERNAME_PATTERN = /^[\p{L}\p{N}._-]{3,32}$/u;
const PHONE_PATTERN = /^\+?[0-9 ()./-]{10,20}$/;

const key = (text) => text.normalize("NFC").toLowerCase();

function isText(value, max) {
  return typeof value === "string" && value.length <= max;
}

function isFiniteNumber(value) {
  return typeof value === "number" && Number.isFinite(value);
}

/** Why a stored record is unusable, or null when it is fine. */
function recordProblem(record) {
  if (!record || typeof record !== "object" || Array.isArray(record)) return "not an object";
  if (!isText(record.id, 64) || record.id === "") return "bad id";
  if (!isText(record.username, 32) || !USERNAME_PATTERN.test(record.username)) return "bad username";
  if (!isText(record.email, 254) || !EMAIL_PATTERN.test(record.email)) return "bad email";
  for (const field of ["name", "phone", "gender", "status", "createdAt", "updatedAt"])
    if (!isText(record[field], 256)) return `bad ${field}`;
  if (!isFiniteNumber(record.chips) || record.chips < 0) return "bad chips";
  if (!Number.isInteger(record.avatar) || record.avatar < 0 || record.avatar > 2 ** 31 - 1) return "bad avatar";
  if (typeof record.isCash !== "boolean" || typeof record.isMultipleTableAllowed !== "boolean") return "bad flags";
  if (!record.stats || typeof record.stats !== "object") return "bad stats";
  for (const stat of STAT_KEYS)
    if (!Number.isInteger(record.stats[stat]) || Math.abs(record.stats[stat]) > 2 ** 31 - 1) return `bad ${stat}`;
  if (!isPasswordRecord(record.password)) return "bad password record";
  return null;
}

class AccountStore {
  /**
   * file      JSON file to load and keep up to date (optional)
   * log       logger
   * newId     () => unique text id for a new account (default: 24 random hex digits)
   * hashCost  scrypt cost { N, r, p } for new hashes
   * now       () => Date (for the timestamps)
   * seeds     accounts created when their user name is free (default: the demo account)
   */
  constructor({ file, log, newId, hashCost = DEFAULT_COST, now = () => new Date(), seeds = [DEMO_ACCOUNT] } = {}) {
    this.seeds = seeds;
    this.file = file ? path.resolve(file) : undefined;
    this.log = log;
    this.newId = newId || (() => crypto.randomBytes(12).toString("hex"));
    this.hashCost = hashCost;
    this.now = now;
    this.decoy = decoyRecord(hashCost);
    this.byId = new Map();
    this.byUsername = new Map();
    this.byEmail = new Map();
    this.canSave = true;
    this.load();
    this.ready = this.seedDemo().catch((err) => this.log.error("could not create the demo account:", err));
  }

  // ---- persistence ----

  load() {
    if (!this.file) return;
    let text;
    try {
      text = fs.readFileSync(this.file, "utf8");
    } catch (err) {
      if (err.code === "ENOENT") this.log.info(`accounts file ${this.file} does not exist yet; starting with no accounts`);
      else this.setAside(`cannot be read (${err.code || err.message})`);
      return;
    }
    let data;
    try {
      data = JSON.parse(text);
    } catch {
      this.setAside("is not valid JSON");
      return;
    }
    if (!data || typeof data !== "object" || data.format !== FILE_FORMAT || data.version !== FILE_VERSION || !Array.isArray(data.accounts)) {
      this.setAside(`is not a version ${FILE_VERSION} accounts file`);
      return;
    }
    let dropped = 0;
    data.accounts.forEach((record, index) => {
      const problem = recordProblem(record) || this.clash(record);
      if (problem) {
        dropped++;
        this.log.warn(`accounts file: record ${index} dropped (${problem})`);
        return;
      }
      this.index(normalizeRecord(record));
    });
    if (dropped > 0) this.keepCopy("with dropped records");
    this.log.info(`accounts file ${this.file}: ${this.byId.size} account(s) loaded`);
  }

  /** Moves an unusable file aside so that nothing it holds is lost, then starts empty. */
  setAside(why) {
    const aside = `${this.file}.corrupt-${Date.now()}`;
    try {
      fs.renameSync(this.file, aside);
      this.log.warn(`accounts file ${this.file} ${why}; moved to ${aside}, starting with no accounts`);
    } catch (err) {
      this.canSave = false;
      this.log.error(`accounts file ${this.file} ${why} and cannot be moved aside (${err.code || err.message}); starting with no accounts, not saving`);
    }
  }

  keepCopy(why) {
    const copy = `${this.file}.orig-${Date.now()}`;
    try {
      fs.copyFileSync(this.file, copy);
      this.log.warn(`accounts file loaded ${why}; the original is kept as ${copy}`);
    } catch (err) {
      this.log.error(`accounts file: cannot keep a copy of the original (${err.code || err.message})`);
    }
  }

  /** Writes every account to the file atomically; failures are logged, the accounts stay in memory. */
  save() {
    if (!this.file || !this.canSave) return false;
    const data = { format: FILE_FORMAT, version: FILE_VERSION, accounts: [...this.byId.values()] };
    const temp = `${this.file}.${process.pid}.tmp`;
    let fd;
    try {
      fd = fs.openSync(temp, "w", 0o600);
      fs.writeSync(fd, `${JSON.stringify(data, null, 1)}\n`);
      fs.fsyncSync(fd);
      fs.closeSync(fd);
      fd = undefined;
      fs.renameSync(temp, this.file);
      return true;
    } catch (err) {
      this.log.error(`cannot write accounts file ${this.file}: ${err.code || err.message}`);
      if (fd !== undefined) {
        try {
          fs.closeSync(fd);
        } catch {
          // already reported
        }
      }
      try {
        fs.unlinkSync(temp);
      } catch {
        // nothing to clean up
      }
      return false;
    }
  }

  // ---- lookup ----

  clash(record) {
    if (this.byId.has(record.id)) return "duplicate id";
    if (this.byUsername.has(key(record.username))) return "duplicate username";
    if (this.byEmail.has(key(record.email))) return "duplicate email";
    return null;
  }

  index(record) {
    this.byId.set(record.id, record);
    this.byUsername.set(key(record.username), record);
    this.byEmail.set(key(record.email), record);
  }

  findById(id) {
    return typeof id === "string" ? this.byId.get(id) : undefined;
  }

  findByUsername(username) {
    return typeof username === "string" ? this.byUsername.get(key(username)) : undefined;
  }

  findByEmail(email) {
    return typeof email === "string" ? this.byEmail.get(key(email)) : undefined;
  }

  usernameTaken(username) {
    return this.byUsername.has(key(username));
  }

  emailTaken(email) {
    return this.byEmail.has(key(email));
  }

  /** User names and chips of every account, for tools; no contact data and no password material. */
  list() {
    return [...this.byId.values()].map((a) => ({ playerId: a.id, username: a.username, chips: a.chips }));
  }

  get size() {
    return this.byId.size;
  }

  // ---- changes ----

  async seedDemo() {
    for (const seed of this.seeds) {
      if (this.findByUsername(seed.username) || this.emailTaken(seed.email)) continue;
      const { password, ...fields } = seed;
      const id = this.byId.has(fields.id) ? this.uniqueId() : fields.id;
      const result = await this.create({ ...fields, id, password });
      if (result.ok) this.log.info(`demo account "${seed.username}" created`);
    }
  }

  uniqueId() {
    for (;;) {
      const id = this.newId();
      if (!this.byId.has(id)) return id;
    }
  }

  /**
   * Creates an account from checked fields (see account-events.js for the
   * checks of a registration). Resolves { ok: true, account } or
   * { ok: false, reason: "username" | "email" } when either is taken.
   */
  async create({ id, username, password, name, email, phone, chips = STARTING_CHIPS, avatar = 0, isCash = true, isMultipleTableAllowed = true, deviceId = "", os = "", appVersion = "" }) {
    if (this.usernameTaken(username)) return { ok: false, reason: "username" };
    if (this.emailTaken(email)) return { ok: false, reason: "email" };
    const hashed = await hashPassword(password, this.hashCost);
    // Checked again: another registration may have taken the name while hashing.
    if (this.usernameTaken(username)) return { ok: false, reason: "username" };
    if (this.emailTaken(email)) return { ok: false, reason: "email" };
    const stamp = this.now().toISOString();
    const account = {
      id: id || this.uniqueId(),
      username,
      name,
      email,
      phone,
      gender: "",
      status: "active",
      chips,
      avatar,
      isCash,
      isMultipleTableAllowed,
      stats: Object.fromEntries(STAT_KEYS.map((k) => [k, 0])),
      device: { deviceId, os, appVersion, fcmId: "" },
      createdAt: stamp,
      updatedAt: stamp,
      password: hashed,
    };
    this.index(account);
    this.save();
    return { ok: true, account };
  }

  /** Resolves the account when the user name exists and the password matches, else null (same cost either way). */
  async authenticate(username, password) {
    const account = this.findByUsername(username);
    const matches = await verifyPassword(password, account ? account.password : this.decoy);
    return account && matches ? account : null;
  }

  /** Whether `password` is the account's password (constant cost whether or not the account exists). */
  async passwordMatches(id, password) {
    const account = this.findById(id);
    const matches = await verifyPassword(password, account ? account.password : this.decoy);
    return Boolean(account) && matches;
  }

  /** Hashes and stores a new password (checked by the caller). */
  async setPassword(id, password) {
    const hashed = await hashPassword(password, this.hashCost);
    const account = this.findById(id);
    if (!account) return false;
    account.password = hashed;
    account.updatedAt = this.now().toISOString();
    this.save();
    return true;
  }

  /** Renames an account; resolves false when another account holds the name. */
  rename(id, username) {
    const account = this.findById(id);
    if (!account) return false;
    const holder = this.findByUsername(username);
    if (holder && holder !== account) return false;
    this.byUsername.delete(key(account.username));
    account.username = username;
    this.byUsername.set(key(username), account);
    account.updatedAt = this.now().toISOString();
    this.save();
    return true;
  }

  /**
   * Moves `cents` hundredths of a chip from one account to another in one
   * step: both balances change or neither does, and the file is written once.
   */
  moveChips(fromId, toId, cents) {
    const from = this.findById(fromId);
    const to = this.findById(toId);
    if (!from || !to || from === to || !Number.isInteger(cents) || cents <= 0) return false;
    const fromCents = Math.round(from.chips * 100);
    if (cents > fromCents) return false;
    const stamp = this.now().toISOString();
    from.chips = (fromCents - cents) / 100;
    to.chips = (Math.round(to.chips * 100) + cents) / 100;
    from.updatedAt = stamp;
    to.updatedAt = stamp;
    this.save();
    return true;
  }

  /** Changes some plain fields of an account (chips, avatar, device data...), then saves. */
  update(id, changes) {
    const account = this.byId.get(id);
    if (!account) return null;
    for (const [field, value] of Object.entries(changes)) {
      if (field === "id" || field === "username" || field === "email" || field === "password")
        throw new Error(`account field ${field} is not changed through update()`);
      account[field] = value;
    }
    account.updatedAt = this.now().toISOString();
    this.save();
    return account;
  }
}

// Fields added after the first files were written get their defaults here.
function normalizeRecord(record) {
  return {
    ...record,
    device: record.device && typeof record.device === "object" ? record.device : { deviceId: "", os: "", appVersion: "", fcmId: "" },
  };
}

module.exports = {
  AccountStore,
  DEMO_ACCOUNT,
  SEEDED_ACCOUNTS,
  STAT_KEYS,
  STARTING_CHIPS,
  EMAIL_PATTERN,
  USERNAME_PATTERN,
  PHONE_PATTERN,
  FILE_FORMAT,
  FILE_VERSION,
};
