// SPDX-License-Identifier: MIT
// The FKiSS engine: what the reader's hands and the set's timers do to the
// doll, the set's events run with their actions as pictrim-page read them
// (set.fkiss, described beside page_data.cpp), in gnomekiss's order with
// its default preferences:
//
//   press   press(), then unless the fix value holds the object for good:
//           fixcatch() when it is fixed, catch(), and when it is fixed the
//           value counted down, unfix() when that makes it 0 (the object
//           then moves with this very drag);
//   move    an object of fix 0 follows the pointer; a fixed one fires
//           fixdrop() and drop() at the first move;
//   release the object moved from where it was pressed to where it is let
//           go (its collisions tested), then drop() (fix 0) or fixdrop()
//           and drop() (fixed, not yet told), then release().
//
// Each of those is the object's event, then its cel's. Timers run on the
// engine's own clock in ms (advance), so that a test or a comparison can
// drive it to a time; an alarm fires when the clock has passed its time.
// Bounds: 10,000 actions for one event with all it sets off, events set
// off 16 deep, timers at least 10 ms; each cut-off is told (hooks.cutOff).
// No DOM: the page gives hooks for what it shows and plays.
/* global PictrimDoll, PictrimPlayfield */
"use strict";
const PictrimFkiss = (() => {
  const Doll = typeof PictrimDoll == "object" ? PictrimDoll : require("./doll.js");
  const Field = typeof PictrimPlayfield == "object" ? PictrimPlayfield : require("./playfield.js");
  const MostActions = 10000, MostDepth = 16, ShortestTimer = 10;
  const none = [];

  // hooks: changed(), shown(set), sound(index), silence(), notify(text),
  // debug(text), cutOff(kind, line); any may be left out.
  function create(set, doll, hooks) {
    const fk = set.fkiss || {};
    const e = {
      set, doll, fk, hooks: hooks || {}, now: 0, timers: [],
      together: [], impactsIn: [], depth: 0, left: MostActions, told: false, hand: null,
      checked: Object.keys(fk.checks || {}).map(Number).sort((a, b) => a - b),
    };
    return e;
  }

  function hook(e, name, value) {
    if (e.hooks[name]) e.hooks[name](value);
  }

  function cutOff(e, kind, line) {
    if (e.hooks.cutOff) e.hooks.cutOff(kind, line);
  }

  // One event's actions; `top`-level events count their actions afresh.
  function run(e, chain) {
    if (!chain || !chain.length) return;
    if (e.depth >= MostDepth) {
      cutOff(e, "depth", chain[0].line);
      return;
    }
    if (e.depth == 0) {
      e.left = MostActions;
      e.told = false;
    }
    e.depth++;
    for (const a of chain) {
      if (e.left <= 0) {
        if (!e.told) cutOff(e, "actions", a.line);
        e.told = true;
        break;
      }
      e.left--;
      act(e, a);
    }
    e.depth--;
  }

  function objectEvents(e, object) {
    return (e.fk.objects && e.fk.objects[object]) || {};
  }

  function celEvents(e, cel) {
    const k = e.set.cels[cel].events;
    return k >= 0 ? e.fk.cels[k] : {};
  }

  // The object's event, then its cel's.
  function hand(e, name, cel) {
    run(e, objectEvents(e, e.set.cels[cel].object)[name]);
    run(e, celEvents(e, cel)[name]);
  }

  function changed(e) {
    hook(e, "changed");
  }

  function randomValue(from, to) {
    if (to < from) [from, to] = [to, from];
    return from + Math.floor(Math.random() * (to - from + 1));
  }

  function celsOf(e, a) {
    return a.cel !== undefined ? (a.cel >= 0 ? [a.cel] : none) : e.set.objects[a.object] || none;
  }

  // Tests the object's pairs and impacts where it stands; `quiet` keeps
  // in, out, collide and apart from firing (stillin and stillout always do).
  function test(e, object, quiet) {
    const checks = e.fk.checks && e.fk.checks[object];
    if (!checks) return;
    for (const [c, p] of checks.pairs) {
      const collision = e.fk.collisions[c], pair = collision.pairs[p];
      const meet = Field.celsMeet(e.set, e.doll, pair[0], pair[1]);
      if (meet == !!e.together[c]) continue;
      e.together[c] = meet;
      if (!quiet) run(e, meet ? collision.collide : collision.apart);
    }
    for (const i of checks.impacts) {
      const impact = e.fk.impacts[i];
      const meet = Field.objectsMeet(e.set, e.doll, impact.objects[0], impact.objects[1]);
      run(e, meet ? impact.stillin : impact.stillout);
      if (meet == !!e.impactsIn[i]) continue;
      e.impactsIn[i] = meet;
      if (!quiet) run(e, meet ? impact.in : impact.out);
    }
  }

  // An object moved by FKiSS or let go: tested where it was, put, tested.
  function moveObject(e, object, x, y) {
    test(e, object, true);
    if (Doll.place(e.set, e.doll, object, x, y)) changed(e);
    test(e, object, false);
  }

  function switchSet(e, n) {
    if (n < 0 || n >= e.doll.at.length || n == e.doll.set) return;
    e.doll.set = n;
    hook(e, "shown", n);
    for (const object of e.checked) test(e, object, true);
    run(e, e.fk.sets && e.fk.sets[n]);
    changed(e);
  }

  function switchGroup(e, group) {
    const groups = e.doll.groups;
    if (group < 0 || group >= 10 || groups[e.doll.set] == group) return;
    groups[e.doll.set] = group;
    run(e, e.fk.cols && e.fk.cols[group]);
    changed(e);
  }

  // Sets alarm n to fire `delay` ms from now, in place of its timer; 0
  // cancels it. A timer set later fires first among those of one time.
  function setTimer(e, n, delay) {
    const chain = e.fk.alarms && e.fk.alarms[n];
    if (!chain || !chain.length) return;
    e.timers = e.timers.filter((t) => t.alarm != n);
    if (delay == 0) return;
    const due = e.now + Math.max(delay, ShortestTimer);
    let at = 0;
    while (at < e.timers.length && e.timers[at].due < due) at++;
    e.timers.splice(at, 0, { alarm: n, due });
  }

  function act(e, a) {
    const d = e.doll, at = d.at[d.set];
    switch (a.do) {
      case "map":
      case "unmap":
      case "altmap":
        for (const i of celsOf(e, a)) d.mapped[i] = a.do == "map" ? 1 : a.do == "unmap" ? 0 : d.mapped[i] ^ 1;
        changed(e);
        break;
      case "transparent":
        for (const i of celsOf(e, a)) d.alpha[i] = Math.min(Math.max(d.alpha[i] - a.by, 0), 255);
        changed(e);
        break;
      case "move":
        moveObject(e, a.object, at[a.object][0] + a.x, at[a.object][1] + a.y);
        break;
      case "movebyx":
        moveObject(e, a.object, at[a.from][0] + a.by, at[a.object][1]);
        break;
      case "movebyy":
        moveObject(e, a.object, at[a.object][0], at[a.from][1] + a.by);
        break;
      case "moveto":
        moveObject(e, a.object, a.x, a.y);
        break;
      case "moverandx":
        moveObject(e, a.object, at[a.object][0] + randomValue(a.low, a.high), at[a.object][1]);
        break;
      case "moverandy":
        moveObject(e, a.object, at[a.object][0], at[a.object][1] + randomValue(a.low, a.high));
        break;
      case "movetorand":
        moveObject(e, a.object, Math.floor(Math.random() * e.set.width),
          Math.floor(Math.random() * e.set.height));
        break;
      case "changeset":
        switchSet(e, a.set);
        break;
      case "changecol":
        switchGroup(e, a.group);
        break;
      case "timer":
        setTimer(e, a.alarm, a.delay);
        break;
      case "randomtimer":
        setTimer(e, a.alarm, a.delay + (a.range > 0 ? Math.floor(Math.random() * a.range) : 0));
        break;
      case "iffixed":
      case "ifnotfixed":
        if ((d.fix[a.object] > 0) == (a.do == "iffixed")) setTimer(e, a.alarm, a.delay);
        break;
      case "ifmapped":
      case "ifnotmapped":
        if (a.cel >= 0 && !!d.mapped[a.cel] == (a.do == "ifmapped")) setTimer(e, a.alarm, a.delay);
        break;
      case "ifmoved":
      case "ifnotmoved": {
        const home = e.set.sets[d.set].at[a.object], here = at[a.object];
        const moved = home[0] != here[0] || home[1] != here[1];
        if (moved == (a.do == "ifmoved")) setTimer(e, a.alarm, a.delay);
        break;
      }
      case "setfix":
        d.fix[a.object] = a.fix;
        if (a.fix == 0) run(e, objectEvents(e, a.object).unfix);
        break;
      case "sound":
        if (a.sound >= 0) hook(e, "sound", a.sound);
        else hook(e, "silence");
        break;
      case "notify":
        hook(e, "notify", a.text);
        break;
      case "debug":
        hook(e, "debug", a.text);
        break;
    }
  }

  // Opening the set: initialize(), begin() and version() in the first set
  // offered, then that set shown (its pairs tested quietly) and its set().
  function start(e) {
    const first = Doll.firstOffered(e.set);
    e.now = 0;
    e.timers = [];
    e.together = [];
    e.impactsIn = [];
    e.hand = null;
    e.doll.set = first;
    run(e, e.fk.initialize);
    run(e, e.fk.begin);
    run(e, e.fk.version);
    e.doll.set = -1;
    switchSet(e, first);
  }

  // The set as opened again, its timers cleared.
  function restart(e) {
    Doll.reset(e.set, e.doll);
    start(e);
  }

  // The reader asks for set n: a set in which no cel is shown is not offered.
  function show(e, n) {
    if (!Doll.offered(e.set, n)) return 0;
    e.hand = null;
    switchSet(e, n);
    return 1;
  }

  // A press at x,y; true when it took a cel.
  function press(e, x, y) {
    const cel = Field.hit(e.set, e.doll, x, y);
    return cel >= 0 && pressCel(e, cel, x, y);
  }

  // A press on the object's topmost cel shown, at that cel's corner, as
  // the keyboard presses; false when none is shown.
  function pressObject(e, object) {
    for (const cel of e.set.objects[object] || none) {
      if (!(e.set.cels[cel].sets >> e.doll.set & 1) || !e.doll.mapped[cel]) continue;
      const p = e.doll.at[e.doll.set][object], c = e.set.cels[cel];
      return pressCel(e, cel, p[0] + c.x, p[1] + c.y);
    }
    return false;
  }

  function pressCel(e, cel, x, y) {
    const d = e.doll, object = e.set.cels[cel].object, p = d.at[d.set][object];
    e.hand = { cel: cel, object: object, x: x, y: y, ox: p[0], oy: p[1], dragged: false };
    hand(e, "press", cel);
    if (d.fix[object] >= Doll.MostFix) return true;
    if (d.fix[object]) hand(e, "fixcatch", cel);
    hand(e, "catch", cel);
    if (d.fix[object] > 0 && --d.fix[object] == 0) hand(e, "unfix", cel);
    return true;
  }

  function move(e, x, y) {
    const h = e.hand;
    if (!h) return;
    const fix = e.doll.fix[h.object];
    if (fix >= Doll.MostFix) return;
    if (fix == 0) {
      if (Doll.place(e.set, e.doll, h.object, h.ox + x - h.x, h.oy + y - h.y)) changed(e);
    } else if (!h.dragged) {
      h.dragged = true;
      hand(e, "fixdrop", h.cel);
      hand(e, "drop", h.cel);
    }
  }

  function release(e, x, y) {
    const h = e.hand;
    if (!h) return;
    const d = e.doll;
    if (d.fix[h.object] == 0) {
      Doll.place(e.set, d, h.object, h.ox, h.oy);
      moveObject(e, h.object, h.ox + x - h.x, h.oy + y - h.y);
      changed(e);
    }
    const fix = d.fix[h.object];
    if (fix == 0) {
      hand(e, "drop", h.cel);
    } else if (fix < Doll.MostFix && !h.dragged) {
      hand(e, "fixdrop", h.cel);
      hand(e, "drop", h.cel);
    }
    hand(e, "release", h.cel);
    e.hand = null;
  }

  // Runs the clock on to `to` ms, each alarm due before it fired at its own
  // time. With `deadline` (a performance.now() time) it stops there and
  // gives true when alarms due remain.
  function advance(e, to, deadline) {
    while (e.timers.length && e.timers[0].due < to) {
      if (deadline !== undefined && performance.now() > deadline) return true;
      const t = e.timers.shift();
      e.now = t.due;
      run(e, e.fk.alarms[t.alarm]);
    }
    e.now = Math.max(e.now, to);
    return false;
  }

  // When the next alarm is due, Infinity for none.
  function nextDue(e) {
    return e.timers.length ? e.timers[0].due : Infinity;
  }

  return {
    create, start, restart, show, press, pressObject, move,
    release, advance, nextDue, MostActions,
    MostDepth, ShortestTimer,
  };
})();
if (typeof module === "object") module.exports = PictrimFkiss;
