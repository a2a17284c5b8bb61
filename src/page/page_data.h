// SPDX-License-Identifier: MIT
// The set's data inside the page: one JSON value that the page's script
// (set_data.js) reads. Its fields are described once, in page_data.cpp.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kiss/kiss_set.h"

// The number of objects the cel lines name (the largest object plus one).
int PageObjectCount(const KissConfiguration& configuration);

// The cel of the configuration's `line`th cel line as the page draws it, or
// nullptr when it was not read.
const KissCel* PageCel(const KissSet& set, size_t line);

// Where each object of each set stands at start: the set's point, or 0,0
// for "*" or none, then moved in as viewers move it: an object whose cels
// (all its cels that were read, from the point to each cel's offsets plus
// its size) would cross the playfield's right or bottom edge is moved left
// or up to it, and a point left of or above the playfield is put at its
// edge. [set][object] as x, y, for sets 0 to 9: a set without a "$" line
// has every object at 0,0.
std::vector<std::vector<std::pair<int, int>>> StartingPoints(const KissSet& set);

// The set's data as JSON, safe inside a <script> element (no "<" in it).
// With `blob`, each image's pixels and each sound's bytes are appended to it
// and given as their [offset, length] there, not in base64.
std::string PageData(const KissSet& set, std::string* blob = nullptr);

// The text as valid UTF-8: as it is when it is, else as CP932 (a set's
// name or FKiSS from a Japanese disk), else with each stray byte as U+FFFD.
std::string ValidUtf8(const std::string& text);

// Appends `text` (UTF-8) as a JSON string, with "<", ">", "&" and "@" as
// escapes so that nothing in it ends the element or is taken for markup.
void AppendJsonString(const std::string& text, std::string* out);
