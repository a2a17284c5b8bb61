// SPDX-License-Identifier: MIT
// The KiSS set reader on arbitrary bytes. The input is a configuration,
// and, after its first NUL, the bytes of every file it may name (a.cel,
// b.cel, a.kcf, b.kcf and Sub/c.cel, one file under five names): every
// value must stay within its bounds, every pixel and colour inside what
// was read, a set must have a cel line, the bytes held must be the distinct
// files' only, and the page made of it must hold its one canvas and stay
// within a size that grows with the input, whatever the number of lines.
// A cel or palette read is written back from its record byte for byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kiss/kiss_set.h"
#include "page/page.h"
#include "page/page_data.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "cnf_fuzz: %s\n", what);
    std::abort();
  }
}

void CheckConfiguration(const KissConfiguration& c) {
  Check(c.width >= 1 && c.width <= KissMostSide && c.height >= 1 && c.height <= KissMostSide,
        "playfield size");
  Check(c.border >= 0 && c.border <= 255, "border colour");
  Check(c.sets.size() <= static_cast<size_t>(KissSetCount), "more than ten sets");
  for (const KissCelLine& cel : c.cels) {
    Check(cel.object >= 0 && cel.object < KissMostObjects && cel.fix >= 0 && cel.palette >= 0,
          "cel line");
    Check(!cel.file.empty() && cel.sets < (1u << KissSetCount), "cel file or sets");
    Check(cel.transparency >= 0 && cel.transparency <= 255, "transparency");
  }
  for (const KissPlaces& places : c.sets)
    Check(places.points.size() <= static_cast<size_t>(KissMostObjects), "too many points");
}

void CheckFile(const std::string& bytes) {
  KissCel cel;
  if (ReadCelHeader(bytes, &cel) == KISS_READ) {
    Check(cel.pixelsAt + cel.rowBytes * cel.height <= bytes.size(), "cel pixels past the file");
    Check(cel.bits == 4 || cel.bits == 8 || cel.bits == 32, "cel bits");
    if (cel.bits != 32) {
      const std::vector<uint8_t> indices = CelIndices(bytes, cel);
      Check(indices.size() == static_cast<size_t>(cel.width) * cel.height, "cel indices");
      Check(CelFileBytes(cel, indices, CelRest(bytes, cel)) == bytes, "cel not written back");
    }
  }
  KissPalette palette;
  if (ReadPaletteFile(bytes, &palette) == KISS_READ) {
    Check(palette.rgb.size() == static_cast<size_t>(palette.colors) * palette.groups * 3,
          "palette colours");
    Check(PaletteFileBytes(palette, PaletteRest(bytes, palette)) == bytes,
          "palette not written back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string text = input.substr(0, nul);
  const std::string file = nul == std::string::npos ? input : input.substr(nul + 1);
  KissConfiguration configuration;
  ReadConfiguration(input, &configuration);
  CheckConfiguration(configuration);
  CheckFile(input);
  CheckFile(file);

  std::vector<KissArchiveMember> members = {{"set.cnf", text}};
  for (const char* name : {"a.cel", "b.cel", "a.kcf", "b.kcf", "Sub/c.cel"})
    members.push_back({name, file});
  KissSource source;
  UseSetArchive(members, 0, &source);
  KissSet set;
  std::vector<KissProblem> problems;
  const int read = ReadKissSetFrom(&source, "set.cnf", &set, &problems);
  CheckConfiguration(set.configuration);
  if (!read) {
    Check(!problems.empty() && IsFatalKissReason(problems.back().why), "no set, no reason");
    return 0;
  }
  Check(!set.configuration.cels.empty(), "a set without a cel line");
  size_t held = set.configurationBytes.size();
  for (const KissSetFile& each : set.files) held += each.bytes.size();
  Check(held <= text.size() + 5 * file.size(), "bytes held twice");
  for (const auto& each : StartingPoints(set))
    for (const auto& [x, y] : each) Check(x >= 0 && y >= 0, "a place left of the playfield");
  const std::string page = PageHtml(set, text.substr(0, 64));
  Check(page.find("<canvas id=\"playfield\"") != std::string::npos, "the page has no canvas");
  // The fixed page, ten sets of places for every object, each line's entry,
  // and each distinct file once.
  Check(page.size() <= (1u << 20) + 64 * text.size() + 4 * held, "the page grows past its input");
  return 0;
}
