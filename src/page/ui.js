// SPDX-License-Identifier: MIT
// The bar above the playfield: a button for each set offered (the one shown
// in bold), the reset, and the zoom (1x, 2x, or the playfield fitted to the
// window) by CSS, which keeps the canvas's pixels as they are.
"use strict";
const PictrimUi = (function () {
  function create(canvas, offered, handlers) {
    const bar = document.getElementById("sets");
    for (let n = 0; n < offered.length; n++) {
      if (!offered[n]) continue;
      const b = document.createElement("button");
      b.textContent = n;
      b.onclick = function () { handlers.show(n); };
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
    document.querySelectorAll("[data-zoom]").forEach(function (b) {
      b.onclick = function () { zoom = +b.dataset.zoom; fit(); };
    });
    window.addEventListener("resize", fit);
  }

  // The set shown, marked in the bar.
  function shown(n) {
    document.querySelectorAll("#sets button").forEach(function (b) {
      b.className = b.textContent == n ? "on" : "";
    });
  }

  return { create: create, shown: shown };
})();
if (typeof module === "object") module.exports = PictrimUi;
