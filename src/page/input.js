// SPDX-License-Identifier: MIT
// The reader's hands on the playfield: a pointer (mouse, pen or touch)
// pressed, moved and released on the canvas, in the canvas's own pixels
// whatever its zoom, and the keys 0-9 that switch sets. Each calls the
// page's handlers (PictrimPage); the engine and the drawing know no events.
"use strict";
const PictrimInput = (() => {
  function attach(canvas, handlers) {
    function point(ev) {
      const r = canvas.getBoundingClientRect();
      return [Math.floor((ev.clientX - r.left) * canvas.width / r.width),
        Math.floor((ev.clientY - r.top) * canvas.height / r.height)];
    }
    let held = false;
    canvas.addEventListener("pointerdown", (ev) => {
      const p = point(ev);
      if (!handlers.press(p[0], p[1])) return;
      ev.preventDefault();
      held = true;
      canvas.setPointerCapture(ev.pointerId);
    });
    canvas.addEventListener("pointermove", (ev) => {
      if (!held) return;
      const p = point(ev);
      handlers.move(p[0], p[1]);
    });
    function end(ev) {
      if (!held) return;
      held = false;
      const p = point(ev);
      handlers.release(p[0], p[1]);
    }
    canvas.addEventListener("pointerup", end);
    canvas.addEventListener("pointercancel", end);
    document.addEventListener("keydown", (ev) => {
      if (ev.key >= "0" && ev.key <= "9" && ev.key.length == 1) handlers.key(+ev.key);
    });
  }

  return { attach };
})();
if (typeof module === "object") module.exports = PictrimInput;
