// SPDX-License-Identifier: MIT
// The page put together: its words in the reader's language, then the set
// and the reader's data unpacked, the doll (with the pose this browser
// kept, if any), the canvas drawn whenever the doll changes, the reader's
// input (pointer, keys, the keyboard's choosing) and the bar; what happens
// is said in the status line. Started when the page loads; node's tests
// load the file without starting it.
/* global PictrimSet, PictrimPlayfield, PictrimDoll, PictrimInput, PictrimUi, PictrimWords,
   PictrimPacked, PictrimPose, PictrimAccess */
"use strict";
const PictrimPage = (function () {
  function storage() {
    try {
      return window.localStorage;
    } catch (e) {
      return null;  // storage refused: nothing is kept
    }
  }

  function start(words, packed) {
    const canvas = document.getElementById("playfield"), g = canvas.getContext("2d");
    const status = document.getElementById("status");
    const set = PictrimSet.read(packed.set), reader = packed.reader;
    const image = g.createImageData(set.width, set.height), out = new Uint32Array(image.data.buffer);
    const doll = PictrimDoll.create(set);
    const kept = storage();
    let tables = null, access = null;

    function say(name, values) {
      status.textContent = words.say(name, values);
    }
    function objectName(object) {
      return (reader.names[object] || "") + " (#" + object + ")";
    }
    function keep() {
      if (kept) PictrimPose.keep(kept, reader.key, doll);
    }

    function draw() {
      PictrimPlayfield.draw(set, doll, tables, out);
      g.putImageData(image, 0, 0);
      if (access) access.drawn();
    }

    function show(n) {
      tables = PictrimSet.tables(set, set.sets[n].group);
      PictrimUi.shown(n);
      draw();
    }

    function showOffered(n) {
      if (PictrimDoll.show(set, doll, n)) {
        show(n);
        keep();
      }
    }

    function pressObject(object, x, y) {
      const fixed = doll.fix[object] > 0;
      PictrimDoll.press(set, doll, object, x, y);
      if (fixed) say("fixed", [objectName(object), doll.fix[object]]);
      else say("picked", [objectName(object)]);
    }

    function release() {
      const d = doll.drag;
      PictrimDoll.release(doll);
      if (!d) return;
      const q = doll.at[doll.set][d.object];
      say("put", [objectName(d.object), q[0], q[1]]);
      keep();
    }

    const handlers = {
      press: function (x, y) {
        const object = PictrimPlayfield.hit(set, doll, x, y);
        if (object < 0) return false;
        pressObject(object, x, y);
        return true;
      },
      move: function (x, y) {
        if (PictrimDoll.drag(set, doll, x, y)) draw();
      },
      release: release,
      key: showOffered,
      show: showOffered,
      reset: function () {
        PictrimDoll.reset(set, doll);
        if (kept) PictrimPose.clear(kept, reader.key);
        say("cleared");
        draw();
      },
      save: function () {
        PictrimPose.download(document, reader.title, PictrimPose.configuration(reader, set, doll));
      },
    };
    const offered = set.sets.map(function (_, n) { return PictrimDoll.offered(set, n); });
    const restored = kept && PictrimPose.restore(kept, reader.key, set, doll, function (n) { return offered[n]; });
    PictrimUi.create(canvas, offered, handlers, words);
    PictrimInput.attach(canvas, handlers);
    access = PictrimAccess.attach(canvas, document.getElementById("chosen"), set, doll, {
      choose: function (object) {
        if (object < 0) return;
        const q = doll.at[doll.set][object];
        say("chosen", [objectName(object), q[0], q[1]]);
      },
      press: function (object) {
        const q = doll.at[doll.set][object];
        pressObject(object, q[0], q[1]);
        PictrimDoll.release(doll);
      },
      move: function (object, dx, dy) {
        const q = doll.at[doll.set][object], x = q[0], y = q[1];
        pressObject(object, x, y);
        handlers.move(x + dx, y + dy);
        release();
      },
    });
    canvas.setAttribute("aria-description", words.say("hint"));
    show(doll.set);
    if (restored) say("kept");
    performance.mark("playfield-drawn");
    return { set: set, doll: doll, draw: draw, reader: reader };
  }

  // The words at once, before the first paint; the set once unpacked.
  function load() {
    const all = JSON.parse(document.getElementById("words").textContent);
    const words = PictrimWords.create(all, navigator.languages && navigator.languages.length
      ? navigator.languages : [navigator.language]);
    PictrimWords.apply(document, words);
    return PictrimPacked.unpack(document.getElementById("set").textContent.trim())
      .then(function (packed) { return start(words, packed); });
  }

  return { start: start, running: typeof document == "object" ? load() : null };
})();
if (typeof module === "object") module.exports = PictrimPage;
