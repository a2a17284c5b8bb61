// SPDX-License-Identifier: MIT
// The KiSS set reader on arbitrary bytes: read as a configuration, every
// value must stay within its bounds; read as a cel and as a palette file,
// every pixel and colour must lie inside what was read; and a page made of
// what was read must hold its one canvas.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kiss/kiss_set.h"
#include "page/page.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "cnf_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  KissSet set;
  KissConfiguration& c = set.configuration;
  ReadConfiguration(bytes, &c);
  Check(c.width >= 1 && c.width <= 8192 && c.height >= 1 && c.height <= 8192, "playfield size");
  Check(c.border >= 0 && c.border <= 255, "border colour");
  Check(c.sets.size() <= static_cast<size_t>(KissSetCount), "more than ten sets");
  for (const KissCelLine& cel : c.cels) {
    Check(cel.object >= 0 && cel.object < 4096 && cel.fix >= 0 && cel.palette >= 0, "cel line");
    Check(!cel.file.empty() && cel.sets < (1u << KissSetCount), "cel file or sets");
  }
  for (const KissPlaces& places : c.sets) Check(places.points.size() <= 4096, "too many points");
  KissCelImage cel;
  if (ReadCelImage(bytes, &cel))
    Check(cel.pixels.size() == static_cast<size_t>(cel.width) * cel.height &&
              (cel.bits == 8 || cel.bits == 4),
          "cel pixels");
  KissPaletteFile palette;
  if (ReadPaletteFile(bytes, &palette))
    Check(palette.rgb.size() == static_cast<size_t>(palette.colors) * palette.groups * 3,
          "palette colours");

  // Every cel line drawn with the cel read from the same bytes, when it read.
  set.palettes.assign(c.palettes.size(), palette);
  set.paletteRead.assign(c.palettes.size(), palette.colors > 0);
  set.cels.assign(c.cels.size(), cel);
  set.celRead.assign(c.cels.size(), cel.width > 0);
  for (const auto& each : StartingPoints(set))
    for (const auto& [x, y] : each) Check(x >= 0 && y >= 0, "a place left of the playfield");
  const std::string page = PageHtml(set, bytes.substr(0, 64));
  Check(page.find("<canvas id=\"playfield\"") != std::string::npos, "the page has no canvas");
  return 0;
}
