// SPDX-License-Identifier: MIT
// The set's data as the page's writer put it (its fields are described
// beside the writer, page_data.cpp) read into what the drawing and the doll
// use: each palette group as a table of 256 colours (0xAABBGGRR, as a
// canvas's pixels lie in memory), each cel's pixels as one index a pixel.
// No DOM: node's tests load it as the page does.
"use strict";
const PictrimSet = (function () {
  function bytes(base64) {
    const text = atob(base64), out = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) out[i] = text.charCodeAt(i);
    return out;
  }

  // A group's "rrggbb..." as a table; indices past it are opaque black.
  function table(hex) {
    const t = new Uint32Array(256).fill(0xff000000);
    for (let i = 0; i * 6 < hex.length && i < 256; i++) {
      const v = parseInt(hex.substr(i * 6, 6), 16);
      t[i] = 0xff000000 | (v & 255) << 16 | v & 0xff00 | v >> 16;
    }
    return t;
  }

  // One index a pixel, row after row, from the cel's own packing.
  function indices(image) {
    const w = image.width, h = image.height;
    const stored = typeof image.pixels == "string" ? bytes(image.pixels) : image.pixels;
    const px = new Uint8Array(w * h);
    if (image.bits == 8) {
      px.set(stored.subarray(0, w * h));
    } else {
      const rowBytes = (w + 1) >> 1;
      for (let y = 0; y < h; y++) {
        for (let x = 0; x < w; x++) {
          const v = stored[y * rowBytes + (x >> 1)];
          px[y * w + x] = x & 1 ? v & 15 : v >> 4;
        }
      }
    }
    return px;
  }

  function read(data) {
    const images = data.images.map(indices);
    const cels = data.cels.map(function (c) {
      const image = data.images[c.image];
      return {
        object: c.object, palette: c.palette, sets: c.sets,
        x: image.x, y: image.y, width: image.width, height: image.height,
        pixels: images[c.image],
      };
    });
    return {
      width: data.width, height: data.height,
      palettes: data.palettes.map(function (groups) { return groups.map(table); }),
      cels: cels,
      fix: data.fix,
      sets: data.sets,
    };
  }

  // The tables of every palette in one group (a palette without that group
  // takes its first).
  function tables(set, group) {
    return set.palettes.map(function (groups) {
      return groups[group < groups.length ? group : 0];
    });
  }

  return { read: read, tables: tables };
})();
if (typeof module === "object") module.exports = PictrimSet;
