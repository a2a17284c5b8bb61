// SPDX-License-Identifier: MIT
// pictrim-cut's texts, with the values filled in.
#include "cutter/said.h"

std::string Said(TextId id, std::initializer_list<std::string> values) {
  std::string text = TextUtf8(id);
  size_t at = 0;
  for (const std::string& value : values) {
    at = text.find("%s", at);
    if (at == std::string::npos) break;
    text.replace(at, 2, value);
    at += value.size();
  }
  return text;
}
