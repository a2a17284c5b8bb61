// SPDX-License-Identifier: MIT
// The default font: GNU Unifont's .hex files, lines "CODEPOINT:HEX" sorted by
// code point, 32 hex digits for an 8 x 16 glyph and 64 for a 16 x 16 one.
//
// The files are mapped once, on the first glyph asked for, and searched by
// bisection over their lines, so start-up never parses the 7 MB; each glyph
// found is kept. A character's cell is as wide as its bytes (font.h).
#include "platform/core/gdi/font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/hex.h"
#include "platform/kernel.h"

namespace {

constexpr const char* SystemFolder = "/usr/share/unifont";
constexpr const char* FileNames[2] = {"unifont_jp.hex", "unifont.hex"};  // searched in order

struct FontState {
  std::string folder = SystemFolder;
  bool mapped = false;
  std::string_view files[2];
  std::unordered_map<uint32_t, Glyph> found;
  std::unordered_set<uint32_t> missing;
};

FontState& State() {
  static FontState state;
  return state;
}

std::string_view MapFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info;
  void* data = MAP_FAILED;
  if (fstat(fd, &info) == 0 && info.st_size > 0)
    data = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (data == MAP_FAILED) return {};
  return std::string_view(static_cast<const char*>(data), static_cast<size_t>(info.st_size));
}

void MapFiles() {
  FontState& s = State();
  if (s.mapped) return;
  s.mapped = true;
  for (int i = 0; i < 2; ++i) s.files[i] = MapFile(s.folder + "/" + FileNames[i]);
}

// The code point at the start of a line (at most 8 digits), or -1.
int64_t LineCodePoint(std::string_view line) {
  int64_t value = 0;
  size_t i = 0;
  for (; i < line.size() && i < 8 && line[i] != ':'; ++i) {
    int digit = HexDigitValue(line[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return (i > 0 && i < line.size() && line[i] == ':') ? value : -1;
}

bool ParseGlyph(std::string_view hex, Glyph* glyph) {
  if (hex.size() != 32 && hex.size() != 64) return false;
  glyph->width = hex.size() == 32 ? 8 : 16;
  int digitsPerRow = glyph->width / 4;
  for (int row = 0; row < 16; ++row) {
    uint32_t bits = 0;
    for (int k = 0; k < digitsPerRow; ++k) {
      int digit = HexDigitValue(hex[row * digitsPerRow + k]);
      if (digit < 0) return false;
      bits = bits * 16 + static_cast<uint32_t>(digit);
    }
    glyph->rows[row] = static_cast<uint16_t>(glyph->width == 8 ? bits << 8 : bits);
  }
  return true;
}

// Bisection over the lines of a sorted file: [lo, hi) always starts at a line.
bool SearchFile(std::string_view file, uint32_t codePoint, Glyph* glyph) {
  size_t lo = 0, hi = file.size();
  while (lo < hi) {
    size_t start = lo + (hi - lo) / 2;
    while (start > lo && file[start - 1] != '\n') --start;
    size_t end = file.find('\n', start);
    if (end == std::string_view::npos) end = file.size();
    std::string_view line = file.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    int64_t here = LineCodePoint(line);
    if (here == codePoint) {
      size_t colon = line.find(':');
      return ParseGlyph(line.substr(colon + 1), glyph);
    }
    if (here < 0 || here < codePoint)
      lo = end + 1;  // an unreadable line is stepped over
    else
      hi = start;
  }
  return false;
}

}  // namespace

bool CheckDefaultFont(std::string* error) {
  FontState& s = State();
  for (const char* name : FileNames) {
    std::string path = s.folder + "/" + name;
    if (access(path.c_str(), R_OK) != 0) {
      if (error) *error = "the font file " + path + " is missing (install the unifont package)";
      return false;
    }
  }
  return true;
}

void SetDefaultFontFolder(const std::string& folder) {
  FontState& s = State();
  s.folder = folder.empty() ? SystemFolder : folder;
  s.mapped = false;  // the old mappings stay valid; they are simply not used
  s.found.clear();
  s.missing.clear();
}

int CharacterBytes(const char* text, int length) {
  return length > 1 && IsDBCSLeadByte(static_cast<BYTE>(text[0])) ? 2 : 1;
}

int TextWidth(const char* text, int length) {
  int width = 0;
  for (int i = 0; i < length;) {
    int bytes = CharacterBytes(text + i, length - i);
    width += 8 * bytes;
    i += bytes;
  }
  return width;
}

bool FindGlyph(uint32_t codePoint, Glyph* glyph) {
  FontState& s = State();
  auto known = s.found.find(codePoint);
  if (known != s.found.end()) {
    *glyph = known->second;
    return true;
  }
  if (s.missing.count(codePoint)) return false;
  MapFiles();
  for (std::string_view file : s.files) {
    if (SearchFile(file, codePoint, glyph)) {
      s.found.emplace(codePoint, *glyph);
      return true;
    }
  }
  s.missing.insert(codePoint);
  return false;
}
