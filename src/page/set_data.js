// SPDX-License-Identifier: MIT
// The set's data as the page's writer put it (its fields are described
// beside the writer, page_data.cpp) read into what the drawing, the doll
// and the FKiSS engine use: each palette group as a table of 256 colours
// (0xAABBGGRR, as a canvas's pixels lie in memory), each cel's pixels as
// one palette index a pixel, or for a 32-bit cel as red, green, blue and
// alpha bytes; each object's cels. No DOM: node's tests load it as the page
// does.
"use strict";
const PictrimSet = (() => {
  function bytes(base64) {
    const text = atob(base64), out = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) out[i] = text.charCodeAt(i);
    return out;
  }

  // A group's red, green, blue bytes as a table; indices past it are
  // opaque black.
  function table(base64) {
    const rgb = bytes(base64), t = new Uint32Array(256).fill(0xff000000);
    for (let i = 0; i * 3 + 2 < rgb.length && i < 256; i++)
      t[i] = 0xff000000 | rgb[i * 3 + 2] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3];
    return t;
  }

  // A 4- or 8-bit cel: one index a pixel, row after row, from the cel's
  // own packing (4 bits: two pixels a byte, the left one high).
  function indices(image, stored) {
    const w = image.width, h = image.height, px = new Uint8Array(w * h);
    if (image.bits == 8) {
      px.set(stored.subarray(0, w * h));
      return px;
    }
    const rowBytes = (w + 1) >> 1;
    for (let y = 0; y < h; y++) {
      for (let x = 0; x < w; x++) {
        const v = stored[y * rowBytes + (x >> 1)];
        px[y * w + x] = x & 1 ? v & 15 : v >> 4;
      }
    }
    return px;
  }

  // A 32-bit cel stores blue, green, red, alpha: here red, green, blue, alpha.
  function colours(image, stored) {
    const n = image.width * image.height, rgba = new Uint8Array(n * 4);
    for (let i = 0; i < n * 4; i += 4) {
      rgba[i] = stored[i + 2];
      rgba[i + 1] = stored[i + 1];
      rgba[i + 2] = stored[i];
      rgba[i + 3] = stored[i + 3];
    }
    return rgba;
  }

  function read(data) {
    const images = data.images.map((image) => {
      const stored = typeof image.pixels == "string" ? bytes(image.pixels) : image.pixels;
      return image.bits == 32 ? colours(image, stored) : indices(image, stored);
    });
    const objects = Array.from({ length: data.objects }, () => []);
    const cels = data.cels.map((c, i) => {
      const image = data.images[c.image];
      objects[c.object].push(i);
      return {
        object: c.object, palette: c.palette, sets: c.sets,
        x: image.x, y: image.y, width: image.width, height: image.height, bits: image.bits,
        pixels: images[c.image], alpha: 255 - (c.transparency || 0),
        events: c.events === undefined ? -1 : c.events,
      };
    });
    return {
      width: data.width, height: data.height,
      palettes: data.palettes.map((groups) => groups.map(table)),
      cels,
      objects,
      fix: data.fix,
      sets: data.sets.map((s) => ({ group: s.group, at: s.at || objects.map(() => [0, 0]) })),
      fkiss: data.fkiss,
    };
  }

  // The tables of every palette in one group (a palette without that group
  // takes its first).
  function tables(set, group) {
    return set.palettes.map((groups) => {
      return groups[group < groups.length ? group : 0];
    });
  }

  return { read, tables, bytes };
})();
if (typeof module === "object") module.exports = PictrimSet;
