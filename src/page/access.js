// SPDX-License-Identifier: MIT
// The playfield by keyboard, and for assistive technology. The canvas is
// focusable and named (page.html); while it has the focus, Tab and
// Shift+Tab go through the objects that can be picked up in the set shown
// (in object order, then on out of the canvas), outlined by a box over the
// canvas that never touches its pixels; the arrow keys move the chosen
// object a pixel (Shift: ten), as a drag does; Enter or Space presses it.
// What happens is said in the status line (a live region) by the page.
// choosable and box need no DOM: node's tests call them.
"use strict";
const PictrimAccess = (function () {
  // Each object with a cel shown in the set shown, in object order.
  function choosable(set, doll) {
    const objects = [];
    for (const c of set.cels)
      if (c.sets >> doll.set & 1 && objects.indexOf(c.object) < 0) objects.push(c.object);
    return objects.sort(function (a, b) { return a - b; });
  }

  // The object's shown cels at its place, within the playfield, as
  // [left, top, right, bottom]; null when none shows there.
  function box(set, doll, object) {
    const at = doll.at[doll.set][object];
    let b = null;
    for (const c of set.cels) {
      if (c.object != object || !(c.sets >> doll.set & 1)) continue;
      const l = at[0] + c.x, t = at[1] + c.y, r = l + c.width, d = t + c.height;
      b = b ? [Math.min(b[0], l), Math.min(b[1], t), Math.max(b[2], r), Math.max(b[3], d)] : [l, t, r, d];
    }
    if (!b) return null;
    b = [Math.max(b[0], 0), Math.max(b[1], 0), Math.min(b[2], set.width), Math.min(b[3], set.height)];
    return b[0] < b[2] && b[1] < b[3] ? b : null;
  }

  // `keys`: choose(object) when one is chosen (-1: none), press(object),
  // move(object, dx, dy).
  function attach(canvas, outline, set, doll, keys) {
    let chosen = -1;

    function show() {
      const b = chosen >= 0 && document.activeElement == canvas ? box(set, doll, chosen) : null;
      outline.hidden = !b;
      if (!b) return;
      outline.style.left = b[0] * 100 / set.width + "%";
      outline.style.top = b[1] * 100 / set.height + "%";
      outline.style.width = (b[2] - b[0]) * 100 / set.width + "%";
      outline.style.height = (b[3] - b[1]) * 100 / set.height + "%";
    }

    function choose(object) {
      chosen = object;
      show();
      keys.choose(object);
    }

    canvas.addEventListener("focus", function () {
      const objects = choosable(set, doll);
      if (canvas.matches(":focus-visible") && objects.length) choose(objects[0]);
    });
    canvas.addEventListener("blur", function () {
      chosen = -1;
      show();
    });
    canvas.addEventListener("keydown", function (ev) {
      const objects = choosable(set, doll), i = objects.indexOf(chosen);
      if (ev.key == "Tab") {
        const next = ev.shiftKey ? i - 1 : i + 1;
        if (next < 0 || next >= objects.length) {
          chosen = -1;
          show();
          return;  // the focus goes on out of the canvas
        }
        ev.preventDefault();
        choose(objects[next]);
        return;
      }
      if (i < 0) return;
      const step = ev.shiftKey ? 10 : 1;
      const moves = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step], ArrowDown: [0, step] };
      if (moves[ev.key]) {
        ev.preventDefault();
        keys.move(chosen, moves[ev.key][0], moves[ev.key][1]);
      } else if (ev.key == "Enter" || ev.key == " ") {
        ev.preventDefault();
        keys.press(chosen);
      } else if (ev.key == "Escape") {
        choose(-1);
      }
    });

    // After every drawing: the outline follows its object, and a set that
    // no longer shows it lets it go.
    return {
      drawn: function () {
        if (chosen >= 0 && choosable(set, doll).indexOf(chosen) < 0) chosen = -1;
        show();
      },
    };
  }

  return { choosable: choosable, box: box, attach: attach };
})();
if (typeof module === "object") module.exports = PictrimAccess;
