// SPDX-License-Identifier: MIT
// The page's words in the reader's language. Both languages are in the
// page (the "words" element, reader_data.cpp); the browser's preferred
// language chooses: Japanese where it begins with "ja", English otherwise.
// Every element marked data-word takes its word, and the page its lang.
// choose and create need no DOM: node's tests call them.
"use strict";
const PictrimWords = (function () {
  function choose(languages) {
    const first = languages && languages.length ? String(languages[0]) : "";
    return /^ja(-|$)/i.test(first) ? "ja" : "en";
  }

  // The words of the language chosen: say(name, values) fills each "%s".
  function create(all, languages) {
    const code = choose(languages), words = all[code] || {};
    function say(name, values) {
      let i = 0;
      return String(words[name] || "").replace(/%s/g, function () {
        return values && i < values.length ? String(values[i++]) : "";
      });
    }
    return { code: code, say: say };
  }

  // The page in those words.
  function apply(doc, words) {
    doc.documentElement.lang = words.code;
    doc.querySelectorAll("[data-word]").forEach(function (element) {
      element.textContent = words.say(element.dataset.word);
    });
  }

  return { choose: choose, create: create, apply: apply };
})();
if (typeof module === "object") module.exports = PictrimWords;
