// SPDX-License-Identifier: MIT
// A small KiSS set of every cel form a sheet holds, written byte by byte
// for the sheet tests, and what the tests read back of a sheet's PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kiss/kiss_files.h"
#include "support/fixtures.h"

namespace sheettest {

using fixtures::Bytes;
using fixtures::Le16;
using kissfiles::CelHeader;

// A cel of the set, with the indices a cut of its frame must give.
struct SetCel {
  std::string name;
  std::string bytes;
  int width, height;
  std::vector<uint8_t> indices;
};

// 16 colours, each its own: entry i is (i * 16, 255 - i * 16, i * 7).
inline std::string Palette16() {
  std::string bytes = kissfiles::PaletteHeader(24, 16, 1);
  for (int i = 0; i < 16; ++i) bytes += Bytes({i * 16, 255 - i * 16, i * 7});
  return bytes;
}

// An 8-bit cel with offsets and a header byte set, a 4-bit one of odd
// width, an old-form one, one of a single pixel, and one too tall for a
// sheet of 600 rows.
inline std::vector<SetCel> SetCels() {
  std::vector<SetCel> cels;
  cels.push_back({"a.cel", CelHeader(8, 3, 2, 5, 7).replace(16, 1, "\x01") +
                               Bytes({1, 2, 3, 4, 5, 6}),
                  3, 2, {1, 2, 3, 4, 5, 6}});
  cels.push_back({"b.cel", CelHeader(4, 3, 1) + Bytes({0x10, 0xF0}), 3, 1, {1, 0, 15}});
  cels.push_back({"o.cel", Le16(2) + Le16(2) + Bytes({0x78, 0x9A}), 2, 2, {7, 8, 9, 10}});
  cels.push_back({"d.cel", CelHeader(8, 1, 1, 1, 1) + Bytes({9}), 1, 1, {9}});
  std::vector<uint8_t> tall(595);
  for (size_t i = 0; i < tall.size(); ++i) tall[i] = static_cast<uint8_t>(1 + i % 15);
  cels.push_back({"tall.cel", CelHeader(8, 1, 595) + std::string(tall.begin(), tall.end()), 1,
                  595, tall});
  return cels;
}

// Writes the set into `dir`: p.kcf, the cels, a 32-bit cel, and set.cnf,
// which also names a cel that is not there and names a.cel twice.
inline void WriteSet(const fixtures::TempDir& dir) {
  fixtures::WriteFile(dir.file("p.kcf"), Palette16());
  std::string cnf = "(200,700)\n%p.kcf\n";
  int object = 0;
  for (const SetCel& cel : SetCels()) {
    fixtures::WriteFile(dir.file(cel.name), cel.bytes);
    cnf += "#" + std::to_string(object++) + " " + cel.name + " *0 :0\n";
  }
  fixtures::WriteFile(dir.file("c32.cel"), CelHeader(32, 1, 1) + Bytes({1, 2, 3, 4}));
  cnf += "#10 c32.cel\n#11 gone.cel\n#12 a.cel\n$0 0,0 10,10 20,20 30,30 40,40\n";
  fixtures::WriteFile(dir.file("set.cnf"), cnf);
}

inline uint32_t Be32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
  return v;
}

// A PNG's width, height, colour type and colour table (RGB bytes).
struct PngFacts {
  uint32_t width = 0, height = 0;
  int colorType = -1;
  std::string palette;
};

inline PngFacts ReadPngFacts(const std::string& png) {
  PngFacts facts;
  for (size_t at = 8; at + 8 <= png.size();) {
    const uint32_t length = Be32(png, at);
    const std::string type = png.substr(at + 4, 4);
    if (type == "IHDR") {
      facts.width = Be32(png, at + 8);
      facts.height = Be32(png, at + 12);
      facts.colorType = static_cast<uint8_t>(png[at + 17]);
    } else if (type == "PLTE") {
      facts.palette = png.substr(at + 8, length);
    }
    at += 12 + length;
  }
  return facts;
}

}  // namespace sheettest
