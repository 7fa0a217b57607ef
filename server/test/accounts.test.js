"use strict";

// The account store on its own: hashing, the accounts file (round trip,
// atomic rewrite, corrupt and partly bad files) and version comparison.

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { AccountStore, DEMO_ACCOUNT, FILE_FORMAT, FILE_VERSION } = require("../src/accounts");
const { hashPassword, verifyPassword, isPasswordRecord } = require("../src/passwords");
const { isBelowMinimum, isStrictVersion } = require("../src/version");
const { capturingLog } = require("../test-support/helpers");

function tempDir(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "holdem-accounts-"));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

const ANN = { name: "Ann Lee", username: "ann", password: "s3cret-pw", email: "ann@example.org", phone: "0123456789" };

test("passwords", async (t) => {
  await t.test("each hash has its own salt and verifies only its password", async () => {
    const a = await hashPassword("demo123");
    const b = await hashPassword("demo123");
    assert.ok(isPasswordRecord(a));
    assert.notEqual(a.salt, b.salt);
    assert.notEqual(a.hash, b.hash);
    assert.equal(await verifyPassword("demo123", a), true);
    assert.equal(await verifyPassword("demo124", a), false);
    assert.equal(await verifyPassword("demo123", { ...a, hash: b.hash }), false);
  });

  await t.test("malformed records never verify", async () => {
    const good = await hashPassword("x");
    for (const bad of [null, {}, { ...good, scheme: "md5" }, { ...good, N: 1000 }, { ...good, hash: "abc" }, { ...good, salt: 5 }]) {
      assert.equal(isPasswordRecord(bad), false, JSON.stringify(bad));
      assert.equal(await verifyPassword("x", bad), false);
    }
    assert.equal(await verifyPassword(undefined, good), false);
  });
});

test("account store", async (t) => {
  await t.test("seeds the demo account and checks credentials", async () => {
    const store = new AccountStore({ log: capturingLog() });
    await store.ready;
    assert.deepEqual(store.list(), [{ playerId: DEMO_ACCOUNT.id, username: "demo", chips: 10000 }]);
    assert.equal((await store.authenticate("demo", "demo123")).id, DEMO_ACCOUNT.id);
    assert.equal((await store.authenticate("DeMo", "demo123")).id, DEMO_ACCOUNT.id, "user names ignore case");
    assert.equal(await store.authenticate("demo", "DEMO123"), null, "passwords do not");
    assert.equal(await store.authenticate("nobody", "demo123"), null);
  });

  await t.test("user names and e-mail addresses are unique regardless of case", async () => {
    const store = new AccountStore({ log: capturingLog() });
    await store.ready;
    assert.equal((await store.create(ANN)).ok, true);
    assert.deepEqual(await store.create({ ...ANN, username: "ANN", email: "other@example.org" }), { ok: false, reason: "username" });
    assert.deepEqual(await store.create({ ...ANN, username: "ann2", email: "ANN@Example.ORG" }), { ok: false, reason: "email" });
    // Two registrations racing for one name: only one wins.
    const results = await Promise.all([
      store.create({ ...ANN, username: "bob", email: "bob1@example.org" }),
      store.create({ ...ANN, username: "bob", email: "bob2@example.org" }),
    ]);
    assert.deepEqual(results.map((r) => r.ok).sort(), [false, true]);
    assert.equal(store.size, 3);
  });

  await t.test("round trip through the file, written atomically without clear passwords", async (t2) => {
    const file = path.join(tempDir(t2), "accounts.json");
    const first = new AccountStore({ file, log: capturingLog() });
    await first.ready;
    const created = await first.create(ANN);
    first.update(created.account.id, { chips: 1234.5, avatar: 3 });

    const text = fs.readFileSync(file, "utf8");
    assert.ok(!text.includes(ANN.password) && !text.includes("demo123"), "no clear password in the file");
    assert.equal(JSON.parse(text).format, FILE_FORMAT);
    assert.equal(fs.statSync(file).mode & 0o777, 0o600);
    assert.deepEqual(fs.readdirSync(path.dirname(file)), ["accounts.json"], "no temporary file left behind");

    const log = capturingLog();
    const second = new AccountStore({ file, log });
    await second.ready;
    assert.match(log.text(), /2 account\(s\) loaded/);
    const ann = await second.authenticate("ann", ANN.password);
    assert.ok(ann);
    assert.equal(ann.chips, 1234.5);
    assert.equal(ann.avatar, 3);
    assert.ok(await second.authenticate("demo", "demo123"), "the demo account is kept, not created twice");
    assert.equal(second.size, 2);
  });

  await t.test("a missing file starts empty with a log line", async (t2) => {
    const file = path.join(tempDir(t2), "none.json");
    const log = capturingLog();
    const store = new AccountStore({ file, log });
    await store.ready;
    assert.match(log.text(), /does not exist yet/);
    assert.equal(store.size, 1, "only the demo account");
    assert.ok(fs.existsSync(file), "written once the demo account exists");
  });

  const corrupt = [
    { name: "not JSON", text: "{ this is not json", why: /not valid JSON/ },
    { name: "wrong format", text: JSON.stringify({ format: "other", version: 1, accounts: [] }), why: /not a version 1 accounts file/ },
    { name: "no account list", text: JSON.stringify({ format: FILE_FORMAT, version: FILE_VERSION, accounts: {} }), why: /not a version 1/ },
    { name: "a bare array", text: "[]", why: /not a version 1/ },
  ];
  for (const { name, text, why } of corrupt) {
    await t.test(`a corrupt file (${name}) is moved aside and the store starts empty`, async (t2) => {
      const dir = tempDir(t2);
      const file = path.join(dir, "accounts.json");
      fs.writeFileSync(file, text);
      const log = capturingLog();
      const store = new AccountStore({ file, log });
      await store.ready;
      assert.match(log.text(), why);
      assert.equal(store.size, 1, "only the demo account");
      const aside = fs.readdirSync(dir).filter((f) => f.startsWith("accounts.json.corrupt-"));
      assert.equal(aside.length, 1);
      assert.equal(fs.readFileSync(path.join(dir, aside[0]), "utf8"), text, "the old content is kept");
      assert.equal(JSON.parse(fs.readFileSync(file, "utf8")).accounts.length, 1);
    });
  }

  await t.test("bad records are dropped one by one and the original is kept", async (t2) => {
    const dir = tempDir(t2);
    const file = path.join(dir, "accounts.json");
    const seed = new AccountStore({ file, log: capturingLog() });
    await seed.ready;
    await seed.create(ANN);
    const data = JSON.parse(fs.readFileSync(file, "utf8"));
    const [demo, ann] = data.accounts;
    data.accounts = [
      demo,
      { ...ann, chips: "lots" },
      { ...ann, password: { scheme: "plain", value: "x" } },
      { ...ann, id: "dup", username: "demo" },
      42,
      { ...ann, id: "fine", username: "ann3", email: "ann3@example.org" },
    ];
    fs.writeFileSync(file, JSON.stringify(data));
    const log = capturingLog();
    const store = new AccountStore({ file, log });
    await store.ready;
    assert.deepEqual(store.list().map((a) => a.username).sort(), ["ann3", "demo"]);
    assert.match(log.text(), /record 1 dropped \(bad chips\)/);
    assert.match(log.text(), /record 2 dropped \(bad password record\)/);
    assert.match(log.text(), /record 3 dropped \(duplicate username\)/);
    assert.match(log.text(), /record 4 dropped \(not an object\)/);
    assert.equal(fs.readdirSync(dir).filter((f) => f.startsWith("accounts.json.orig-")).length, 1);
  });

  await t.test("an unwritable file is logged and the accounts stay in memory", async (t2) => {
    const dir = tempDir(t2);
    const file = path.join(dir, "missing-folder", "accounts.json");
    const log = capturingLog();
    const store = new AccountStore({ file, log });
    await store.ready;
    const created = await store.create(ANN);
    assert.equal(created.ok, true);
    assert.match(log.text(), /cannot write accounts file .*ENOENT/);
    assert.ok(await store.authenticate("ann", ANN.password));
  });

  await t.test("the log never carries a password, hash or salt", async () => {
    const log = capturingLog();
    const store = new AccountStore({ log });
    await store.ready;
    const { account } = await store.create(ANN);
    await store.authenticate("ann", "wrong-password");
    for (const secret of [ANN.password, "demo123", "wrong-password", account.password.hash, account.password.salt])
      assert.ok(!log.text().includes(secret));
    assert.ok(!JSON.stringify(store.list()).includes(account.password.hash));
  });
});

test("app versions", async (t) => {
  const cases = [
    // [app version, minimum, below?]
    ["1.0.0", "0.0.0", false],
    ["", "0.0.0", false],
    ["garbage", "0.0.0", false],
    ["1.2.3", "1.2.3", false],
    ["1.2.2", "1.2.3", true],
    ["1.10.0", "1.9.9", false],
    ["2", "1.9.9", false],
    ["1.2", "1.2.1", true],
    ["v1.2.3a", "1.2.3", false],
    ["1.2.3-beta", "1.2.4", true],
    ["", "0.0.1", true],
    ["abc", "0.0.1", true],
  ];
  for (const [version, minimum, below] of cases) {
    await t.test(`"${version}" against ${minimum}`, () => assert.equal(isBelowMinimum(version, minimum), below));
  }
  await t.test("strict versions", () => {
    assert.deepEqual(["1.2.3", "0.0.0", "10.20.30"].map(isStrictVersion), [true, true, true]);
    assert.deepEqual(["1.2", "1.2.3.4", "v1.2.3", "1.2.x", "", 5].map(isStrictVersion), [false, false, false, false, false, false]);
  });
});
