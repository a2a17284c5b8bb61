// SPDX-License-Identifier: MIT
// The playable page of a KiSS set: one HTML file that holds the set's cels
// and palettes and a small script that draws and plays them in one
// <canvas id="playfield">, with nothing loaded at view time.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "kiss/kiss_set.h"
#include "platform/types.h"

// Where each object of each set stands at start: the set's point, or 0,0
// for "*" or none, then moved in as viewers move it: an object whose cels
// (all its cels that were read, from the point to each cel's offsets plus
// its size) would cross the playfield's right or bottom edge is moved left
// or up to it, and a point left of or above the playfield is put at its
// edge. [set][object] as x, y, for sets 0 to 9: a set without a "$" line
// has every object at 0,0.
std::vector<std::vector<std::pair<int, int>>> StartingPoints(const KissSet& set);

// The page's HTML (UTF-8). `title` is shown as the page's title (UTF-8).
std::string PageHtml(const KissSet& set, const std::string& title);

// Writes `html` into a "w+b" stream (a temporary file renamed into place
// when written whole) and closes it; 0 for a stream of 0. 1 when written.
int WritePageStream(HSTREAM stream, const std::string& html);
