// SPDX-License-Identifier: MIT
// The doll's state and what the reader does to it: the set shown, where
// each object stands in each set, each object's fix value; a press that
// counts a fixed object's fix down or starts a drag, a drag kept within the
// playfield by the object's extent (all its cels, from its point), a
// release. No DOM: the input and the page call it, and node's tests too.
"use strict";
const PictrimDoll = (function () {
  function create(set) {
    const doll = { set: 0, at: null, fix: null, drag: null };
    reset(set, doll);
    return doll;
  }

  // Every object back at its set's place, every fix value as listed.
  function reset(set, doll) {
    doll.at = set.sets.map(function (s) {
      return s.at.map(function (p) { return p.slice(); });
    });
    doll.fix = set.fix.slice();
    doll.drag = null;
  }

  // Whether any cel is shown in set n: a set of none is not offered.
  function offered(set, n) {
    return set.cels.some(function (c) { return c.sets >> n & 1; });
  }

  // 1 when the doll now shows set n.
  function show(set, doll, n) {
    if (!offered(set, n)) return 0;
    doll.set = n;
    doll.drag = null;
    return 1;
  }

  function extent(set, object) {
    let right = 0, bottom = 0;
    for (const c of set.cels) {
      if (c.object != object) continue;
      right = Math.max(right, c.x + c.width);
      bottom = Math.max(bottom, c.y + c.height);
    }
    return [right, bottom];
  }

  // A press on `object` (-1: none) at x,y.
  function press(set, doll, object, x, y) {
    if (object < 0) return;
    if (doll.fix[object] > 0) {
      doll.fix[object]--;
      return;
    }
    const q = doll.at[doll.set][object];
    doll.drag = { object: object, dx: x - q[0], dy: y - q[1], extent: extent(set, object) };
  }

  // The dragged object to x,y, kept within the playfield; 1 when it moved.
  function drag(set, doll, x, y) {
    const d = doll.drag;
    if (!d) return 0;
    const nx = Math.max(Math.min(x - d.dx, set.width - d.extent[0]), 0);
    const ny = Math.max(Math.min(y - d.dy, set.height - d.extent[1]), 0);
    const q = doll.at[doll.set][d.object];
    if (q[0] == nx && q[1] == ny) return 0;
    q[0] = nx;
    q[1] = ny;
    return 1;
  }

  function release(doll) {
    doll.drag = null;
  }

  return {
    create: create, reset: reset, offered: offered, show: show,
    press: press, drag: drag, release: release,
  };
})();
if (typeof module === "object") module.exports = PictrimDoll;
