// SPDX-License-Identifier: MIT
// The bar above the playfield: a button for each set offered (the one shown
// in bold and pressed), the reset, the save, and the zoom (1x, 2x, or the
// playfield fitted to the visual viewport, where a phone shows the page)
// by CSS, which keeps the canvas's pixels as they are. A playfield that
// does not fit the screen starts fitted. Below the playfield, the note of
// what of the set's FKiSS does not run, and a set's notify() texts.
"use strict";
const PictrimUi = (function () {
  function create(canvas, offered, handlers, words) {
    const bar = document.getElementById("sets");
    for (let n = 0; n < offered.length; n++) {
      if (!offered[n]) continue;
      const b = document.createElement("button");
      b.textContent = n;
      b.dataset.set = n;
      b.setAttribute("aria-label", words.say("set", [n]));
      b.setAttribute("aria-pressed", "false");
      b.onclick = function () { handlers.show(n); };
      bar.appendChild(b);
    }
    document.getElementById("reset").onclick = handlers.reset;
    document.getElementById("save").onclick = handlers.save;
    const view = window.visualViewport || { width: window.innerWidth, height: window.innerHeight };
    // The screen's room for the canvas at the page's own scale, whatever
    // the reader's pinch has zoomed.
    function room() {
      const top = canvas.getBoundingClientRect().top + window.scrollY, scale = view.scale || 1;
      return [view.width * scale / canvas.width, (view.height * scale - top) / canvas.height];
    }
    let zoom = Math.min.apply(null, room()) < 1 ? 0 : 1;
    function fit() {
      const s = zoom || Math.max(0.1, Math.min.apply(null, room()));
      canvas.style.width = canvas.width * s + "px";
      canvas.style.height = canvas.height * s + "px";
    }
    document.querySelectorAll("[data-zoom]").forEach(function (b) {
      b.onclick = function () { zoom = +b.dataset.zoom; fit(); };
    });
    (window.visualViewport || window).addEventListener("resize", function () {
      if (!zoom) fit();
    });
    fit();
  }

  // The set shown, marked in the bar.
  function shown(n) {
    document.querySelectorAll("#sets button").forEach(function (b) {
      const on = b.dataset.set == n;
      b.className = on ? "on" : "";
      b.setAttribute("aria-pressed", on ? "true" : "false");
    });
  }

  // A set's notify(): its text shown at the window's foot, in place of the
  // one before; never a dialog.
  function notify(text) {
    const box = document.getElementById("notify");
    box.textContent = text;
    box.hidden = false;
  }

  // A line added to the note of what does not run.
  function note(text) {
    const item = document.createElement("li");
    item.textContent = text;
    document.getElementById("notes").appendChild(item);
    document.getElementById("note").hidden = false;
  }

  return { create: create, shown: shown, notify: notify, note: note };
})();
if (typeof module === "object") module.exports = PictrimUi;
