// SPDX-License-Identifier: MIT
// ASCII letter case, folded as Windows 3.1 folds the names of files, profile
// sections and entries and window classes: only A..Z and a..z change; every
// other byte (a CP932 byte, a UTF-8 byte) is itself. The one spelling of that
// rule for the layer and the program.
#pragma once

#include <string_view>

inline char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when the two texts are the same but for the case of ASCII letters.
inline bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}
