// SPDX-License-Identifier: MIT
// The page's data unpacked (packing.h): base64, then the zlib format
// through the browser's own DecompressionStream, then the JSON and the
// bytes its [offset, length] pairs point into: each image's pixels and the
// configuration's own bytes become views of them. Nothing is fetched.
/* global DecompressionStream */
"use strict";
const PictrimPacked = (function () {
  function bytes(base64) {
    const text = atob(base64), out = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) out[i] = text.charCodeAt(i);
    return out;
  }

  // A promise of {set, reader}.
  function unpack(base64) {
    const stream = new Blob([bytes(base64)]).stream().pipeThrough(new DecompressionStream("deflate"));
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
      data.reader.configuration = part(data.reader.configuration);
      return data;
    });
  }

  return { unpack: unpack };
})();
if (typeof module === "object") module.exports = PictrimPacked;
