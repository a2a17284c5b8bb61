// SPDX-License-Identifier: MIT
// Inside the layer: the profile (INI) file as lines with byte offsets, so that
// a write can change one entry and keep every other byte as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace profile {

enum class LineKind { Other, Section, Entry };

struct Line {
  size_t start;  // first byte of the line
  size_t end;    // end of its text: before the LF and one CR before it
  size_t next;   // start of the next line (after the LF), or the file's size
  LineKind kind;
  bool blank;              // nothing but blanks
  std::string_view name;   // the section's or entry's name, blanks around it dropped
  std::string_view value;  // an entry's value, blanks around it dropped
  size_t valueStart;       // an entry's bytes to replace on a write: after "=" and
                           // the spaces and tabs after it, up to `end`
};

std::vector<Line> ParseLines(const std::string& bytes);

// Index of the first section of that name (ASCII case ignored), or -1.
int FindSection(const std::vector<Line>& lines, std::string_view section);
// Index of the first entry of that name in the section at `header`, or -1.
int FindEntry(const std::vector<Line>& lines, int header, std::string_view entry);
// Index of the section's last line that is not blank (the header when all are).
int LastLineOfSection(const std::vector<Line>& lines, int header);

std::string_view TrimBlanks(std::string_view text);

}  // namespace profile
