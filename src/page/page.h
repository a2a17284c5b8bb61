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

// The page's HTML (UTF-8). `title` is shown as the page's title (UTF-8).
std::string PageHtml(const KissSet& set, const std::string& title);

// Writes `html` into a "w+b" stream (a temporary file renamed into place
// when written whole) and closes it; 0 for a stream of 0. 1 when written.
int WritePageStream(HSTREAM stream, const std::string& html);
