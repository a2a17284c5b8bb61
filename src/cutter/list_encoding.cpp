// SPDX-License-Identifier: MIT
// A UTF-8 list's names that do not convert to CP932. The line is told as it
// was read; as the cel name list does, its first character that is not a
// blank says what it holds: nothing, a comment, a palette or picture name
// after the "%" or "<", or else a cel name (the whole line).
#include "cutter/list_encoding.h"

#include <cstdio>
#include <string>

#include "platform/cutter_switches.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "resources/texts.h"

namespace {

int Telling = 0;
int Told = 0;

// The bytes as UTF-8 that can be shown: a byte that begins no whole
// character is shown as U+FFFD.
std::string Shown(const std::string& bytes) {
  std::string shown;
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const size_t length = lead < 0x80                    ? 1
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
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
  std::string text = DisplayText(Text(TEXT_NAME_INVALID));
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, Shown(marked ? line.substr(first + 1) : line));
  std::fprintf(stderr, "Pictrim: %s\n", EscapeControls(text).c_str());
  ++Told;
}

}  // namespace

void ReadListsAsUtf8(int on) {
  SetTextStreamsUtf8(on, on ? TellName : nullptr);
}

void TellUnconvertedNames(int on) {
  Telling = on;
}

int TakeUnconvertedCount() {
  const int count = Told;
  Told = 0;
  return count;
}
