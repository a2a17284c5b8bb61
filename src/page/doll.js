// SPDX-License-Identifier: MIT
// The doll's state: the set shown, each set's palette group, where each
// object stands in each set, each object's fix value, each cel mapped or
// not and its alpha (255 opaque, 0 unseen). And the one way an object is
// put somewhere: kept within the playfield by its extent (all its cels,
// from its point), as gnomekiss keeps it. No DOM.
"use strict";
const PictrimDoll = (() => {
  // A fix value this high holds the object for good.
  const MostFix = 32767;

  function create(set) {
    const doll = { set: 0, groups: null, at: null, fix: null, mapped: null, alpha: null };
    reset(set, doll);
    return doll;
  }

  // As the set was opened: every object at its set's place, every fix value
  // as listed, every cel mapped with its listed alpha.
  function reset(set, doll) {
    doll.groups = set.sets.map((s) => s.group);
    doll.at = set.sets.map((s) => {
      return s.at.map((p) => p.slice());
    });
    doll.fix = set.fix.slice();
    doll.mapped = new Uint8Array(set.cels.length).fill(1);
    doll.alpha = Uint8Array.from(set.cels, (c) => c.alpha);
  }

  // Whether any cel is shown in set n: the reader is offered no set of none.
  function offered(set, n) {
    return set.cels.some((c) => c.sets >> n & 1);
  }

  // The first set offered, 0 when none is.
  function firstOffered(set) {
    for (let n = 0; n < set.sets.length; n++) if (offered(set, n)) return n;
    return 0;
  }

  function extent(set, object) {
    let right = 0, bottom = 0;
    for (const i of set.objects[object] || []) {
      const c = set.cels[i];
      right = Math.max(right, c.x + c.width);
      bottom = Math.max(bottom, c.y + c.height);
    }
    return [right, bottom];
  }

  // Puts the object at x,y in the set shown, moved in to keep it within
  // the playfield; 1 when it moved.
  function place(set, doll, object, x, y) {
    const e = extent(set, object);
    if (x + e[0] > set.width) x = set.width - e[0];
    if (y + e[1] > set.height) y = set.height - e[1];
    x = Math.max(x, 0);
    y = Math.max(y, 0);
    const q = doll.at[doll.set][object];
    if (q[0] == x && q[1] == y) return 0;
    q[0] = x;
    q[1] = y;
    return 1;
  }

  return {
    MostFix, create, reset, offered, firstOffered, extent, place,
  };
})();
if (typeof module === "object") module.exports = PictrimDoll;
