// SPDX-License-Identifier: MIT
// ASCII letter case, folded as Windows 3.1 folds the names of files, profile
// sections and entries and window classes: only A..Z and a..z change; every
// other byte (a CP932 byte, a UTF-8 byte) is itself. The one spelling of that
// rule for the layer and the program.
#pragma once

#include <string>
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

// True when `text` ends with `end` but for the case of ASCII letters.
inline bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         EqualIgnoringAsciiCase(text.substr(text.size() - end.size()), end);
}

// The text with its ASCII letters in upper case: one key for the spellings
// that differ only in letter case.
inline std::string AsciiUpperText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}
