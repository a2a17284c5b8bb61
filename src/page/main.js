// SPDX-License-Identifier: MIT
// The page put together: the set read from its data, the doll and its FKiSS
// engine, the canvas drawn after whatever changed it, the set's clock run
// in real time, its sounds and notify() texts, the reader's input and the
// bar. Started when the page loads; node's tests load the file without
// starting it.
//
// The clock: the engine's time is ms since the page opened, less any time
// the page was hidden or held back. Alarms run in slices of at most 20 ms;
// when they fall more than a second behind, the clock is held back (and
// the note says so) so that a set that loops still answers a press.
// drive(ms) stops the real clock and runs the set's to that time, for
// tests and comparisons.
/* global PictrimSet, PictrimPlayfield, PictrimDoll, PictrimFkiss, PictrimInput, PictrimUi */
"use strict";
const PictrimPage = (() => {
  const Slice = 20, MostBehind = 1000;

  function start() {
    const canvas = document.getElementById("playfield"), g = canvas.getContext("2d");
    const data = JSON.parse(document.getElementById("set").textContent);
    const set = PictrimSet.read(data), texts = data.texts || {};
    const image = g.createImageData(set.width, set.height);
    const out = new Uint32Array(image.data.buffer), out8 = new Uint8Array(image.data.buffer);
    const doll = PictrimDoll.create(set);
    const tables = [];
    let dirty = true;

    // The playfield drawn whole, or only `clip` of it.
    function draw(clip) {
      const group = doll.groups[doll.set] || 0;
      if (!tables[group]) tables[group] = PictrimSet.tables(set, group);
      PictrimPlayfield.draw(set, doll, tables[group], out, out8, clip);
      if (clip) g.putImageData(image, 0, 0, clip[0], clip[1], clip[2] - clip[0], clip[3] - clip[1]);
      else g.putImageData(image, 0, 0);
      dirty = false;
    }

    // Where an object's cels may lie in the set shown.
    function box(object) {
      const p = doll.at[doll.set][object], e = PictrimDoll.extent(set, object);
      return [p[0], p[1], p[0] + e[0], p[1] + e[1]];
    }

    function drawIfChanged() {
      if (dirty) draw();
    }

    // Sounds: played through Web Audio once the reader has pressed, as
    // browsers allow; each file decoded at its first play.
    let audio = null;
    const decoded = [], playing = new Set();
    function hear() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!audio && Context) audio = new Context();
      if (audio && audio.state == "suspended") audio.resume();
    }
    function sound(i) {
      const stored = set.fkiss && set.fkiss.sounds && set.fkiss.sounds[i];
      if (!audio || !stored) return;
      if (!decoded[i]) decoded[i] = audio.decodeAudioData(PictrimSet.bytes(stored).buffer);
      decoded[i].then((buffer) => {
        const source = audio.createBufferSource();
        source.buffer = buffer;
        source.connect(audio.destination);
        source.onended = () => { playing.delete(source); };
        playing.add(source);
        source.start();
      }, () => {});
    }
    function silence() {
      for (const source of playing) source.stop();
      playing.clear();
    }

    const told = new Set();
    function cutOff(kind, line) {
      const key = kind + line;
      if (told.has(key) || !texts[kind]) return;
      told.add(key);
      PictrimUi.note(texts[kind].replace("{line}", line));
    }

    const engine = PictrimFkiss.create(set, doll, {
      changed: () => { dirty = true; },
      shown: PictrimUi.shown,
      sound,
      silence,
      notify: PictrimUi.notify,
      debug: (text) => { console.log(text); },
      cutOff,
    });

    // The set's clock.
    let origin = performance.now(), driven = false, timeout = 0, hiddenAt = 0;
    function clock() {
      return performance.now() - origin;
    }
    function schedule(delay) {
      clearTimeout(timeout);
      timeout = 0;
      if (driven) return;
      const due = PictrimFkiss.nextDue(engine);
      if (delay === undefined && due == Infinity) return;
      timeout = setTimeout(tick, delay !== undefined ? delay : Math.max(0, due - clock() + 1));
    }
    function tick() {
      timeout = 0;
      if (driven || document.hidden) return;
      const behind = PictrimFkiss.advance(engine, clock(), performance.now() + Slice);
      if (behind && clock() - engine.now > MostBehind) {
        origin += clock() - engine.now;
        cutOff("behind", "");
      }
      drawIfChanged();
      schedule(behind ? 0 : undefined);
    }
    document.addEventListener("visibilitychange", () => {
      if (document.hidden) {
        hiddenAt = performance.now();
        return;
      }
      if (hiddenAt) origin += performance.now() - hiddenAt;
      hiddenAt = 0;
      schedule(0);
    });

    // Each thing the reader does runs the alarms due first, then draws.
    function now() {
      if (!driven) PictrimFkiss.advance(engine, clock());
    }
    function after() {
      drawIfChanged();
      schedule();
    }
    const handlers = {
      press: (x, y) => {
        hear();
        now();
        const took = PictrimFkiss.press(engine, x, y);
        after();
        return took;
      },
      // A drag of an object of fix 0 only moves it: what it left and what
      // it covers are drawn again, not the whole playfield.
      move: (x, y) => {
        const h = engine.hand, only = h && doll.fix[h.object] == 0;
        const before = only ? box(h.object) : null;
        PictrimFkiss.move(engine, x, y);
        if (!only || !dirty) return drawIfChanged();
        const moved = box(h.object);
        draw([Math.min(before[0], moved[0]), Math.min(before[1], moved[1]),
          Math.max(before[2], moved[2]), Math.max(before[3], moved[3])]);
      },
      release: (x, y) => {
        now();
        PictrimFkiss.release(engine, x, y);
        after();
      },
      key: (n) => {
        hear();
        now();
        if (PictrimFkiss.show(engine, n)) after();
      },
      show: (n) => {
        now();
        if (PictrimFkiss.show(engine, n)) after();
      },
      reset: () => {
        silence();
        origin = performance.now();
        PictrimFkiss.restart(engine);
        dirty = true;
        after();
      },
    };
    const offered = set.sets.map((_, n) => PictrimDoll.offered(set, n));
    PictrimUi.create(canvas, offered, handlers);
    PictrimInput.attach(canvas, handlers);
    PictrimFkiss.start(engine);
    PictrimUi.shown(doll.set);
    draw();
    schedule();
    performance.mark("playfield-drawn");

    // The set's clock stopped and run to `ms` after opening.
    function drive(ms) {
      driven = true;
      schedule();
      PictrimFkiss.advance(engine, ms);
      drawIfChanged();
      return engine.now;
    }
    return { set, doll, engine, draw, drive };
  }

  return { start, running: typeof document == "object" ? start() : null };
})();
if (typeof module === "object") module.exports = PictrimPage;
