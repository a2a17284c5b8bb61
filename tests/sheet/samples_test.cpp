// SPDX-License-Identifier: MIT
// The four published KiSS sets laid out as sheets: every cel in a sheet,
// each sheet opened by ImageMagick (and by GIMP, where it is installed) as
// an indexed picture whose colour table is the palette file's colours, and
// the sheets cut back by their layouts into every cel and palette file byte
// for byte, beside which the set's own configuration plays the same page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "kiss/kiss_set.h"
#include "sheet/sheet_support.h"
#include "support/fixtures.h"
#include "support/text_lines.h"

namespace {

namespace fs = std::filesystem;
using fixtures::PrintTo;

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = folder + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

struct SampleSet {
  const char* name;
  const char* configuration;
  const char* palette;
};

class SampleSheets : public testing::TestWithParam<SampleSet> {
 protected:
  // The set unpacked into `dir`, or a reason to skip.
  std::string Unpack(const fixtures::TempDir& dir) {
    const std::string lha = FindProgram("lha");
    if (lha.empty()) return "lha (Debian lhasa) is not installed";
    const std::string archive =
        fixtures::SharedDir() + "/kiss-samples/" + GetParam().name + ".lzh";
    if (!fixtures::Exists(archive)) return archive + " is missing";
    if (fixtures::RunProgram(lha, {"xqw=" + dir.path(), archive}).status != 0)
      return "lha could not unpack " + archive;
    return "";
  }
};

// ImageMagick's colour map as "r,g,b" lines, in order.
std::vector<std::string> MagickColourMap(const std::string& verbose) {
  std::vector<std::string> map;
  const std::regex entry(R"(^\s+\d+: \((\d+),(\d+),(\d+)\))");
  std::stringstream lines(verbose);
  bool inMap = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Colormap:") != std::string::npos) {
      inMap = true;
      continue;
    }
    std::smatch m;
    if (inMap && std::regex_search(line, m, entry)) {
      map.push_back(m[1].str() + "," + m[2].str() + "," + m[3].str());
    } else if (inMap) {
      break;
    }
  }
  return map;
}

std::vector<std::string> KcfColours(const std::string& kcf) {
  std::vector<std::string> colours;
  const int count = ReadLe16(kcf.data() + 8);
  for (int i = 0; i < count; ++i)
    colours.push_back(std::to_string(static_cast<uint8_t>(kcf[32 + i * 3])) + "," +
                      std::to_string(static_cast<uint8_t>(kcf[33 + i * 3])) + "," +
                      std::to_string(static_cast<uint8_t>(kcf[34 + i * 3])));
  return colours;
}

TEST_P(SampleSheets, EveryCelIsInASheetThatOtherToolsOpenIndexed) {
  fixtures::TempDir dir;
  if (const std::string why = Unpack(dir); !why.empty()) GTEST_SKIP() << why;
  const fixtures::ProgramResult r =
      fixtures::RunProgram(PICTRIM_SHEET_EXE, {GetParam().configuration, "-o", "sheets"},
                           dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> sheets;
  for (const auto& entry : fs::directory_iterator(dir.file("sheets")))
    if (entry.path().extension() == ".png") sheets.push_back(entry.path().string());
  ASSERT_FALSE(sheets.empty());
  const std::vector<std::string> colours =
      KcfColours(fixtures::ReadFile(dir.file(GetParam().palette)));

  const std::string identify = FindProgram("identify");
  const std::string gimp = FindProgram("gimp");
  for (const std::string& sheet : sheets) {
    SCOPED_TRACE(sheet);
    const sheettest::PngFacts facts = sheettest::ReadPngFacts(fixtures::ReadFile(sheet));
    EXPECT_EQ(facts.colorType, 3);
    EXPECT_LE(facts.height, 600u);
    if (!identify.empty()) {
      const fixtures::ProgramResult magick = fixtures::RunProgram(identify, {"-verbose", sheet});
      ASSERT_EQ(magick.status, 0) << magick.err;
      EXPECT_NE(magick.out.find("Type: Palette"), std::string::npos);
      EXPECT_NE(magick.out.find("png:IHDR.color_type: 3 (Indexed)"), std::string::npos);
      std::vector<std::string> map = MagickColourMap(magick.out);
      ASSERT_GE(map.size(), colours.size());
      map.resize(colours.size());
      EXPECT_EQ(map, colours);
    }
    if (!gimp.empty()) {
      // GIMP's own reader: an indexed image (base type 2) of the palette's colours.
      const std::string script =
          "(let* ((image (car (gimp-file-load RUN-NONINTERACTIVE \"" + sheet + "\" \"" + sheet +
          "\"))) (map (gimp-image-get-colormap image))) (gimp-message (string-append "
          "\"type \" (number->string (car (gimp-image-base-type image))) \" colours \" "
          "(number->string (/ (car map) 3)))))";
      const fixtures::ProgramResult g =
          fixtures::RunProgram(gimp, {"-i", "-d", "-f", "-b", script, "-b", "(gimp-quit 0)"});
      EXPECT_NE((g.out + g.err).find("type 2 colours " + std::to_string(colours.size())),
                std::string::npos)
          << g.out << g.err;
    }
  }
  if (identify.empty()) GTEST_SKIP() << "ImageMagick's identify is not installed";
}

TEST_P(SampleSheets, CutBackByTheirLayoutsTheyAreTheSetsOwnFiles) {
  fixtures::TempDir dir;
  if (const std::string why = Unpack(dir); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(fixtures::RunProgram(PICTRIM_SHEET_EXE, {GetParam().configuration, "-o", "sheets"},
                                 dir.path())
                .status,
            0);
  for (const auto& entry : fs::directory_iterator(dir.file("sheets"))) {
    if (entry.path().extension() != ".cpn") continue;
    const fixtures::ProgramResult cut =
        fixtures::RunProgram(PICTRIM_CUT_EXE, {"--layout", entry.path().string()}, dir.path());
    ASSERT_EQ(cut.status, 0) << cut.err;
  }
  // Every cel and palette file the configuration names, under the name of
  // its first line (a later line may spell it in another case).
  KissSet set;
  std::vector<KissProblem> problems;
  ASSERT_EQ(ReadKissSet(dir.file(GetParam().configuration), &set, &problems), 1);
  int compared = 0;
  std::set<int> seen;
  const auto compare = [&](const std::string& name, int file) {
    if (file < 0 || !seen.insert(file).second) return;
    EXPECT_EQ(fixtures::ReadFile(dir.file("sheets/" + name)), set.files[file].bytes) << name;
    ++compared;
  };
  for (size_t i = 0; i < set.configuration.palettes.size(); ++i)
    compare(set.configuration.palettes[i], set.paletteFiles[i]);
  for (size_t i = 0; i < set.configuration.cels.size(); ++i)
    compare(set.configuration.cels[i].file, set.celFiles[i]);
  EXPECT_GT(compared, 10);
  // The set's own configuration beside them plays the same page.
  fs::copy_file(dir.file(GetParam().configuration),
                dir.file(std::string("sheets/") + GetParam().configuration));
  const fixtures::ProgramResult own = fixtures::RunProgram(
      PICTRIM_PAGE_EXE, {"-o", "own.html", GetParam().configuration}, dir.path());
  const fixtures::ProgramResult back = fixtures::RunProgram(
      PICTRIM_PAGE_EXE, {"-o", "back.html", std::string("sheets/") + GetParam().configuration},
      dir.path());
  ASSERT_EQ(own.status, back.status) << own.err << back.err;
  EXPECT_EQ(fixtures::ReadFile(dir.file("back.html")), fixtures::ReadFile(dir.file("own.html")));
}

INSTANTIATE_TEST_SUITE_P(Sets, SampleSheets,
                         testing::Values(SampleSet{"aurora", "aurora.cnf", "color.kcf"},
                                         SampleSet{"boredom", "boredom.cnf", "standard.kcf"},
                                         SampleSet{"violetah", "violet.cnf", "viopal.kcf"},
                                         SampleSet{"washua", "washu.cnf", "washu.kcf"}),
                         [](const testing::TestParamInfo<SampleSet>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
