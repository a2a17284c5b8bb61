// SPDX-License-Identifier: MIT
// The page put together: the set read from its data, the doll, the canvas
// drawn whenever the doll changes, the reader's input and the bar. Started
// when the page loads; node's tests load the file without starting it.
/* global PictrimSet, PictrimPlayfield, PictrimDoll, PictrimInput, PictrimUi */
"use strict";
const PictrimPage = (function () {
  function start() {
    const canvas = document.getElementById("playfield"), g = canvas.getContext("2d");
    const set = PictrimSet.read(JSON.parse(document.getElementById("set").textContent));
    const image = g.createImageData(set.width, set.height), out = new Uint32Array(image.data.buffer);
    const doll = PictrimDoll.create(set);
    let tables = null;

    function draw() {
      PictrimPlayfield.draw(set, doll, tables, out);
      g.putImageData(image, 0, 0);
    }

    function show(n) {
      tables = PictrimSet.tables(set, set.sets[n].group);
      PictrimUi.shown(n);
      draw();
    }

    function showOffered(n) {
      if (PictrimDoll.show(set, doll, n)) show(n);
    }

    const handlers = {
      press: function (x, y) {
        const object = PictrimPlayfield.hit(set, doll, x, y);
        if (object < 0) return false;
        PictrimDoll.press(set, doll, object, x, y);
        return true;
      },
      move: function (x, y) {
        if (PictrimDoll.drag(set, doll, x, y)) draw();
      },
      release: function () {
        PictrimDoll.release(doll);
      },
      key: showOffered,
      show: showOffered,
      reset: function () {
        PictrimDoll.reset(set, doll);
        draw();
      },
    };
    const offered = set.sets.map(function (_, n) { return PictrimDoll.offered(set, n); });
    PictrimUi.create(canvas, offered, handlers);
    PictrimInput.attach(canvas, handlers);
    show(0);
    performance.mark("playfield-drawn");
    return { set: set, doll: doll, draw: draw };
  }

  return { start: start, running: typeof document == "object" ? start() : null };
})();
if (typeof module === "object") module.exports = PictrimPage;
