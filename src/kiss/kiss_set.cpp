// SPDX-License-Identifier: MIT
// Reading a KiSS set: the configuration's lines, the cels' and palettes'
// bytes, and the set's files found by name as a viewer on Linux finds them
// (letter case ignored, "\" or "/" between folders), but only inside the
// configuration's folder: a set from the net cannot make its page carry
// another file.
#include "kiss/kiss_set.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/encoding.h"

namespace {

constexpr int MaxObjects = 4096;  // far past any set's; more are not read
constexpr int MaxSide = 8192;     // the playfield's width and height
constexpr int MaxGroups = 256;    // palette groups a file may hold
constexpr int MaxFix = 1000000;   // a fix value past it is kept at it
constexpr uintmax_t MaxConfigurationBytes = 4u << 20;
constexpr uintmax_t MaxCelBytes = 64u << 20;
constexpr uintmax_t MaxPaletteBytes = 1u << 20;

bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

int Word(const std::string& bytes, size_t at) {
  return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// ---- The configuration's lines ---------------------------------------------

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
    while (!End() && !IsBlank(line[at])) at += IsLeadByte(line[at]) && at + 1 < line.size() ? 2 : 1;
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
  configuration->width = std::min(width, MaxSide);
  configuration->height = std::min(height, MaxSide);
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

// "#OBJ[.FIX] FILE [*PALETTE] [: SETS...]": each digit after ":" is a set.
void ReadCelLine(Cursor c, KissConfiguration* configuration) {
  ++c.at;
  KissCelLine cel = {0, 0, "", 0, (1u << KissSetCount) - 1};
  if (!c.Number(&cel.object) || cel.object < 0 || cel.object >= MaxObjects) return;
  if (c.Peek() == '.') {
    ++c.at;
    int fix = 0;
    if (c.Number(&fix)) cel.fix = std::clamp(fix, 0, MaxFix);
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
  configuration->cels.push_back(cel);
}

// Points "X,Y" or "*" separated by blanks; anything else is passed over.
void ReadPoints(Cursor c, KissPlaces* places) {
  while (true) {
    c.SkipBlanks();
    if (c.End()) return;
    if (c.Peek() == '*') {
      ++c.at;
      if (places->points.size() < static_cast<size_t>(MaxObjects))
        places->points.push_back({false, 0, 0});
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
    if (places->points.size() < static_cast<size_t>(MaxObjects))
      places->points.push_back({true, x, y});
  }
}

// ---- Files --------------------------------------------------------------------

// The file's bytes, at most `limit` of them; false when it cannot be read
// or is longer.
bool ReadBytes(const std::string& native, uintmax_t limit, std::string* bytes) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(native, error);
  if (error || size > limit) return false;
  std::ifstream in(native, std::ios::binary);
  if (!in) return false;
  bytes->assign(static_cast<size_t>(size), '\0');
  in.read(bytes->data(), static_cast<std::streamsize>(size));
  return static_cast<uintmax_t>(in.gcount()) == size;
}

std::string Folded(const std::string& utf8) {
  std::string folded = utf8;
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

// The entry of `folder` named `part`, or the first (in order of bytes) that
// differs from it only in letter case.
bool FindEntry(const std::filesystem::path& folder, const std::string& part,
               std::filesystem::path* found) {
  std::error_code error;
  if (std::filesystem::symlink_status(folder / part, error).type() !=
          std::filesystem::file_type::not_found &&
      !error) {
    *found = folder / part;
    return true;
  }
  const std::string wanted = Folded(part);
  std::string best;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return false;
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (Folded(name) == wanted && (best.empty() || name < best)) best = name;
  }
  if (best.empty()) return false;
  *found = folder / best;
  return true;
}

bool Inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  auto f = file.begin();
  for (auto d = folder.begin(); d != folder.end(); ++d, ++f)
    if (f == file.end() || *f != *d) return false;
  return f != file.end();
}

std::string Shown(const std::string& cp932) {
  std::string utf8;
  if (Cp932ToUtf8(cp932, utf8)) return utf8;
  utf8 = cp932;
  for (char& c : utf8)
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  return utf8;
}

}  // namespace

void ReadConfiguration(const std::string& text, KissConfiguration* configuration) {
  *configuration = KissConfiguration();
  bool continuing = false;  // the last "$" line may go on in the next
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string full = text.substr(start, end - start);
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    if (HasExtension(full)) configuration->extensions = true;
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
        ReadCelLine(c, configuration);
        break;
      case '$':
        if (configuration->sets.size() < static_cast<size_t>(KissSetCount)) {
          KissPlaces places = {0, {}};
          ++c.at;
          if (!c.Number(&places.group) || places.group < 0) places.group = 0;
          ReadPoints(c, &places);
          configuration->sets.push_back(places);
          continuing = true;
        }
        break;
      case ' ':
      case '\t':
        if (continuing) ReadPoints(c, &configuration->sets.back());
        break;
      case '\0':
        break;  // an empty or comment line: a "$" line may still go on
      default:
        break;
    }
  }
}

int ReadCelImage(const std::string& bytes, KissCelImage* cel) {
  *cel = KissCelImage();
  size_t data = 0;
  if (bytes.size() >= 4 && bytes.compare(0, 4, "KiSS") == 0) {
    if (bytes.size() < 32 || bytes[4] != 0x20 || (bytes[5] != 4 && bytes[5] != 8)) return 0;
    cel->bits = bytes[5];
    cel->width = Word(bytes, 8);
    cel->height = Word(bytes, 10);
    cel->xOffset = Word(bytes, 12);
    cel->yOffset = Word(bytes, 14);
    data = 32;
  } else {
    if (bytes.size() < 4) return 0;
    cel->bits = 4;
    cel->width = Word(bytes, 0);
    cel->height = Word(bytes, 2);
    data = 4;
  }
  const size_t row = cel->bits == 8 ? cel->width : (cel->width + 1) / 2;
  if (cel->width == 0 || cel->height == 0 || bytes.size() - data < row * cel->height) {
    *cel = KissCelImage();
    return 0;
  }
  cel->pixels.resize(static_cast<size_t>(cel->width) * cel->height);
  for (int y = 0; y < cel->height; ++y) {
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes.data()) + data + y * row;
    uint8_t* out = cel->pixels.data() + static_cast<size_t>(y) * cel->width;
    for (int x = 0; x < cel->width; ++x)
      out[x] = cel->bits == 8 ? in[x] : (x & 1 ? in[x / 2] & 0x0F : in[x / 2] >> 4);
  }
  return 1;
}

int ReadPaletteFile(const std::string& bytes, KissPaletteFile* palette) {
  *palette = KissPaletteFile();
  int bits = 12;
  size_t data = 0;
  if (bytes.size() >= 4 && bytes.compare(0, 4, "KiSS") == 0) {
    if (bytes.size() < 32 || bytes[4] != 0x10 || (bytes[5] != 12 && bytes[5] != 24)) return 0;
    bits = bytes[5];
    palette->colors = Word(bytes, 8);
    palette->groups = Word(bytes, 10);
    data = 32;
    if (palette->colors < 1 || palette->colors > 256 || palette->groups < 1 ||
        palette->groups > MaxGroups) {
      *palette = KissPaletteFile();
      return 0;
    }
  } else {
    if (bytes.size() < 32) return 0;
    palette->colors = 16;
    palette->groups = static_cast<int>(std::min<size_t>(bytes.size() / 32, KissSetCount));
  }
  const size_t each = bits == 24 ? 3 : 2;
  const size_t count = static_cast<size_t>(palette->colors) * palette->groups;
  if (bytes.size() - data < count * each) {
    *palette = KissPaletteFile();
    return 0;
  }
  palette->rgb.resize(count * 3);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* in =
        reinterpret_cast<const unsigned char*>(bytes.data()) + data + i * each;
    uint8_t* out = &palette->rgb[i * 3];
    if (bits == 24) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
    } else {
      // Red in the first byte's high nibble, blue in its low one, green in
      // the second's low nibble; 15 is full.
      out[0] = static_cast<uint8_t>((in[0] >> 4) * 17);
      out[1] = static_cast<uint8_t>((in[1] & 0x0F) * 17);
      out[2] = static_cast<uint8_t>((in[0] & 0x0F) * 17);
    }
  }
  return 1;
}

bool FindSetFile(const std::string& folder, const std::string& name, std::string* native,
                 TextId* why) {
  *why = TEXT_PAGE_FILE_OUTSIDE;
  if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
    return false;
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/' || name[i] == '\\') {
      if (part == "..") return false;
      if (!part.empty() && part != ".") parts.push_back(part);
      part.clear();
    } else {
      part += name[i];
      if (IsLeadByte(name[i]) && i + 1 < name.size()) part += name[++i];
    }
  }
  *why = TEXT_PAGE_FILE_MISSING;
  std::error_code error;
  const std::filesystem::path base = std::filesystem::canonical(folder, error);
  if (error || parts.empty()) return false;
  std::filesystem::path path = base;
  for (const std::string& each : parts) {
    std::string utf8;
    if (!Cp932ToUtf8(each, utf8) || !FindEntry(path, utf8, &path)) return false;
  }
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  if (error) return false;
  if (!Inside(real, base)) {
    *why = TEXT_PAGE_FILE_OUTSIDE;
    return false;
  }
  if (!std::filesystem::is_regular_file(real, error)) return false;
  *native = real.string();
  return true;
}

int ReadKissSet(const std::string& path, KissSet* set, std::vector<KissProblem>* problems) {
  *set = KissSet();
  std::string text;
  if (!ReadBytes(path, MaxConfigurationBytes, &text)) {
    problems->push_back({path, TEXT_PAGE_UNREADABLE});
    return 0;
  }
  KissConfiguration& configuration = set->configuration;
  ReadConfiguration(text, &configuration);
  if (configuration.cels.empty() && configuration.palettes.empty()) {
    problems->push_back({path, TEXT_PAGE_NOT_CONFIGURATION});
    return 0;
  }
  std::error_code error;
  const std::string folder =
      std::filesystem::absolute(path, error).lexically_normal().parent_path().string();
  set->palettes.resize(configuration.palettes.size());
  set->paletteRead.assign(configuration.palettes.size(), false);
  set->palettePaths.assign(configuration.palettes.size(), "");
  bool anyPalette = false;
  for (size_t i = 0; i < configuration.palettes.size(); ++i) {
    std::string native, bytes;
    TextId why = TEXT_PAGE_FILE_MISSING;
    if (!FindSetFile(folder, configuration.palettes[i], &native, &why)) {
      problems->push_back({Shown(configuration.palettes[i]), why});
    } else if (!ReadBytes(native, MaxPaletteBytes, &bytes) ||
               !ReadPaletteFile(bytes, &set->palettes[i])) {
      problems->push_back({Shown(configuration.palettes[i]), TEXT_PAGE_PALETTE_DAMAGED});
    } else {
      set->paletteRead[i] = true;
      set->palettePaths[i] = native;
      anyPalette = true;
    }
  }
  if (!anyPalette) {
    problems->push_back({path, TEXT_PAGE_NO_PALETTE});
    return 0;
  }
  set->cels.resize(configuration.cels.size());
  set->celRead.assign(configuration.cels.size(), false);
  set->celPaths.assign(configuration.cels.size(), "");
  for (size_t i = 0; i < configuration.cels.size(); ++i) {
    const KissCelLine& line = configuration.cels[i];
    std::string native, bytes;
    TextId why = TEXT_PAGE_FILE_MISSING;
    if (static_cast<size_t>(line.palette) >= set->palettes.size() ||
        !set->paletteRead[line.palette]) {
      problems->push_back({Shown(line.file), TEXT_PAGE_CEL_NO_PALETTE});
    } else if (!FindSetFile(folder, line.file, &native, &why)) {
      problems->push_back({Shown(line.file), why});
    } else if (!ReadBytes(native, MaxCelBytes, &bytes) || !ReadCelImage(bytes, &set->cels[i])) {
      problems->push_back({Shown(line.file), TEXT_PAGE_CEL_DAMAGED});
    } else {
      set->celRead[i] = true;
      set->celPaths[i] = native;
    }
  }
  return 1;
}
