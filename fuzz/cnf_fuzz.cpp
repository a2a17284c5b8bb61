// SPDX-License-Identifier: MIT
// The KiSS set reader on arbitrary bytes. The input is a configuration,
// and, after its first NUL, the bytes of every file it may name (a.cel,
// b.cel, a.kcf, b.kcf and Sub/c.cel, one file under five names): every
// value must stay within its bounds, every pixel and colour inside what
// was read, a set must have a cel line, the bytes held must be the distinct
// files' only, and the page made of it must hold its one canvas and stay
// within a size that grows with the input, whatever the number of lines.
// A cel or palette read is written back from its record byte for byte.
// The configuration's FKiSS must name only cel lines, objects, collisions,
// impacts and sounds that are there, and keep its cel pairs bounded.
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

void CheckChain(const KissConfiguration& c, const Fkiss& f, const FkissChain& chain) {
  for (const FkissAction& a : chain) {
    Check(a.cel >= -1 && a.cel < static_cast<int>(c.cels.size()), "an action's cel");
    Check(a.sound >= -1 && a.sound < static_cast<int>(f.sounds.size()), "an action's sound");
    bool object = a.object < 0, other = a.other < 0;
    for (const KissCelLine& line : c.cels) {
      object = object || line.object == a.object;
      other = other || line.object == a.other;
    }
    Check(object && other, "an action's object");
  }
}

void CheckFkiss(const KissConfiguration& c) {
  Fkiss f;
  ReadFkiss(c, &f);
  for (const FkissChain* chain : {&f.initialize, &f.begin, &f.version, &f.end})
    CheckChain(c, f, *chain);
  for (int n = 0; n < KissSetCount; ++n) {
    CheckChain(c, f, f.sets[n]);
    CheckChain(c, f, f.cols[n]);
  }
  for (const auto& [alarm, chain] : f.alarms) CheckChain(c, f, chain);
  for (const auto* hands : {&f.objects, &f.cels})
    for (const auto& [key, each] : *hands)
      for (const FkissChain& chain : each.on) CheckChain(c, f, chain);
  size_t pairs = 0;
  for (const FkissCollision& collision : f.collisions) {
    pairs += collision.pairs.size();
    for (const auto& [one, two] : collision.pairs)
      Check(one >= 0 && two >= 0 && one < static_cast<int>(c.cels.size()) &&
                two < static_cast<int>(c.cels.size()),
            "a pair's cels");
  }
  Check(pairs <= FkissMostPairs, "too many cel pairs");
  for (const auto& [object, checks] : f.checks) {
    for (const auto& [collision, pair] : checks.pairs)
      Check(collision >= 0 && collision < static_cast<int>(f.collisions.size()) && pair >= 0 &&
                pair < static_cast<int>(f.collisions[collision].pairs.size()),
            "a check's pair");
    for (int impact : checks.impacts)
      Check(impact >= 0 && impact < static_cast<int>(f.impacts.size()), "a check's impact");
  }
  for (size_t i = 1; i < f.notes.size(); ++i)
    Check(f.notes[i - 1].line <= f.notes[i].line, "notes out of line order");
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
  CheckFkiss(configuration);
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
  // each distinct file once, and the bounded cel pairs of FKiSS.
  Check(page.size() <= (1u << 20) + 64 * text.size() + 4 * held + 48 * FkissMostPairs,
        "the page grows past its input");
  return 0;
}
