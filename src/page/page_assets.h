// SPDX-License-Identifier: MIT
// The page's own files as the build embeds them (embed.cmake writes their
// definitions): the HTML template (page.html, each "@NAME@" a mark that
// PageHtml fills in), the style (page.css) and the scripts, in the order
// the page loads them.
#pragma once

#include <cstddef>

struct PageScript {
  const char* name;  // the file's name under src/page
  const char* text;
};

extern const char PageTemplate[];
extern const char PageStyle[];
extern const PageScript PageScripts[];
extern const size_t PageScriptCount;
