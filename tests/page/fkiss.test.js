// SPDX-License-Identifier: MIT
// The FKiSS engine under node (node --test), on small sets written here in
// the page's data form: presses, drags and releases with their events in
// gnomekiss's order, fix values counted as it counts them, alarms on the
// engine's clock, sets and palette groups switched with their events,
// collisions tested on a drop and on FKiSS moves, and the bounds that keep
// a looping set answering. And the drawing of translucent and 32-bit cels.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const path = require("node:path");

const pageDir = path.join(__dirname, "..", "..", "src", "page");
const PictrimSet = require(path.join(pageDir, "set_data.js"));
const PictrimDoll = require(path.join(pageDir, "doll.js"));
const PictrimPlayfield = require(path.join(pageDir, "playfield.js"));
const PictrimFkiss = require(path.join(pageDir, "fkiss.js"));

// A set of 20x20 of square cels, each {object, size, at (in every set),
// sets, transparency, events, bits, pixels}; `fkiss` as the writer puts it.
function makeSet(cels, fkiss, fix) {
  const objects = 1 + Math.max(...cels.map(function (c) { return c.object; }));
  const at = [];
  for (const c of cels) at[c.object] = c.at || [0, 0];
  for (let o = 0; o < objects; o++) at[o] = at[o] || [0, 0];
  const data = {
    width: 20, height: 20, objects: objects,
    palettes: [[Buffer.from("000000ff000000ff000000ff" + "ffffff".repeat(253), "hex").toString("base64")]],
    images: cels.map(function (c) {
      const n = (c.size || 4) * (c.size || 4), bits = c.bits || 8;
      const pixels = c.pixels || new Array(bits == 32 ? n * 4 : n).fill(c.index || 1);
      return { bits: bits, width: c.size || 4, height: c.size || 4, x: 0, y: 0,
        pixels: Buffer.from(pixels).toString("base64") };
    }),
    cels: cels.map(function (c, i) {
      const cel = { object: c.object, palette: 0, image: i, sets: c.sets === undefined ? 1023 : c.sets,
        transparency: c.transparency || 0 };
      if (c.events !== undefined) cel.events = c.events;
      return cel;
    }),
    fix: fix || new Array(objects).fill(0),
    sets: Array.from({ length: 10 }, function () { return { group: 0, at: at }; }),
    fkiss: Object.assign({ initialize: [], begin: [], version: [], sets: [], cols: [], alarms: {},
      objects: {}, cels: [], collisions: [], impacts: [], checks: {}, sounds: [] }, fkiss),
  };
  return PictrimSet.read(data);
}

// The engine started on the set, each notify() text and cut-off kept.
function play(set) {
  const said = [], cut = [];
  const doll = PictrimDoll.create(set);
  const engine = PictrimFkiss.create(set, doll, {
    notify: function (text) { said.push(text); },
    cutOff: function (kind, line) { cut.push(kind + " " + line); },
  });
  PictrimFkiss.start(engine);
  return { engine: engine, doll: doll, said: said, cut: cut };
}

function say(text) {
  return { do: "notify", line: 1, text: text };
}

// Each hand event of object 0 and of its cel says its name.
function hands() {
  const names = ["press", "release", "catch", "drop", "fixcatch", "fixdrop", "unfix"];
  const object = {}, cel = {};
  for (const n of names) {
    object[n] = [say(n)];
    cel[n] = [say(n + "(cel)")];
  }
  return { objects: { 0: object }, cels: [cel] };
}

function drag(p, from, to) {
  PictrimFkiss.press(p.engine, from[0], from[1]);
  PictrimFkiss.move(p.engine, to[0], to[1]);
  PictrimFkiss.release(p.engine, to[0], to[1]);
}

test("a press and a drag fire their events in gnomekiss's order", function () {
  const p = play(makeSet([{ object: 0, events: 0, at: [2, 2] }], hands()));
  drag(p, [3, 3], [10, 12]);
  assert.deepStrictEqual(p.said, ["press", "press(cel)", "catch", "catch(cel)", "drop", "drop(cel)",
    "release", "release(cel)"]);
  assert.deepStrictEqual(p.doll.at[0][0], [9, 11]);
  p.said.length = 0;
  PictrimFkiss.press(p.engine, 0, 0);  // nothing there
  PictrimFkiss.release(p.engine, 0, 0);
  assert.deepStrictEqual(p.said, []);
});

test("fix values: counted down by each press, moving on the press that makes them 0", function () {
  const cases = [
    { fix: 1, moves: [true], said: ["press", "fixcatch", "catch", "unfix", "drop", "release"] },
    { fix: 2, moves: [false, true],
      said: ["press", "fixcatch", "catch", "fixdrop", "drop", "release"] },
    { fix: 32767, moves: [false, false, false], said: ["press", "release"] },
  ];
  for (const c of cases) {
    const set = makeSet([{ object: 0, at: [2, 2] }], { objects: hands().objects }, [c.fix]);
    const p = play(set);
    for (let press = 0; press < c.moves.length; press++) {
      p.said.length = 0;
      const before = p.doll.at[0][0].slice();
      drag(p, [3, 3], [8, 8]);
      const moved = p.doll.at[0][0][0] != before[0];
      assert.strictEqual(moved, c.moves[press], `fix ${c.fix}, press ${press + 1}`);
      if (press == 0) assert.deepStrictEqual(p.said, c.said, `fix ${c.fix}`);
    }
    assert.strictEqual(p.doll.fix[0], c.fix >= 32767 ? c.fix : 0);
  }
});

test("an alarm fires after its delay; 0 cancels, a new timer replaces, 10 ms at least", function () {
  const set = makeSet([{ object: 0 }, { object: 1 }], {
    begin: [{ do: "timer", line: 1, alarm: 1, delay: 3000 }, { do: "timer", line: 2, alarm: 3, delay: 1 }],
    alarms: {
      1: [{ do: "unmap", line: 3, cel: 0 }, { do: "timer", line: 4, alarm: 2, delay: 150 }],
      2: [{ do: "map", line: 5, cel: 0 }, { do: "timer", line: 6, alarm: 4, delay: 0 }],
      3: [say("three")],
      4: [say("four")],
    },
  });
  const p = play(set);
  PictrimFkiss.advance(p.engine, 9);
  assert.deepStrictEqual(p.said, [], "a timer of 1 ms runs at 10");
  PictrimFkiss.advance(p.engine, 11);
  assert.deepStrictEqual(p.said, ["three"]);
  PictrimFkiss.advance(p.engine, 3000);
  assert.strictEqual(p.doll.mapped[0], 1, "not yet: an alarm fires once its time has passed");
  PictrimFkiss.advance(p.engine, 3001);
  assert.strictEqual(p.doll.mapped[0], 0);
  p.engine.timers.push({ alarm: 4, due: 3200 });  // alarm 2 cancels it
  PictrimFkiss.advance(p.engine, 3151);
  assert.strictEqual(p.doll.mapped[0], 1);
  PictrimFkiss.advance(p.engine, 10000);
  assert.deepStrictEqual(p.said, ["three"]);
  assert.strictEqual(PictrimFkiss.nextDue(p.engine), Infinity);
});

test("changeset shows the set with its set() event; changecol its group with col()", function () {
  const set = makeSet([{ object: 0, sets: 0b1011 }], {
    sets: [[], [say("set 1"), { do: "changecol", line: 1, group: 2 }], [], [say("set 3")]],
    cols: [[], [], [say("col 2")]],
    objects: { 0: { press: [{ do: "changeset", line: 2, set: 3 }] } },
    begin: [{ do: "changeset", line: 3, set: 1 }],
  });
  const p = play(set);
  assert.strictEqual(p.doll.set, 0, "set 0 shown once opened, after begin()");
  assert.deepStrictEqual(p.said, ["set 1", "col 2"]);
  assert.strictEqual(p.doll.groups[1], 2);
  PictrimFkiss.show(p.engine, 1);
  PictrimFkiss.press(p.engine, 1, 1);
  assert.strictEqual(p.doll.set, 3);
  assert.deepStrictEqual(p.said, ["set 1", "col 2", "set 1", "set 3"], "col() only for a new group");
  assert.strictEqual(PictrimFkiss.show(p.engine, 2), 0, "a set of no cel is not offered");
});

test("altmap toggles; mapping holds in every set; a press maps a cel", function () {
  const set = makeSet([{ object: 0, at: [0, 0] }, { object: 1, at: [10, 10] }], {
    objects: { 0: { press: [{ do: "altmap", line: 1, object: 1 }] } },
  });
  const p = play(set);
  PictrimFkiss.press(p.engine, 1, 1);
  PictrimFkiss.release(p.engine, 1, 1);
  assert.strictEqual(p.doll.mapped[1], 0);
  PictrimFkiss.show(p.engine, 5);
  assert.strictEqual(p.doll.mapped[1], 0, "kept across sets");
  assert.strictEqual(PictrimPlayfield.hit(set, p.doll, 11, 11), -1, "an unmapped cel is not hit");
  PictrimFkiss.press(p.engine, 1, 1);
  assert.strictEqual(p.doll.mapped[1], 1);
});

test("in and collide fire when one object is dropped over another, out and apart off it", function () {
  const set = makeSet([{ object: 0, at: [0, 0] }, { object: 1, at: [12, 12] }], {
    collisions: [{ pairs: [[0, 1]], collide: [say("collide")], apart: [say("apart")] }],
    impacts: [{ objects: [0, 1], in: [say("in")], out: [say("out")], stillin: [], stillout: [] }],
    checks: { 0: { pairs: [[0, 0]], impacts: [0] }, 1: { pairs: [[0, 0]], impacts: [0] } },
  });
  const p = play(set);
  drag(p, [1, 1], [12, 12]);
  assert.deepStrictEqual(p.said, ["collide", "in"]);
  drag(p, [12, 12], [13, 13]);
  assert.deepStrictEqual(p.said, ["collide", "in"], "still together: nothing new");
  drag(p, [13, 13], [2, 2]);
  assert.deepStrictEqual(p.said, ["collide", "in", "apart", "out"]);
});

test("an FKiSS move tests where the object was, then fires where it went", function () {
  const set = makeSet([{ object: 0, at: [0, 0] }, { object: 1, at: [12, 12] }], {
    begin: [{ do: "moveto", line: 1, object: 0, x: 11, y: 11 }, { do: "movebyx", line: 2, object: 0, from: 1, by: -12 }],
    impacts: [{ objects: [0, 1], in: [say("in")], out: [say("out")], stillin: [], stillout: [] }],
    checks: { 0: { pairs: [], impacts: [0] } },
  });
  const p = play(set);
  assert.deepStrictEqual(p.said, ["in", "out"]);
  assert.deepStrictEqual(p.doll.at[0][0], [0, 11]);
});

test("stillin and stillout fire at each test, quiet or not; sound and notify reach the page", function () {
  const set = makeSet([{ object: 0, at: [0, 0] }, { object: 1, at: [2, 2] }], {
    impacts: [{ objects: [0, 1], in: [say("in")], out: [], stillin: [say("stillin")], stillout: [say("stillout")] }],
    checks: { 0: { pairs: [], impacts: [0] } },
    objects: { 0: { press: [{ do: "sound", line: 1, sound: 0 }, { do: "sound", line: 2, sound: -1 }] } },
  });
  const heard = [];
  const doll = PictrimDoll.create(set), said = [];
  const engine = PictrimFkiss.create(set, doll, {
    notify: (text) => said.push(text),
    sound: (i) => heard.push(i),
    silence: () => heard.push("silence"),
  });
  PictrimFkiss.start(engine);
  assert.deepStrictEqual(said, ["stillin"], "the first set shown: tested quietly");
  drag({ engine: engine }, [1, 1], [3, 3]);
  assert.deepStrictEqual(said, ["stillin", "stillin", "stillin"], "where it was, then where it went");
  assert.deepStrictEqual(heard, [0, "silence"]);
});

test("a chain stops after 10,000 actions and events 16 deep; both are told", function () {
  const many = [];
  for (let i = 0; i < 10005; i++) many.push({ do: "nop", line: 7 });
  const set = makeSet([{ object: 0 }], {
    begin: many.concat([say("past the bound")]),
    sets: [[{ do: "changeset", line: 9, set: 1 }], [{ do: "changeset", line: 9, set: 0 }]],
  });
  const p = play(set);
  assert.deepStrictEqual(p.said, []);
  assert.ok(p.cut.includes("actions 7"), p.cut.join());
  assert.ok(p.cut.includes("depth 9"), p.cut.join());
});

test("a translucent cel and a 32-bit cel are blended with gnomekiss's sums", function () {
  // Palette index 1 red (ff0000), index 3 blue (0000ff); the background black.
  const set = makeSet([
    { object: 0, size: 1, index: 3, transparency: 135 },  // alpha 120 over red
    { object: 1, size: 1, index: 1 },
    { object: 2, size: 2, bits: 32, pixels: [0, 255, 0, 255, 0, 255, 0, 128, 9, 9, 9, 0, 255, 255, 255, 64],
      at: [5, 5] },
  ], {});
  const p = play(set);
  const out = new Uint32Array(400), out8 = new Uint8Array(out.buffer);
  PictrimPlayfield.draw(set, p.doll, PictrimSet.tables(set, 0), out, out8);
  // Red 255 to blue: 255 + 120 * (0 - 255) / 255 = 135; 0 + 120 * 255 / 255 = 120.
  assert.deepStrictEqual(Array.from(out8.subarray(0, 3)), [135, 0, 120]);
  // The 32-bit cel: green whole, green at 128 over black, nothing at 0,
  // white at 64 over black.
  const at = function (x, y) { return Array.from(out8.subarray((y * 20 + x) * 4, (y * 20 + x) * 4 + 3)); };
  assert.deepStrictEqual([at(5, 5), at(6, 5), at(5, 6), at(6, 6)],
    [[0, 255, 0], [0, 128, 0], [0, 0, 0], [64, 64, 64]]);
  p.doll.alpha[2] = 128;  // transparent() on a 32-bit cel scales its own alpha
  PictrimPlayfield.draw(set, p.doll, PictrimSet.tables(set, 0), out, out8);
  assert.deepStrictEqual([at(5, 5), at(6, 5)], [[0, 128, 0], [0, 64, 0]]);
});
