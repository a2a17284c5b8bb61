// SPDX-License-Identifier: MIT
// The set's data inside the page: one JSON value that the page's script
// (set_data.js) reads. Its fields are described once, in page_data.cpp.
#pragma once

#include <string>

#include "kiss/kiss_set.h"

// The number of objects the cel lines name (the largest object plus one).
int PageObjectCount(const KissConfiguration& configuration);

// The cel of the configuration's `line`th cel line as the page draws it, or
// nullptr when it is not drawn (not read, or of 32 bits).
const KissCel* PageCel(const KissSet& set, size_t line);

// The set's data as JSON, safe inside a <script> element (no "<" in it).
std::string PageData(const KissSet& set);

// The text as valid UTF-8: as it is when it is, else as CP932 (a set's
// name or FKiSS from a Japanese disk), else with each stray byte as U+FFFD.
std::string ValidUtf8(const std::string& text);

// Appends `text` (UTF-8) as a JSON string, with "<", ">", "&" and "@" as
// escapes so that nothing in it ends the element or is taken for markup.
void AppendJsonString(const std::string& text, std::string* out);
