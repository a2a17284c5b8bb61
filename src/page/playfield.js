// SPDX-License-Identifier: MIT
// Drawing the playfield: every cel shown in the doll's set, from the last
// listed (the bottom) to the first, at its object's place, into a buffer of
// the playfield's pixels; and which object a point falls on. No DOM.
"use strict";
const PictrimPlayfield = (function () {
  // `out`: a Uint32Array of width x height; `tables` the palettes of the
  // set's group (PictrimSet.tables).
  function draw(set, doll, tables, out) {
    const W = set.width, H = set.height, at = doll.at[doll.set];
    out.fill(tables[0][0]);
    for (let i = set.cels.length - 1; i >= 0; i--) {
      const c = set.cels[i];
      if (!(c.sets >> doll.set & 1)) continue;
      const P = tables[c.palette], X = at[c.object][0] + c.x, Y = at[c.object][1] + c.y;
      const x0 = Math.max(0, -X), x1 = Math.min(c.width, W - X);
      const y0 = Math.max(0, -Y), y1 = Math.min(c.height, H - Y);
      for (let y = y0; y < y1; y++) {
        const row = y * c.width, o = (Y + y) * W + X;
        for (let x = x0; x < x1; x++) {
          const v = c.pixels[row + x];
          if (v) out[o + x] = P[v];
        }
      }
    }
  }

  // The object whose topmost shown cel has a pixel at x,y; -1 for none.
  function hit(set, doll, x, y) {
    const at = doll.at[doll.set];
    for (const c of set.cels) {
      if (!(c.sets >> doll.set & 1)) continue;
      const u = x - at[c.object][0] - c.x, v = y - at[c.object][1] - c.y;
      if (u >= 0 && v >= 0 && u < c.width && v < c.height && c.pixels[v * c.width + u]) return c.object;
    }
    return -1;
  }

  return { draw: draw, hit: hit };
})();
if (typeof module === "object") module.exports = PictrimPlayfield;
