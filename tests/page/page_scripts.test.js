// SPDX-License-Identifier: MIT
// The page's scripts under node (node --test): every file loads without a
// DOM; the set's data is read as the writer packs it; the playfield is drawn
// in the cels' order and clipped; an object is kept within the playfield by
// its extent; a set of no cel is not offered.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");

const pageDir = path.join(__dirname, "..", "..", "src", "page");
const PictrimSet = require(path.join(pageDir, "set_data.js"));
const PictrimPlayfield = require(path.join(pageDir, "playfield.js"));
const PictrimDoll = require(path.join(pageDir, "doll.js"));

// A set's data as page_data.cpp writes it: palette 0 of two groups, the
// images given, a cel line for each {object, image, sets}, every object at
// 0,0 unless `extra` places them.
function data(images, cels, extra) {
  const groups = ["000000ff000000ff000000ff", "ffffff00ff0000ff0000ff00"].map(function (hex) {
    return Buffer.from(hex, "hex").toString("base64");
  });
  return Object.assign({
    width: 8, height: 4,
    objects: 1 + Math.max(...cels.map(function (c) { return c.object; })),
    palettes: [groups],
    images: images.map(function (im) {
      return { bits: im.bits || 8, width: im.width, height: im.height, x: im.x || 0, y: im.y || 0,
        pixels: Buffer.from(im.pixels).toString("base64") };
    }),
    cels: cels.map(function (c) {
      return { object: c.object, palette: 0, image: c.image, sets: c.sets === undefined ? 1023 : c.sets };
    }),
    fix: [],
    sets: Array.from({ length: 10 }, function () { return { group: 0 }; }),
  }, extra);
}

function at(points) {
  return Array.from({ length: 10 }, function () { return { group: 0, at: points }; });
}

function field(set, doll, group) {
  const out = new Uint32Array(set.width * set.height);
  PictrimPlayfield.draw(set, doll, PictrimSet.tables(set, group || 0), out, new Uint8Array(out.buffer));
  return out;
}

test("every page script loads without a DOM", function () {
  for (const file of fs.readdirSync(pageDir).filter(function (f) { return f.endsWith(".js"); }))
    assert.ok(require(path.join(pageDir, file)), file);
});

test("the data read: 4-bit pixels high nibble first, colours as the canvas holds them", function () {
  const set = PictrimSet.read(data([{ bits: 4, width: 3, height: 2, pixels: [0x12, 0x30, 0x45, 0x60] }],
    [{ object: 0, image: 0 }]));
  assert.deepStrictEqual(Array.from(set.cels[0].pixels), [1, 2, 3, 4, 5, 6]);
  const t0 = PictrimSet.tables(set, 0)[0], t1 = PictrimSet.tables(set, 1)[0];
  assert.strictEqual(t0[1], 0xff0000ff);  // ff0000: red, as R, G, B, A bytes
  assert.strictEqual(t1[1], 0xff00ff00);  // 00ff00 in group 1
  assert.strictEqual(PictrimSet.tables(set, 7)[0], t0, "a group past the palette's takes its first");
  assert.strictEqual(t0[200], 0xff000000, "an index past the palette is black");
});

test("cels drawn from the last to the first, index 0 showing through, clipped", function () {
  const set = PictrimSet.read(data(
    [{ width: 2, height: 2, pixels: [1, 0, 1, 1] }, { width: 3, height: 3, pixels: new Array(9).fill(2) }],
    [{ object: 0, image: 0 }, { object: 1, image: 1 }],
    { sets: at([[0, 0], [7, 2]]) }));
  const doll = PictrimDoll.create(set);
  const out = field(set, doll);
  const red = 0xff0000ff, green = 0xff00ff00, black = 0xff000000;
  assert.deepStrictEqual([out[0], out[1], out[8], out[9]], [red, black, red, red]);
  assert.deepStrictEqual([out[2 * 8 + 7], out[3 * 8 + 7], out[2 * 8 + 6]], [green, green, black]);
  assert.strictEqual(PictrimPlayfield.hit(set, doll, 1, 0), -1, "a hole is no hit");
  assert.strictEqual(PictrimPlayfield.hit(set, doll, 7, 3), 1);
});

test("an object is put within the playfield by its extent", function () {
  const set = PictrimSet.read(data([{ width: 2, height: 2, x: 1, y: 1, pixels: [1, 1, 1, 1] }],
    [{ object: 0, image: 0 }], { sets: at([[2, 0]]) }));
  const doll = PictrimDoll.create(set);
  assert.strictEqual(PictrimDoll.place(set, doll, 0, 100, -100), 1);
  assert.deepStrictEqual(doll.at[0][0], [5, 0], "kept in by the extent: offsets and size");
  assert.strictEqual(PictrimDoll.place(set, doll, 0, 5, 0), 0, "not moved");
  doll.at[0][0] = [3, 3];
  PictrimDoll.reset(set, doll);
  assert.deepStrictEqual(doll.at[0][0], [2, 0]);
});

test("a set in which no cel is shown is not offered", function () {
  const set = PictrimSet.read(data([{ width: 1, height: 1, pixels: [1] }], [{ object: 0, image: 0, sets: 0b101 }]));
  assert.deepStrictEqual([0, 1, 2].map(function (n) { return PictrimDoll.offered(set, n); }), [true, false, true]);
  const later = PictrimSet.read(data([{ width: 1, height: 1, pixels: [1] }], [{ object: 0, image: 0, sets: 0b100 }]));
  assert.strictEqual(PictrimDoll.firstOffered(later), 2);
});
