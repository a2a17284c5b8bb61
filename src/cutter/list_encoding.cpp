// SPDX-License-Identifier: MIT
// A UTF-8 list's names that do not convert to CP932. The line is told as it
// was read; as the cel name list does, its first character that is not a
// blank says what it holds: nothing, a comment, a palette or picture name
// after the "%" or "<", or else a cel name (the whole line).
#include "cutter/list_encoding.h"

#include <string>

#include "cutter/report.h"
#include "platform/cutter_switches.h"
#include "platform/encoding.h"
#include "platform/kernel.h"

namespace {

int Telling = 0;
int Told = 0;

// The bytes as UTF-8 that can be shown: a byte that begins no whole
// character is shown as U+FFFD.
std::string Shown(const std::string& bytes) {
  std::string shown;
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = Utf8Length(static_cast<unsigned char>(bytes[i]));
    bool whole = length > 0 && i + length <= bytes.size();
    for (size_t k = 1; whole && k < length; ++k) whole = (bytes[i + k] & 0xC0) == 0x80;
    shown += whole ? bytes.substr(i, length) : std::string("\xEF\xBF\xBD");
    i += whole ? length : 1;
  }
  return shown;
}

void TellName(const std::string& line) {
  if (!Telling) return;
  size_t first = 0;
  while (first < line.size() && IsBlankChar(line[first])) ++first;
  if (first == line.size() || line[first] == '#') return;
  const bool marked = line[first] == '%' || line[first] == '<';
  PrintBox(Said(TEXT_NAME_INVALID, {Shown(marked ? line.substr(first + 1) : line)}));
  ++Told;
}

}  // namespace

// The names are told in either case: a list with a byte-order mark is read
// as UTF-8 whatever `on` says.
void ReadListsAsUtf8(int on) {
  SetTextStreamsUtf8(on, TellName);
}

void TellUnconvertedNames(int on) {
  Telling = on;
}

int TakeUnconvertedCount() {
  const int count = Told;
  Told = 0;
  return count;
}
