// Malformed variants of the events the table screen subscribes: generated
// from a small description of each event's fields (the records in
// src/table/records/*.h), every one a well-framed Socket.IO EVENT packet.
//
// Types: "s" text, "n" number, "i" whole number, "b" boolean, "j" any JSON,
// ["t"] array of t, { key: t } object.

const CARDS = ["s"];
const PA = { roomId: "s", playerId: "s", betAmount: "n", action: "i", hasRaised: "b", gameRound: "s" };
const PLAYER = { id: "s", chips: "n", winstreak: "i" };
const PC = { roomId: "s", playerId: "s", cards: CARDS, cardActiveTime: "n" };
const RANK = { player_id: "s", rank_name: "s" };
const SIDE_POT = { sidePot: [{ sidePotPlayerID: "s", sidePotAmount: "n", sidePotPlayerSeatIndex: "i" }], mainPot: "n" };
const WNR = {
  roomId: "s", playerId: "s", playerName: "s", amount: "n", winningType: "s", chips: "n",
  sidePotPlayerIndex: "i", sidePotPlayerId: "s", winnerSeatIndex: "i", bestCards: CARDS,
};
const FINISHED = { roomId: "s", playerId: "s", username: "s", avatar: "i", winningChips: "n" };
const INFOS = {
  id: "s", username: "s", chips: "n", betAmount: "n", folded: "b", allIn: "b", talked: "b", idealPlayer: "b",
  seatIndex: "i", cards: CARDS, status: "s", avatar: "i", fb_avatar: "s", token: "s", player: "j",
};

export const EVENT_FIELDS = {
  playerInfoList: { playerInfo: [INFOS], dealerPlayerId: "s", smallBlindPlayerId: "s", bigBlindPlayerId: "s", roomId: "s" },
  TableCards: { cards: { tableCards: { cards: CARDS } }, roomId: "s" },
  PlayerAction: { action: PA, playerBuyIn: "n", totalTablePotAmount: "n", players: [PLAYER], roomId: "s" },
  PlayerLeft: { roomId: "s", playerId: "s" },
  NewRoundStarted: { roomId: "s", gameId: "s", roundStarted: "s" },
  GameStarted: { roomId: "s", gameId: "s", gameNumber: "s" },
  PlayerCards: {
    roomId: "s", players: [{ playerId: "s", cards: CARDS, chips: "n" }], smallBlindPlayerId: "s", bigBlindPlayerId: "s",
    dealerPlayerId: "s", smallBlindChips: "n", bigBlindChips: "n", gameId: "s",
  },
  RoundComplete: { roomId: "s", roundStarted: "s", cards: CARDS, potAmount: "n", playersRank: [RANK], PlayerSidePot: SIDE_POT },
  GameFinished: { winners: [WNR], players: [PLAYER], headsUpFinished: "i", previousGameId: "s", previousGameNumber: "s", roomId: "s" },
  ResetGame: { roomId: "s" },
  OnTurnTimer: {
    playerId: "s", timer: "n", maxTimer: "n", roomId: "s",
    buttonAction: {
      allIn: "b", check: "b", call: "b", raise: "b", bet: "b", minRaise: "n", maxRaise: "n", callAmount: "n", allInAmount: "n", betAmount: "n",
    },
  },
  RevertPoint: WNR,
  RevertPointFolded: WNR,
  OnGameStartWait: { roomId: "s", timer: "n", message: "s" },
  SngTournamentFinished: { roomId: "s", winners: [FINISHED] },
  OnSwitchRoom: { roomId: "s" },
  RegularTournamentFinished: FINISHED,
  OnBreak: { roomId: "s", timer: "n", name: "s" },
  OnBlindLevelsRaised: {
    roomId: "s", tournamentId: "s", type: "s", message: "s", minBuyIn: "n", maxBuyIn: "n", smallBlind: "n", bigBlind: "n",
  },
  OnBlindLevels: { roomId: "s", current: { smallBlind: "n", bigBlind: "n" }, next: { smallBlind: "n", bigBlind: "n" }, remain: "n" },
  Chat: { playerId: "s", roomId: "s", message: "s" },
  onIdealPlayer: { roomId: "s", playerId: "s", status: "b" },
  OnGameBoot: {
    smallBlindPlayerId: "s", smallBlindChips: "n", smallBlindPlayerChips: "n", bigBlindPlayerId: "s", bigBlindChips: "n",
    bigBlindPlayerChips: "n", dealerPlayerId: "s", roomId: "s", totalTablePotAmount: "n",
  },
  OnPlayerCards: PC,
  OnPlayersCardsDistribution: { roomId: "s", playersCards: [PC] },
  GameFinishedPlayersCards: { roomId: "s", playersCards: [PC] },
  OnSubscibePlayersCards: { roomId: "s", playersCards: [PC] },
  OnOpenBuyInPanel: { roomId: "s" },
  DisplayShowCardButton: { roomId: "s", gameId: "s", playerIdList: ["s"], buttonActiveTime: "n" },
  ShowCardResult: PC,
};

// Raw JSON spliced into the packet text where a marker string stands.
const MARK = "\u0001";
const raw = (name) => `${MARK}${name}${MARK}`;
const SPLICES = {
  LONE_HIGH: '"\\ud800"',
  LONE_LOW: '"\\udc00"',
  LONE_REVERSED: '"\\udc00\\ud800"',
  LONE_INSIDE: '"abc\\udbffdef"',
  LONE_END: '"abc\\ud83d"',
  HUGE_EXP: "1e999",
  NEG_HUGE_EXP: "-1e999",
  DEEP_ARRAY_129: "[".repeat(129) + "]".repeat(129),
  DEEP_ARRAY_200: "[".repeat(200) + "]".repeat(200),
  DEEP_ARRAY_5000: "[".repeat(5000) + "]".repeat(5000),
  DEEP_OBJECT_130: '{"a":'.repeat(130) + "1" + "}".repeat(130),
  DEEP_OBJECT_1000: '{"a":'.repeat(1000) + "1" + "}".repeat(1000),
  DEEP_MIXED_300: '[{"a":'.repeat(150) + "1" + "}]".repeat(150),
};
const SPLICE_RE = new RegExp(`"\\\\u0001([A-Z_0-9]+)\\\\u0001"`, "g");

/** A deterministic generator (mulberry32). */
export function generator(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return { next, int: (lo, hi) => lo + Math.floor(next() * (hi - lo + 1)), pick: (list) => list[Math.floor(next() * list.length)] };
}

/** A well-formed value of a type; ids come from the table's context. */
function sample(type, key, ctx) {
  if (Array.isArray(type)) return [sample(type[0], key, ctx), sample(type[0], key, ctx)];
  if (type && typeof type === "object") {
    const out = {};
    for (const [k, t] of Object.entries(type)) out[k] = sample(t, k, ctx);
    return out;
  }
  switch (type) {
    case "s":
      if (key === "roomId") return ctx.roomId;
      if (/player_?id|^id$|PlayerId|PlayerID/i.test(key)) return ctx.playerIds[0];
      if (/gameId/i.test(key)) return ctx.gameId;
      if (/cards/i.test(key)) return "AS";
      if (/round|roundStarted|currentRound/i.test(key)) return "Flop";
      if (key === "status") return "Playing";
      return `text-${key}`;
    case "n":
      return 40;
    case "i":
      return key === "seatIndex" || key === "winnerSeatIndex" ? 1 : 0;
    case "b":
      return false;
    default:
      return { any: [1, "two", null] };
  }
}

const BIG_TEXT = "x".repeat(100 * 1024);
const BIG_UNICODE = "\u00e9\u4e2d\u{1f0a1}".repeat(12 * 1024);

/** Replacement values for a field of a type (each a variant of its own). */
function replacements(type, key, ctx) {
  const common = [
    ["null", null], ["zero", 0], ["negative", -1], ["text", "oops"], ["empty text", ""], ["true", true],
    ["empty array", []], ["empty object", {}], ["array of nulls", [null, null]],
    ["lone high surrogate", raw("LONE_HIGH")], ["lone low surrogate", raw("LONE_LOW")],
    ["reversed surrogates", raw("LONE_REVERSED")], ["surrogate inside a text", raw("LONE_INSIDE")],
    ["surrogate at the end", raw("LONE_END")],
    ["129 nested arrays", raw("DEEP_ARRAY_129")], ["200 nested arrays", raw("DEEP_ARRAY_200")],
    ["5000 nested arrays", raw("DEEP_ARRAY_5000")], ["130 nested objects", raw("DEEP_OBJECT_130")],
    ["1000 nested objects", raw("DEEP_OBJECT_1000")], ["300 mixed nesting", raw("DEEP_MIXED_300")],
    ["100 kB text", BIG_TEXT], ["100 kB of wide characters", BIG_UNICODE],
    ["1e999", raw("HUGE_EXP")], ["-1e999", raw("NEG_HUGE_EXP")],
  ];
  const numbers = [
    ["1e308", 1e308], ["-1e308", -1e308], ["2^53+1", 2 ** 53 + 1], ["2^31", 2 ** 31], ["-2^31-1", -(2 ** 31) - 1],
    ["2^64", 2 ** 64], ["fraction", 0.30000000000000004], ["tiny", 5e-324], ["minus zero", -0],
    ["NaN text", "NaN"], ["Infinity text", "Infinity"], ["-Infinity text", "-Infinity"], ["number text", "12.5"],
    ["1e999 text", "1e999"], ["hex text", "0x10"], ["half", 1.5], ["-1e6", -1e6],
  ];
  const texts = [
    ["other room", ctx.otherRoomId], ["unknown player", "ffffffffffffffffffffffff"], ["a bot's id", ctx.playerIds[1] || "bot"],
    ["NUL inside", "a\u0000b"], ["control characters", "\u0007\u001b[2J"], ["markup", "<b>bold</b><img src=x>"],
    ["number", 123456789], ["object", { a: 1 }], ["1 MB-ish repeat", "\ud83d\ude00".repeat(4096)],
    ["NaN text", "NaN"], ["very long id", "f".repeat(5000)],
  ];
  const ints = [["seat 99", 99], ["seat -1", -1], ["seat 2^31", 2 ** 31], ["seat 9", 9], ["seat 1.5", 1.5], ["seat 1e308", 1e308]];
  const bools = [["text true", "true"], ["one", 1], ["text false", "false"]];
  const arrays = [
    ["10000 elements", Array.from({ length: 10000 }, (_, i) => i)], ["array of arrays", [[1], [2]]],
    ["array of objects", [{ a: 1 }]], ["text instead", "AS,KD"], ["array of 1000 texts", Array(1000).fill("AS")],
  ];
  const objects = [["array instead", [1, 2]], ["text instead", "{}"], ["number instead", 7]];
  let list = common;
  if (Array.isArray(type)) list = list.concat(arrays);
  else if (type && typeof type === "object") list = list.concat(objects);
  else if (type === "n") list = list.concat(numbers);
  else if (type === "i") list = list.concat(numbers, ints);
  else if (type === "s") list = list.concat(texts);
  else if (type === "b") list = list.concat(bools);
  if (/seat/i.test(key)) list = list.concat(ints);
  return list;
}

/** Every field path of a description: [{ path: [...keys], type, key }]. */
function paths(type, prefix = []) {
  const out = [];
  if (Array.isArray(type)) {
    out.push(...paths(type[0], [...prefix, 0]));
  } else if (type && typeof type === "object") {
    for (const [k, t] of Object.entries(type)) {
      out.push({ path: [...prefix, k], type: t, key: k });
      out.push(...paths(t, [...prefix, k]));
    }
  }
  return out;
}

function setAt(root, path, value, remove) {
  let node = root;
  for (let i = 0; i < path.length - 1; i++) {
    if (node === null || typeof node !== "object") return;
    node = node[path[i]];
  }
  if (node === null || typeof node !== "object") return;
  const last = path[path.length - 1];
  if (remove) {
    if (Array.isArray(node)) node.splice(last, 1);
    else delete node[last];
  } else node[last] = value;
}

const clone = (v) => (v === undefined ? undefined : JSON.parse(JSON.stringify(v)));

/** The mutations of one field: functions obj -> void, with a name. */
function fieldMutations(field, ctx) {
  const list = [{ name: `${field.path.join(".")}: missing`, apply: (o) => setAt(o, field.path, undefined, true) }];
  for (const [what, value] of replacements(field.type, field.key, ctx))
    list.push({ name: `${field.path.join(".")}: ${what}`, apply: (o) => setAt(o, field.path, clone(value), false) });
  return list;
}

/** Shapes of the whole argument list, around a (possibly mutated) payload. */
function wrappers(ctx) {
  return [
    { name: "the payload", wrap: (p) => [p] },
    { name: "no argument", wrap: () => [] },
    { name: "extra arguments", wrap: (p) => [p, p, 1, "x", null] },
    { name: "a bare text", wrap: () => ["just some text"] },
    { name: "the payload as a JSON text", wrap: (p) => [JSON.stringify(p)] },
    { name: "a number", wrap: () => [42] },
    { name: "null", wrap: () => [null] },
    { name: "true", wrap: () => [true] },
    { name: "an empty array", wrap: () => [[]] },
    { name: "an empty object", wrap: () => [{}] },
    { name: "the payload in an array", wrap: (p) => [[p]] },
    { name: "a lone surrogate text", wrap: () => [raw("LONE_HIGH")] },
    { name: "129 nested arrays", wrap: () => [raw("DEEP_ARRAY_129")] },
    { name: "5000 nested arrays", wrap: () => [raw("DEEP_ARRAY_5000")] },
    { name: "1000 nested objects", wrap: () => [raw("DEEP_OBJECT_1000")] },
    { name: "another room's payload", wrap: (p) => [{ ...p, roomId: ctx.otherRoomId }] },
    { name: "100 kB text", wrap: () => [BIG_TEXT] },
  ];
}

const EXTRA_VALUES = [
  ["null", null], ["lone surrogate", raw("LONE_HIGH")], ["129 nested arrays", raw("DEEP_ARRAY_129")], ["1e999", raw("HUGE_EXP")],
  ["text", "x"], ["number", -1], ["object", { roomId: "other" }], ["array", [1, "2", null]],
];
// Shapes of wrappers() that still carry the payload.
const CARRYING_SHAPES = [2, 4, 10, 15];

function packetText(nsp, event, args) {
  const json = JSON.stringify([event, ...args]).replace(SPLICE_RE, (_, name) => SPLICES[name]);
  return `2${nsp},${json}`;
}

/**
 * count variants of event on namespace nsp as [{ name, text }]: every single
 * mutation and shape first, then random combinations of two or three.
 * ctx: { roomId, otherRoomId, playerIds, gameId }.
 */
export function variantsOf(event, nsp, count, ctx, seed = 1) {
  const description = EVENT_FIELDS[event];
  if (!description) throw new Error(`no description of ${event}`);
  const base = sample(description, "", ctx);
  const singles = paths(description).flatMap((f) => fieldMutations(f, ctx));
  const shapes = wrappers(ctx);
  const out = [];
  const seen = new Set();
  const add = (name, args) => {
    const text = packetText(nsp, event, args);
    if (seen.has(text)) return;
    seen.add(text);
    out.push({ name, text });
  };
  for (const s of shapes) if (out.length < count) add(s.name, s.wrap(clone(base)));
  for (const m of singles) {
    if (out.length >= count) break;
    const payload = clone(base);
    m.apply(payload);
    add(m.name, [payload]);
  }
  const random = generator(seed);
  for (let tries = 0; out.length < count && tries < count * 20; tries++) {
    const payload = clone(base);
    const names = [];
    for (let k = random.int(2, 3); k > 0; k--) {
      const m = random.pick(singles);
      m.apply(payload);
      names.push(m.name);
    }
    // Unknown keys with odd values, so that records of one field get as many
    // different packets as the large ones.
    if (random.next() < 0.5 && payload && typeof payload === "object" && !Array.isArray(payload)) {
      const [what, value] = random.pick(EXTRA_VALUES);
      const key = `extra${random.int(0, 999)}`;
      payload[key] = clone(value);
      names.push(`unknown key ${key}: ${what}`);
    }
    const shape = random.next() < 0.7 ? shapes[0] : random.pick(CARRYING_SHAPES.map((i) => shapes[i]));
    add(`${names.join(" + ")} (${shape.name})`, shape.wrap(payload));
  }
  return out;
}

export const TABLE_EVENTS = Object.keys(EVENT_FIELDS);
