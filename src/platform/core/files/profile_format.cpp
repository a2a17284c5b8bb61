// SPDX-License-Identifier: MIT
// The profile (INI) format as Windows reads it: "[name]" begins a section,
// "name=value" is an entry, ";" begins a comment, anything else is kept and
// ignored. Blanks around names and values are not part of them; CR LF and LF
// both end a line; NUL and other bytes are ordinary bytes.
#include "platform/case_fold.h"
#include "platform/core/files/profile_internal.h"
#include "platform/kernel.h"

namespace profile {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlankChar(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankChar(text.back())) text.remove_suffix(1);
  return text;
}

namespace {

void Classify(const std::string& bytes, Line& line) {
  std::string_view text(bytes.data() + line.start, line.end - line.start);
  std::string_view trimmed = TrimBlanks(text);
  line.blank = trimmed.empty();
  if (!trimmed.empty() && trimmed.front() == '[') {
    size_t close = trimmed.find(']');
    line.kind = LineKind::Section;
    line.name = TrimBlanks(trimmed.substr(1, close == std::string_view::npos ? close : close - 1));
    return;
  }
  size_t equals = text.find('=');
  if (trimmed.empty() || trimmed.front() == ';' || equals == std::string_view::npos) return;
  line.name = TrimBlanks(text.substr(0, equals));
  if (line.name.empty()) return;
  line.kind = LineKind::Entry;
  line.value = TrimBlanks(text.substr(equals + 1));
  line.valueStart = line.start + equals + 1;
  while (line.valueStart < line.end &&
         (bytes[line.valueStart] == ' ' || bytes[line.valueStart] == '\t'))
    ++line.valueStart;
}

}  // namespace

std::vector<Line> ParseLines(const std::string& bytes) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t feed = bytes.find('\n', start);
    Line line{};
    line.start = start;
    line.next = feed == std::string::npos ? bytes.size() : feed + 1;
    line.end = feed == std::string::npos ? bytes.size() : feed;
    if (line.end > start && bytes[line.end - 1] == '\r') --line.end;
    Classify(bytes, line);
    lines.push_back(line);
    start = line.next;
  }
  return lines;
}

int FindSection(const std::vector<Line>& lines, std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].kind == LineKind::Section && EqualIgnoringAsciiCase(lines[i].name, section))
      return static_cast<int>(i);
  return -1;
}

int FindEntry(const std::vector<Line>& lines, int header, std::string_view entry) {
  for (size_t i = header + 1; i < lines.size() && lines[i].kind != LineKind::Section; ++i)
    if (lines[i].kind == LineKind::Entry && EqualIgnoringAsciiCase(lines[i].name, entry))
      return static_cast<int>(i);
  return -1;
}

int LastLineOfSection(const std::vector<Line>& lines, int header) {
  int last = header;
  for (size_t i = header + 1; i < lines.size() && lines[i].kind != LineKind::Section; ++i)
    if (!lines[i].blank) last = static_cast<int>(i);
  return last;
}

}  // namespace profile
