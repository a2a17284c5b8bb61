// SPDX-License-Identifier: MIT
// The page's data unpacked (packing.h): base 85, then the zlib format
// through the browser's own DecompressionStream, then the JSON and the
// bytes its [offset, length] pairs point into: each image's pixels, each
// sound's bytes and the configuration's own bytes become views of them.
// Nothing is fetched.
/* global DecompressionStream */
"use strict";
const PictrimPacked = (function () {
  const Digits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%()*+,-./:;=?[]^_{|}";

  // Base 85 as packing.cpp writes it: five digits for four bytes, a last
  // group of n + 1 digits for n bytes.
  function bytes(text) {
    const value = new Uint8Array(128).fill(255);
    for (let i = 0; i < Digits.length; i++) value[Digits.charCodeAt(i)] = i;
    const out = new Uint8Array(Math.floor(text.length / 5) * 4 + Math.max(0, text.length % 5 - 1));
    let o = 0;
    for (let i = 0; i < text.length; i += 5) {
      const n = Math.min(5, text.length - i);
      let v = 0;
      for (let k = 0; k < 5; k++) {
        const d = k < n ? value[text.charCodeAt(i + k) & 127] : 84;
        if (d == 255) throw new Error("not the page's data");
        v = v * 85 + d;
      }
      for (let k = 0; k < n - 1; k++) out[o++] = Math.floor(v / 2 ** (24 - 8 * k)) & 255;
    }
    return out;
  }

  // Each set's points back to where they lie in the configuration's bytes.
  function places(packed) {
    let last = 0;
    return packed.map(function (p) {
      const points = [];
      for (let i = 0; i + 1 < p.points.length; i += 2) {
        const at = last + p.points[i];
        last = at + p.points[i + 1];
        points.push([at, last]);
      }
      last += p.tail;
      return { points: points, tail: last };
    });
  }

  // A promise of {set, reader}.
  function unpack(text) {
    const stream = new Blob([bytes(text)]).stream().pipeThrough(new DecompressionStream("deflate"));
    return new Response(stream).arrayBuffer().then(function (buffer) {
      const all = new Uint8Array(buffer);
      const length = (all[0] | all[1] << 8 | all[2] << 16 | all[3] << 24) >>> 0;
      const data = JSON.parse(new TextDecoder().decode(all.subarray(4, 4 + length)));
      const rest = all.subarray(4 + length);
      function part(pair) {
        return rest.subarray(pair[0], pair[0] + pair[1]);
      }
      data.set.images.forEach(function (image) {
        if (Array.isArray(image.pixels)) image.pixels = part(image.pixels);
      });
      if (data.set.fkiss) {
        data.set.fkiss.sounds = data.set.fkiss.sounds.map(function (sound) {
          return Array.isArray(sound) ? part(sound) : sound;
        });
      }
      data.reader.configuration = part(data.reader.configuration);
      data.reader.places = places(data.reader.places);
      return data;
    });
  }

  return { unpack: unpack };
})();
if (typeof module === "object") module.exports = PictrimPacked;
