// SPDX-License-Identifier: MIT
// Reading a configuration's lines as viewers read them: each line by its
// first byte, a "$" line going on in the blank-led lines after it, and
// ";" beginning a comment (never the second byte of a CP932 pair).
#include "kiss/configuration.h"

#include <algorithm>

#include "platform/kernel.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A cursor over one line.
struct Cursor {
  const std::string& line;
  size_t at;
  bool End() const { return at >= line.size(); }
  char Peek() const { return End() ? '\0' : line[at]; }
  void SkipBlanks() {
    while (!End() && IsBlank(line[at])) ++at;
  }
  // An optional sign and decimal digits; false (nothing taken) without a
  // digit. The value is kept within +-10^8.
  bool Number(int* value) {
    size_t i = at;
    bool negative = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
    if (i >= line.size() || line[i] < '0' || line[i] > '9') return false;
    long long n = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
      n = std::min<long long>(n * 10 + (line[i] - '0'), 100000000);
      ++i;
    }
    at = i;
    *value = static_cast<int>(negative ? -n : n);
    return true;
  }
  // Bytes up to a blank or the line's end, a CP932 pair taken whole.
  std::string Word() {
    size_t start = at;
    while (!End() && !IsBlank(line[at]))
      at += IsDBCSLeadByte(static_cast<BYTE>(line[at])) && at + 1 < line.size() ? 2 : 1;
    return line.substr(start, at - start);
  }
};

// The line without its comment (";" to the end); ";" is never the second
// byte of a CP932 pair.
std::string WithoutComment(const std::string& line) {
  return line.substr(0, line.find(';'));
}

bool HasExtension(const std::string& line) {
  const size_t semicolon = line.find(';');
  if (semicolon == std::string::npos) return false;
  return line.compare(0, 2, ";@") == 0 || line.find(";%", semicolon) != std::string::npos;
}

void ReadSize(Cursor c, KissConfiguration* configuration) {
  ++c.at;
  int width = 0, height = 0;
  c.SkipBlanks();
  if (!c.Number(&width)) return;
  c.SkipBlanks();
  if (c.Peek() != ',') return;
  ++c.at;
  c.SkipBlanks();
  if (!c.Number(&height) || width < 1 || height < 1) return;
  configuration->width = std::min(width, KissMostSide);
  configuration->height = std::min(height, KissMostSide);
}

void ReadBorder(Cursor c, KissConfiguration* configuration) {
  ++c.at;
  c.SkipBlanks();
  int border = 0;
  if (c.Number(&border)) configuration->border = std::clamp(border, 0, 255);
}

void ReadPaletteLine(Cursor c, KissConfiguration* configuration) {
  ++c.at;
  c.SkipBlanks();
  const std::string name = c.Word();
  if (!name.empty()) configuration->palettes.push_back(name);
}

// The ";%tN" of a cel line's comment: how far the cel lets what lies below
// show through, 0 (opaque) to 255; 0 without one.
int Transparency(const std::string& full) {
  const size_t comment = full.find(';');
  if (comment == std::string::npos) return 0;
  for (size_t at = full.find("%t", comment); at != std::string::npos;
       at = full.find("%t", at + 2)) {
    const std::string rest = full.substr(at + 2);
    Cursor c{rest, 0};
    int value = 0;
    if (c.Number(&value)) return std::clamp(value, 0, 255);
  }
  return 0;
}

// "#OBJ[.FIX] FILE [*PALETTE] [: SETS...]": each digit after ":" is a set.
void ReadCelLine(Cursor c, const std::string& full, int number, KissConfiguration* configuration) {
  ++c.at;
  KissCelLine cel = {0, 0, "", 0, (1u << KissSetCount) - 1, 0, number};
  if (!c.Number(&cel.object) || cel.object < 0 || cel.object >= KissMostObjects) return;
  if (c.Peek() == '.') {
    ++c.at;
    int fix = 0;
    if (c.Number(&fix)) cel.fix = std::clamp(fix, 0, KissMostFix);
  }
  c.SkipBlanks();
  cel.file = c.Word();
  if (cel.file.empty()) return;
  while (!c.End()) {
    c.SkipBlanks();
    if (c.Peek() == '*') {
      ++c.at;
      int palette = 0;
      if (c.Number(&palette)) cel.palette = std::max(palette, 0);
    } else if (c.Peek() == ':') {
      ++c.at;
      cel.sets = 0;
      for (; !c.End(); ++c.at)
        if (c.Peek() >= '0' && c.Peek() <= '9') cel.sets |= 1u << (c.Peek() - '0');
    } else if (!c.End()) {
      c.Word();
    }
  }
  cel.transparency = Transparency(full);
  configuration->cels.push_back(cel);
}

// Points "X,Y" or "*" separated by blanks; anything else is passed over.
// `base`: where the line begins in the configuration's text.
void ReadPoints(Cursor c, size_t base, KissPlaces* places) {
  while (true) {
    c.SkipBlanks();
    if (c.End()) return;
    const size_t at = c.at;
    if (c.Peek() == '*') {
      ++c.at;
      if (places->points.size() < static_cast<size_t>(KissMostObjects)) {
        places->points.push_back({false, 0, 0, base + at, base + c.at});
        places->tail = base + c.at;
      }
      continue;
    }
    int x = 0, y = 0;
    bool point = c.Number(&x);
    c.SkipBlanks();
    point = point && c.Peek() == ',';
    if (point) {
      ++c.at;
      c.SkipBlanks();
      point = c.Number(&y);
    }
    if (!point) {
      c.Word();
      continue;
    }
    if (places->points.size() < static_cast<size_t>(KissMostObjects)) {
      places->points.push_back({true, x, y, base + at, base + c.at});
      places->tail = base + c.at;
    }
  }
}

}  // namespace

void ReadConfiguration(const std::string& text, KissConfiguration* configuration) {
  *configuration = KissConfiguration();
  bool continuing = false;  // the last "$" line may go on in the next
  size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    ++number;
    const size_t base = start;
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string full = text.substr(start, end - start);
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    if (HasExtension(full)) configuration->extensions = true;
    if (full.compare(0, 2, ";@") == 0) configuration->scripts.push_back({number, full.substr(2)});
    const std::string line = WithoutComment(full);
    Cursor c{line, 0};
    if (!IsBlank(c.Peek()) && c.Peek() != '\0') continuing = false;
    switch (c.Peek()) {
      case '(':
        ReadSize(c, configuration);
        break;
      case '[':
        ReadBorder(c, configuration);
        break;
      case '%':
        ReadPaletteLine(c, configuration);
        break;
      case '#':
        ReadCelLine(c, full, number, configuration);
        break;
      case '$':
        if (configuration->sets.size() < static_cast<size_t>(KissSetCount)) {
          KissPlaces places = {0, {}};
          ++c.at;
          if (!c.Number(&places.group) || places.group < 0) places.group = 0;
          places.tail = base + c.at;
          ReadPoints(c, base, &places);
          configuration->sets.push_back(places);
          continuing = true;
        }
        break;
      case ' ':
      case '\t':
        if (continuing) ReadPoints(c, base, &configuration->sets.back());
        break;
      case '\0':
        break;  // an empty or comment line: a "$" line may still go on
      default:
        break;
    }
  }
}
