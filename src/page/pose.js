// SPDX-License-Identifier: MIT
// The reader's pose: where every object of every set stands, the set
// shown and each fix value. It is kept in the browser's storage under the
// set's own key (every file:// page shares one origin), so that a reload
// shows it; and Save writes it back into the configuration's own bytes,
// changing only the points of the "$" lines that moved (reader_data.cpp
// says where each lies), so that a viewer opens the doll as dressed.
// No DOM but for the download: node's tests call the rest.
"use strict";
const PictrimPose = (function () {
  function keep(storage, key, doll) {
    try {
      storage.setItem(key, JSON.stringify({ set: doll.set, at: doll.at, fix: doll.fix }));
    } catch (e) {
      // No storage (a private window, a full one): the pose lasts the visit.
    }
  }

  function clear(storage, key) {
    try {
      storage.removeItem(key);
    } catch (e) {
      // Nothing was kept.
    }
  }

  function whole(value) {
    return Number.isInteger(value) && value >= -1e8 && value <= 1e8;
  }

  // The kept pose put on the doll when it fits the set (as many sets and
  // objects, whole numbers, a set offered): true when it was.
  function restore(storage, key, set, doll, offered) {
    let kept = null;
    try {
      kept = JSON.parse(storage.getItem(key));
    } catch (e) {
      return false;
    }
    if (!kept || !Array.isArray(kept.at) || kept.at.length != doll.at.length) return false;
    for (let s = 0; s < doll.at.length; s++) {
      const at = kept.at[s];
      if (!Array.isArray(at) || at.length != doll.at[s].length) return false;
      for (const p of at) if (!Array.isArray(p) || p.length != 2 || !whole(p[0]) || !whole(p[1])) return false;
    }
    if (!Array.isArray(kept.fix) || kept.fix.length != doll.fix.length || !kept.fix.every(whole)) return false;
    if (!whole(kept.set) || kept.set < 0 || kept.set >= doll.at.length || !offered(kept.set)) return false;
    doll.at = kept.at;
    doll.fix = kept.fix;
    doll.set = kept.set;
    doll.drag = null;
    return true;
  }

  function ascii(text) {
    const out = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) out[i] = text.charCodeAt(i);
    return out;
  }

  // The configuration's bytes with every set's places as the doll has them:
  // a point that moved is written "X,Y" in its own place; points past a
  // line's last go after it ("*" for those that did not move); a set
  // without a "$" line that moved gets one at the end, after "$0" lines
  // for the sets before it that have none.
  function configuration(reader, set, doll) {
    const bytes = reader.configuration, edits = [];
    let added = "", lastLine = -1;
    for (let s = 0; s < doll.at.length; s++) {
      const moved = doll.at[s].map(function (p, o) {
        const q = set.sets[s].at[o];
        return p[0] != q[0] || p[1] != q[1];
      });
      const last = moved.lastIndexOf(true);
      if (last < 0) continue;
      const token = function (o) { return moved[o] ? doll.at[s][o][0] + "," + doll.at[s][o][1] : "*"; };
      if (s < reader.places.length) {
        const points = reader.places[s].points;
        for (let o = 0; o < points.length && o <= last; o++)
          if (moved[o]) edits.push([points[o][0], points[o][1], token(o)]);
        let after = "";
        for (let o = points.length; o <= last; o++) after += " " + token(o);
        if (after) edits.push([reader.places[s].tail, reader.places[s].tail, after]);
        continue;
      }
      for (let n = Math.max(reader.places.length, lastLine + 1); n < s; n++) added += "$0" + reader.lineEnd;
      let line = "$0";
      for (let o = 0; o <= last; o++) line += " " + token(o);
      added += line + reader.lineEnd;
      lastLine = s;
    }
    if (added) {
      const end = bytes.length ? bytes[bytes.length - 1] : 10;
      edits.push([bytes.length, bytes.length, (end == 10 || end == 13 ? "" : reader.lineEnd) + added]);
    }
    edits.sort(function (a, b) { return a[0] - b[0]; });
    const parts = [];
    let at = 0, size = 0;
    for (const [from, to, text] of edits) {
      parts.push(bytes.subarray(at, from), ascii(text));
      at = to;
    }
    parts.push(bytes.subarray(at));
    for (const p of parts) size += p.length;
    const out = new Uint8Array(size);
    let o = 0;
    for (const p of parts) {
      out.set(p, o);
      o += p.length;
    }
    return out;
  }

  // Offers `bytes` for download under `name`.
  function download(doc, name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const link = doc.createElement("a");
    link.href = url;
    link.download = name;
    doc.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  return { keep: keep, clear: clear, restore: restore, configuration: configuration, download: download };
})();
if (typeof module === "object") module.exports = PictrimPose;
