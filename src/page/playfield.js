// SPDX-License-Identifier: MIT
// Drawing the playfield as gnomekiss draws it: every mapped cel shown in the
// doll's set, from the last listed (the bottom) to the first, at its
// object's place, into a buffer of the playfield's pixels; a translucent
// cel (its alpha below 255, from ";%tN" and transparent()) and a 32-bit
// cel's own alpha blended over what lies below with gnomekiss's integer
// sums. And what a point or a move meets: the topmost cel with a pixel at a
// point, two cels' pixels overlapping, two objects' cels' boxes overlapping.
// No DOM.
"use strict";
const PictrimPlayfield = (() => {
  // d + (a * (s - d)) / 255, the division cut towards zero as in C.
  function blend(out8, o, r, g, b, a) {
    out8[o] += (a * (r - out8[o])) / 255 | 0;
    out8[o + 1] += (a * (g - out8[o + 1])) / 255 | 0;
    out8[o + 2] += (a * (b - out8[o + 2])) / 255 | 0;
  }

  function drawIndexed(c, P, alpha, out, out8, X, Y, x0, x1, y0, y1, W) {
    for (let y = y0; y < y1; y++) {
      const row = y * c.width, o = (Y + y) * W + X;
      if (alpha == 255) {
        for (let x = x0; x < x1; x++) {
          const v = c.pixels[row + x];
          if (v) out[o + x] = P[v];
        }
      } else {
        for (let x = x0; x < x1; x++) {
          const v = c.pixels[row + x];
          if (v) {
            const s = P[v];
            blend(out8, (o + x) * 4, s & 255, s >> 8 & 255, s >> 16 & 255, alpha);
          }
        }
      }
    }
  }

  function drawColours(c, alpha, out8, X, Y, x0, x1, y0, y1, W) {
    const px = c.pixels;
    for (let y = y0; y < y1; y++) {
      const row = y * c.width, o = (Y + y) * W + X;
      for (let x = x0; x < x1; x++) {
        const k = (row + x) * 4, A = px[k + 3], d = (o + x) * 4;
        if (!A) continue;
        if (alpha == 255 && A == 255) {
          out8[d] = px[k];
          out8[d + 1] = px[k + 1];
          out8[d + 2] = px[k + 2];
        } else {
          blend(out8, d, px[k], px[k + 1], px[k + 2], alpha == 255 ? A : A * alpha / 255 | 0);
        }
      }
    }
  }

  // `out`: a Uint32Array of width x height over `out8`'s bytes; `tables`
  // the palettes of the set's group (PictrimSet.tables). With `clip`
  // ([left, top, right, bottom]) only that part is drawn.
  function draw(set, doll, tables, out, out8, clip) {
    const W = set.width, H = set.height, view = doll.set, at = doll.at[view];
    const c0 = clip ? Math.max(clip[0], 0) : 0, c1 = clip ? Math.min(clip[2], W) : W;
    const r0 = clip ? Math.max(clip[1], 0) : 0, r1 = clip ? Math.min(clip[3], H) : H;
    if (!clip) out.fill(tables[0][0]);
    else for (let y = r0; y < r1; y++) out.fill(tables[0][0], y * W + c0, y * W + c1);
    for (let i = set.cels.length - 1; i >= 0; i--) {
      const c = set.cels[i], alpha = doll.alpha[i];
      if (!(c.sets >> view & 1) || !doll.mapped[i] || !alpha) continue;
      const X = at[c.object][0] + c.x, Y = at[c.object][1] + c.y;
      const x0 = Math.max(0, c0 - X), x1 = Math.min(c.width, c1 - X);
      const y0 = Math.max(0, r0 - Y), y1 = Math.min(c.height, r1 - Y);
      if (x0 >= x1 || y0 >= y1) continue;
      if (c.bits == 32) drawColours(c, alpha, out8, X, Y, x0, x1, y0, y1, W);
      else drawIndexed(c, tables[c.palette], alpha, out, out8, X, Y, x0, x1, y0, y1, W);
    }
  }

  function shown(set, doll, i) {
    return (set.cels[i].sets >> doll.set & 1) && doll.mapped[i];
  }

  // Whether cel i has a pixel (not index 0, not alpha 0) at u, v of its own.
  function opaque(c, u, v) {
    return c.bits == 32 ? c.pixels[(v * c.width + u) * 4 + 3] != 0 : c.pixels[v * c.width + u] != 0;
  }

  // The topmost shown cel with a pixel at x,y (a translucent one too); -1
  // for none.
  function hit(set, doll, x, y) {
    const at = doll.at[doll.set];
    for (let i = 0; i < set.cels.length; i++) {
      if (!shown(set, doll, i)) continue;
      const c = set.cels[i], u = x - at[c.object][0] - c.x, v = y - at[c.object][1] - c.y;
      if (u >= 0 && v >= 0 && u < c.width && v < c.height && opaque(c, u, v)) return i;
    }
    return -1;
  }

  // Cel i's box in the doll's set: left, top, right, bottom.
  function box(set, doll, i) {
    const c = set.cels[i], p = doll.at[doll.set][c.object];
    return [p[0] + c.x, p[1] + c.y, p[0] + c.x + c.width, p[1] + c.y + c.height];
  }

  function boxesMeet(a, b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
  }

  // Whether two shown cels have a pixel each at one place.
  function celsMeet(set, doll, i, j) {
    if (i < 0 || j < 0 || !shown(set, doll, i) || !shown(set, doll, j)) return false;
    const a = box(set, doll, i), b = box(set, doll, j);
    if (!boxesMeet(a, b)) return false;
    const ci = set.cels[i], cj = set.cels[j];
    for (let y = Math.max(a[1], b[1]); y < Math.min(a[3], b[3]); y++) {
      for (let x = Math.max(a[0], b[0]); x < Math.min(a[2], b[2]); x++) {
        if (opaque(ci, x - a[0], y - a[1]) && opaque(cj, x - b[0], y - b[1])) return true;
      }
    }
    return false;
  }

  // Whether a shown cel of one object and a shown cel of the other have
  // boxes that overlap (touching edges do not).
  function objectsMeet(set, doll, one, two) {
    for (const i of set.objects[one] || []) {
      if (!shown(set, doll, i)) continue;
      const a = box(set, doll, i);
      for (const j of set.objects[two] || []) {
        if (shown(set, doll, j) && boxesMeet(a, box(set, doll, j))) return true;
      }
    }
    return false;
  }

  return { draw, hit, celsMeet, objectsMeet };
})();
if (typeof module === "object") module.exports = PictrimPlayfield;
