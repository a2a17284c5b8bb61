// SPDX-License-Identifier: MIT
// What the page carries for its reader beyond the drawing of the set: the
// words of both languages, so that the reader's browser chooses; each
// object's name, for what the status line says; the configuration's own
// bytes and where each set's places lie in them, so that Save writes the
// pose back changing nothing else; and the key the pose is kept under in
// the browser, of the set's own. Read by words.js, access.js and pose.js.
#pragma once

#include <string>

#include "kiss/kiss_set.h"

// Both languages' words of the page as JSON ({"ja": {...}, "en": {...}}),
// safe inside a <script> element.
std::string PageWords();

// The reader's data as JSON: title, key ("pictrim-pose:" + title + ":" +
// `digest`), names (each object's first cel file, UTF-8), configuration
// ([offset, length] of its bytes, appended to `blob`), lineEnd (its first
// line end, "\r\n" without one), places (each "$" line that counts, in
// order: points, each as its distance from the end of the point before
// (or of the tail of the set before) and its length, then tail, where
// points after its last go, from the end of its last point).
std::string ReaderData(const KissSet& set, const std::string& title, const std::string& digest,
                       std::string* blob);
