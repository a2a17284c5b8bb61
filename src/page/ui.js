// SPDX-License-Identifier: MIT
// The bar above the playfield: a button for each set offered (the one shown
// in bold), the reset, and the zoom (1x, 2x, or the playfield fitted to the
// window) by CSS, which keeps the canvas's pixels as they are.
"use strict";
const PictrimUi = (() => {
  function create(canvas, offered, handlers) {
    const bar = document.getElementById("sets");
    for (let n = 0; n < offered.length; n++) {
      if (!offered[n]) continue;
      const b = document.createElement("button");
      b.textContent = n;
      b.onclick = () => { handlers.show(n); };
      bar.appendChild(b);
    }
    document.getElementById("reset").onclick = handlers.reset;
    let zoom = 1;
    function fit() {
      let s = zoom;
      if (!s) {
        const top = canvas.getBoundingClientRect().top + window.scrollY;
        s = Math.max(0.1, Math.min(window.innerWidth / canvas.width, (window.innerHeight - top) / canvas.height));
      }
      canvas.style.width = canvas.width * s + "px";
      canvas.style.height = canvas.height * s + "px";
    }
    document.querySelectorAll("[data-zoom]").forEach((b) => {
      b.onclick = () => { zoom = +b.dataset.zoom; fit(); };
    });
    window.addEventListener("resize", fit);
  }

  // The set shown, marked in the bar.
  function shown(n) {
    document.querySelectorAll("#sets button").forEach((b) => {
      b.className = b.textContent == n ? "on" : "";
    });
  }

  // A set's notify(): its text shown above the playfield, in place of the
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

  return { create, shown, notify, note };
})();
if (typeof module === "object") module.exports = PictrimUi;
