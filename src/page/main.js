// SPDX-License-Identifier: MIT
// The page put together: its words in the reader's language, then the set
// and the reader's data unpacked, the doll (with the pose this browser
// kept, if any) and its FKiSS engine, the canvas drawn after whatever
// changed it, the set's clock run in real time, its sounds and notify()
// texts, the reader's input (pointer, keys, the keyboard's choosing) and
// the bar; what happens is said in the status line, what of the FKiSS does
// not run in the note. Started when the page loads; node's tests load the
// file without starting it.
//
// The clock: the engine's time is ms since the page opened, less any time
// the page was hidden or held back. Alarms run in slices of at most 20 ms;
// when they fall more than a second behind, the clock is held back (and
// the note says so) so that a set that loops still answers a press.
// drive(ms) stops the real clock and runs the set's to that time, for
// tests and comparisons.
/* global PictrimSet, PictrimPlayfield, PictrimDoll, PictrimFkiss, PictrimInput, PictrimUi,
   PictrimWords, PictrimPacked, PictrimPose, PictrimAccess */
"use strict";
const PictrimPage = (() => {
  const Slice = 20, MostBehind = 1000;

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
    const image = g.createImageData(set.width, set.height);
    const out = new Uint32Array(image.data.buffer), out8 = new Uint8Array(image.data.buffer);
    const doll = PictrimDoll.create(set);
    const kept = storage();
    const tables = [];
    let access = null, dirty = true;

    function say(name, values) {
      status.textContent = words.say(name, values);
    }
    function objectName(object) {
      return (reader.names[object] || "") + " (#" + object + ")";
    }
    function keep() {
      if (kept) PictrimPose.keep(kept, reader.key, doll);
    }

    // The playfield drawn whole, or only `clip` of it.
    function draw(clip) {
      const group = doll.groups[doll.set] || 0;
      if (!tables[group]) tables[group] = PictrimSet.tables(set, group);
      PictrimPlayfield.draw(set, doll, tables[group], out, out8, clip);
      if (clip) g.putImageData(image, 0, 0, clip[0], clip[1], clip[2] - clip[0], clip[3] - clip[1]);
      else g.putImageData(image, 0, 0);
      dirty = false;
      if (access) access.drawn();
    }
    function drawIfChanged() {
      if (dirty) draw();
    }

    // Where an object's cels may lie in the set shown.
    function box(object) {
      const p = doll.at[doll.set][object], e = PictrimDoll.extent(set, object);
      return [p[0], p[1], p[0] + e[0], p[1] + e[1]];
    }

    // Sounds: played through Web Audio once the reader has pressed or
    // typed, as browsers allow; each file decoded at its first play.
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
      // A copy: decoding takes its buffer, which for a packed page is all
      // the page's bytes.
      const bytes = typeof stored == "string" ? PictrimSet.bytes(stored) : stored.slice();
      if (!decoded[i]) decoded[i] = audio.decodeAudioData(bytes.buffer);
      decoded[i].then((buffer) => {
        const source = audio.createBufferSource();
        source.buffer = buffer;
        source.connect(audio.destination);
        source.onended = () => playing.delete(source);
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
      if (told.has(kind + line)) return;
      told.add(kind + line);
      if (kind == "actions") PictrimUi.note(words.say("fkissCutActions", [line, "10,000"]));
      else if (kind == "depth") PictrimUi.note(words.say("fkissCutDepth", [line, PictrimFkiss.MostDepth]));
      else PictrimUi.note(words.say("fkissCutBehind"));
    }
    for (const n of packed.set.notes || []) {
      let why = words.say(n.why, [PictrimFkiss.ShortestTimer, PictrimFkiss.ShortestTimer]);
      if (n.event) why = words.say("fkissWithActions", [why]);
      PictrimUi.note(words.say("fkissLine", [n.line, n.command, why]));
    }

    const engine = PictrimFkiss.create(set, doll, {
      changed: () => { dirty = true; },
      shown: PictrimUi.shown,
      sound: sound,
      silence: silence,
      notify: PictrimUi.notify,
      debug: (text) => console.log(text),
      cutOff: cutOff,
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
    function pressed(took) {
      const h = engine.hand;
      if (!took || !h) return took;
      const fix = doll.fix[h.object];
      if (fix > 0) say("fixed", [objectName(h.object), fix]);
      else say("picked", [objectName(h.object)]);
      return took;
    }
    function released(h) {
      if (!h || doll.fix[h.object] != 0) return;
      const q = doll.at[doll.set][h.object];
      say("put", [objectName(h.object), q[0], q[1]]);
      keep();
    }
    function showOffered(n) {
      hear();
      now();
      if (!PictrimFkiss.show(engine, n)) return;
      after();
      keep();
    }

    const handlers = {
      press: (x, y) => {
        hear();
        now();
        const took = pressed(PictrimFkiss.press(engine, x, y));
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
        const h = engine.hand;
        now();
        PictrimFkiss.release(engine, x, y);
        released(h);
        after();
      },
      key: showOffered,
      show: showOffered,
      reset: () => {
        silence();
        origin = performance.now();
        PictrimFkiss.restart(engine);
        if (kept) PictrimPose.clear(kept, reader.key);
        say("cleared");
        dirty = true;
        after();
      },
      save: () => {
        PictrimPose.download(document, reader.title, PictrimPose.configuration(reader, set, doll));
      },
    };
    const offered = set.sets.map((_, n) => PictrimDoll.offered(set, n));
    PictrimUi.create(canvas, offered, handlers, words);
    PictrimInput.attach(canvas, handlers);
    // The keyboard presses the object's topmost cel at its place, and for
    // an arrow moves it by dx, dy as a drag would.
    function pressObject(object, dx, dy) {
      hear();
      now();
      if (!pressed(PictrimFkiss.pressObject(engine, object))) return after();
      const h = engine.hand;
      if (dx || dy) PictrimFkiss.move(engine, h.x + dx, h.y + dy);
      PictrimFkiss.release(engine, h.x + dx, h.y + dy);
      if (dx || dy) released(h);
      after();
    }
    access = PictrimAccess.attach(canvas, document.getElementById("chosen"), set, doll, {
      choose: (object) => {
        if (object < 0) return;
        const q = doll.at[doll.set][object];
        say("chosen", [objectName(object), q[0], q[1]]);
      },
      press: (object) => pressObject(object, 0, 0),
      move: (object, dx, dy) => pressObject(object, dx, dy),
    });
    canvas.setAttribute("aria-description", words.say("hint"));

    PictrimFkiss.start(engine);
    // The pose this browser kept, in the set it was kept in.
    const opened = doll.set;
    const restored = kept && PictrimPose.restore(kept, reader.key, set, doll, (n) => offered[n]);
    if (restored && doll.set != opened) {
      const n = doll.set;
      doll.set = opened;
      PictrimFkiss.show(engine, n);
    }
    PictrimUi.shown(doll.set);
    draw();
    schedule();
    if (restored) say("kept");
    performance.mark("playfield-drawn");

    // The set's clock stopped and run to `ms` after opening.
    function drive(ms) {
      driven = true;
      schedule();
      PictrimFkiss.advance(engine, ms);
      drawIfChanged();
      return engine.now;
    }
    return { set: set, doll: doll, engine: engine, draw: draw, drive: drive, reader: reader };
  }

  // The words at once, before the first paint; the set once unpacked.
  function load() {
    const all = JSON.parse(document.getElementById("words").textContent);
    const words = PictrimWords.create(all, navigator.languages && navigator.languages.length
      ? navigator.languages : [navigator.language]);
    PictrimWords.apply(document, words);
    return PictrimPacked.unpack(document.getElementById("set").textContent.trim())
      .then((packed) => start(words, packed));
  }

  return { start: start, running: typeof document == "object" ? load() : null };
})();
if (typeof module === "object") module.exports = PictrimPage;
