// SPDX-License-Identifier: MIT
// The reader's side of the page under node (node --test): the language
// chosen from the browser's, the packed data unpacked as packing.cpp packs
// it, the pose written back into the configuration's own bytes and read
// back from storage only when it fits, and the objects the keyboard
// chooses with the box that outlines each.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const path = require("node:path");
const zlib = require("node:zlib");

const pageDir = path.join(__dirname, "..", "..", "src", "page");
const PictrimWords = require(path.join(pageDir, "words.js"));
const PictrimPacked = require(path.join(pageDir, "packed.js"));
const PictrimPose = require(path.join(pageDir, "pose.js"));
const PictrimAccess = require(path.join(pageDir, "access.js"));

test("the browser's first language chooses: Japanese for ja, English for the rest", function () {
  const cases = [[["ja"], "ja"], [["ja-JP", "en"], "ja"], [["JA"], "ja"], [["en-US", "ja"], "en"],
    [["jam"], "en"], [["de"], "en"], [[], "en"], [undefined, "en"]];
  for (const [languages, code] of cases) assert.strictEqual(PictrimWords.choose(languages), code, String(languages));
  const words = PictrimWords.create({ ja: { put: "%s を %s, %s に" }, en: { put: "%s put at %s, %s" } }, ["ja"]);
  assert.strictEqual(words.say("put", ["a.cel", 3, 4]), "a.cel を 3, 4 に");
  assert.strictEqual(words.say("put", ["a.cel"]), "a.cel を ,  に", "a missing value is empty");
  assert.strictEqual(words.say("none"), "");
});

// Base 85 as packing.cpp writes it.
function base85(bytes) {
  const digits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%()*+,-./:;=?[]^_{|}";
  let out = "";
  for (let i = 0; i < bytes.length; i += 4) {
    const n = Math.min(4, bytes.length - i);
    let v = 0;
    for (let k = 0; k < 4; k++) v = v * 256 + (k < n ? bytes[i + k] : 0);
    let group = "";
    for (let k = 0; k < 5; k++) {
      group = digits[v % 85] + group;
      v = Math.floor(v / 85);
    }
    out += group.substring(0, n + 1);
  }
  return out;
}

test("the packed data: its JSON, its pixels and configuration as views of the bytes after it", async function () {
  const json = JSON.stringify({ set: { images: [{ pixels: [3, 2] }, { pixels: [0, 3] }] },
    reader: { configuration: [5, 4], places: [{ points: [3, 2, 1, 1], tail: 4 }, { points: [], tail: 1 },
      { points: [0, 3], tail: 0 }] } });
  const head = Buffer.alloc(4);
  head.writeUInt32LE(Buffer.byteLength(json));
  for (const extra of [[], [1], [1, 2], [1, 2, 3]]) {  // every length of the last group
    const packed = zlib.deflateSync(Buffer.concat([head, Buffer.from(json), Buffer.from([7, 8, 9, 1, 2, 65, 66, 67, 68]),
      Buffer.from(extra)]));
    const data = await PictrimPacked.unpack(base85(packed));
    assert.deepStrictEqual(Array.from(data.set.images[0].pixels), [1, 2]);
    assert.deepStrictEqual(Array.from(data.set.images[1].pixels), [7, 8, 9]);
    assert.strictEqual(Buffer.from(data.reader.configuration).toString(), "ABCD");
    assert.deepStrictEqual(data.reader.places, [{ points: [[3, 5], [6, 7]], tail: 11 }, { points: [], tail: 12 },
      { points: [[12, 15]], tail: 15 }]);
  }
  await assert.rejects(PictrimPacked.unpack(base85(Buffer.from("not zlib"))));
  assert.throws(function () { PictrimPacked.unpack("<not base 85>"); });
});

// A configuration, the reader's data for it as reader_data.cpp writes it,
// and a doll at the page's starting places.
function posed(text, places, start) {
  const reader = { configuration: new Uint8Array(Buffer.from(text, "latin1")), places: places, lineEnd: "\r\n" };
  const set = { sets: Array.from({ length: 10 }, function (_, s) { return { at: start[s] || start.rest }; }) };
  const doll = { at: set.sets.map(function (s) { return s.at.map(function (p) { return p.slice(); }); }) };
  return { reader: reader, set: set, doll: doll };
}

function saved(p) {
  return Buffer.from(PictrimPose.configuration(p.reader, p.set, p.doll)).toString("latin1");
}

test("Save rewrites only the points that moved, every other byte as the set's", function () {
  const text = "#0 a.cel\r\n$2 10,20 * -5 , 8 ; \x95\x5c\r\n  7,7\r\n$0 1,1\r\n; end";
  const places = [{ tail: 39, points: [[13, 18], [19, 20], [21, 27], [36, 39]] },
    { tail: 47, points: [[44, 47]] }];
  assert.strictEqual([[13, 18], [21, 27], [36, 39], [44, 47]].map(function (p) { return text.substring(p[0], p[1]); })
    .join("|"), "10,20|-5 , 8|7,7|1,1");
  const zeros = [[0, 0], [0, 0], [0, 0], [0, 0], [0, 0]];
  const start = { 0: [[10, 20], [0, 0], [0, 8], [7, 7], [0, 0], [0, 0]], 1: [[1, 1]].concat(zeros), rest: [[0, 0]].concat(zeros) };

  let p = posed(text, places, start);
  assert.strictEqual(saved(p), text, "nothing moved: the same bytes");

  p = posed(text, places, start);
  p.doll.at[0][1] = [30, 40];  // "*" becomes a point
  p.doll.at[0][2] = [0, 9];    // written in its own place, its blanks gone
  p.doll.at[0][5] = [5, 6];    // past the line's last: after it, "*" between
  p.doll.at[1][0] = [2, 3];
  assert.strictEqual(saved(p), "#0 a.cel\r\n$2 10,20 30,40 0,9 ; \x95\x5c\r\n  7,7 * 5,6\r\n$0 2,3\r\n; end");

  p = posed(text, places, start);
  p.doll.at[4][1] = [9, 9];  // sets 2 and 3 have no "$" line: they get "$0"
  assert.strictEqual(saved(p), text + "\r\n$0\r\n$0\r\n$0 * 9,9\r\n");
  p.reader.configuration = new Uint8Array(Buffer.from(text + "\n", "latin1"));
  assert.strictEqual(saved(p), text + "\n$0\r\n$0\r\n$0 * 9,9\r\n", "no line end added after one");
});

function storage(value) {
  const items = { key: value };
  return {
    getItem: function (k) { return k in items ? items[k] : null; },
    setItem: function (k, v) { items[k] = v; },
    removeItem: function (k) { delete items[k]; },
    items: items,
  };
}

test("the kept pose comes back only when it fits the set", function () {
  const doll = { set: 0, at: [[[0, 0], [1, 1]], [[2, 2], [3, 3]]], fix: [0, 2], drag: null };
  const offered = function (n) { return n != 1; };
  const good = { set: 0, at: [[[5, 6], [1, 1]], [[2, 2], [3, 3]]], fix: [0, 1] };
  const bad = [
    "not json", JSON.stringify(null), JSON.stringify(Object.assign({}, good, { at: [[[5, 6]], [[2, 2], [3, 3]]] })),
    JSON.stringify(Object.assign({}, good, { at: [[[5, "6"], [1, 1]], [[2, 2], [3, 3]]] })),
    JSON.stringify(Object.assign({}, good, { fix: [0] })), JSON.stringify(Object.assign({}, good, { set: 1 })),
    JSON.stringify(Object.assign({}, good, { set: 2 })),
  ];
  for (const kept of bad) {
    const d = JSON.parse(JSON.stringify(doll));
    assert.strictEqual(PictrimPose.restore(storage(kept), "key", null, d, offered), false, kept);
    assert.deepStrictEqual(d, doll, kept);
  }
  const d = JSON.parse(JSON.stringify(doll));
  const s = storage(JSON.stringify(good));
  assert.strictEqual(PictrimPose.restore(s, "key", null, d, offered), true);
  assert.deepStrictEqual(d.at, good.at);
  assert.deepStrictEqual(d.fix, [0, 1]);
  d.at[0][0] = [7, 7];
  PictrimPose.keep(s, "key", d);
  assert.deepStrictEqual(JSON.parse(s.items.key).at[0][0], [7, 7]);
  PictrimPose.clear(s, "key");
  assert.strictEqual(s.getItem("key"), null);
  const full = { setItem: function () { throw new Error("full"); } };
  PictrimPose.keep(full, "key", d);  // a full storage keeps nothing, and says nothing
});

test("the keyboard chooses the objects shown, in order, each outlined within the playfield", function () {
  const set = { width: 10, height: 10, cels: [
    { object: 2, sets: 1, x: 0, y: 0, width: 4, height: 4 },
    { object: 0, sets: 3, x: 1, y: 1, width: 2, height: 2 },
    { object: 2, sets: 1, x: 5, y: 5, width: 8, height: 2 },
    { object: 1, sets: 2, x: 0, y: 0, width: 1, height: 1 },
  ] };
  const doll = { set: 0, at: [[[3, 3], [0, 0], [-2, 1]], [[0, 0], [0, 0], [0, 0]]] };
  assert.deepStrictEqual(PictrimAccess.choosable(set, doll), [0, 2]);
  assert.deepStrictEqual(PictrimAccess.box(set, doll, 0), [4, 4, 6, 6]);
  assert.deepStrictEqual(PictrimAccess.box(set, doll, 2), [0, 1, 10, 8], "clipped to the playfield");
  assert.strictEqual(PictrimAccess.box(set, doll, 1), null, "not shown in set 0");
  doll.set = 1;
  assert.deepStrictEqual(PictrimAccess.choosable(set, doll), [0, 1]);
});
