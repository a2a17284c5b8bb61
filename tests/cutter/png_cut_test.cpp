// SPDX-License-Identifier: MIT
// PNG pictures cut as BMPs are: a picture saved as PNG (palette of 1 to 8
// bits, greys of 1 to 8 bits, interlaced or not) gives byte for byte the
// files the same picture saved as BMP gives, found beside the list after
// .DIB and .BMP; a PNG that cannot be cut says why, in the interface's
// language, and fails its list.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "cutter/cutter_support.h"
#include "support/locale.h"
#include "support/png_file.h"
#include "support/text_lines.h"

namespace {

using cutter_test::CutterTest;
using cutter_test::Lines;
using cutter_test::Painting;
using fixtures::PngKind;
using fixtures::PngSpec;
using fixtures::PrintTo;

// Frames whose content takes every colour the picture has: a plain cel, one
// with the offset mark and, with four colours or more, a twin pair.
Painting Framed(const std::vector<fixtures::Rgb>& colors) {
  const int levels = static_cast<int>(colors.size());
  Painting p(60, 24, 0, colors);
  p.Frame(2, 2, 14, 14, 1);
  for (int i = 0; i < 16; ++i)
    p.At(5 + i % 8, 5 + i / 8 * 3) = static_cast<uint8_t>(1 + i % (levels - 1));
  p.Frame(18, 2, 32, 16, 1);
  p.At(20, 3) = static_cast<uint8_t>(levels - 1);
  p.Fill(24, 8, 28, 12, static_cast<uint8_t>(levels - 1));
  if (levels >= 4) {
    for (int left : {36, 48}) {
      p.Frame(left, 2, left + 10, 12, 2);
      p.At(left + 1, 3) = 3;
    }
    p.Fill(39, 5, 44, 10, 1);
    p.Fill(51, 5, 53, 7, 3);
  }
  return p;
}

// Every file of the folder but the picture, with its bytes.
std::map<std::string, std::string> Outputs(const std::string& folder, const std::string& picture) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename() != picture)
      files[entry.path().filename().string()] = fixtures::ReadFile(entry.path().string());
  return files;
}

struct SameCase {
  const char* name;
  PngSpec spec;
  int colors;  // palette entries
};

class PngLikeBmpTest : public CutterTest, public ::testing::WithParamInterface<SameCase> {};

TEST_P(PngLikeBmpTest, GivesTheSameFiles) {
  const SameCase& c = GetParam();
  const Painting picture =
      Framed(c.spec.kind == PngKind::Grey ? fixtures::GreyLevels(c.spec.bitDepth)
                                          : fixtures::DistinctColors(c.colors));
  const std::string list = "body\narm\nleg\n%set\n";
  fixtures::TempDir bmp, png;
  fixtures::WriteFile(bmp.file("set.cpn"), list);
  fixtures::WriteFile(bmp.file("set.BMP"), picture.Bmp());
  fixtures::WriteFile(png.file("set.cpn"), list);
  fixtures::WriteFile(
      png.file("set.PNG"),
      fixtures::MakePng(picture.width, picture.height, picture.pixels, picture.colors, c.spec));

  const fixtures::ProgramResult fromBmp =
      fixtures::RunProgram(PICTRIM_CUT_EXE, {"--cnf", "set.cpn"}, bmp.path());
  const fixtures::ProgramResult fromPng =
      fixtures::RunProgram(PICTRIM_CUT_EXE, {"--cnf", "set.cpn"}, png.path());

  EXPECT_EQ(fromPng.status, 0) << fromPng.err;
  // A picture of few colours has fewer frames than names: the line naming
  // them names the list, in its own folder.
  const auto inSet = [](std::string err, const std::string& folder) {
    for (size_t at; (at = err.find(folder)) != std::string::npos;)
      err.replace(at, folder.size(), "SET");
    return err;
  };
  EXPECT_EQ(inSet(fromPng.err, png.path()), inSet(fromBmp.err, bmp.path()));
  EXPECT_EQ(Lines(fromPng.out).size(), Lines(fromBmp.out).size()) << fromPng.out;
  const auto files = Outputs(png.path(), "set.PNG");
  EXPECT_EQ(files, Outputs(bmp.path(), "set.BMP"));
  EXPECT_GE(files.size(), c.colors >= 4 ? 6u : 4u)
      << "the cels, the palette file, the configuration";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PngLikeBmpTest,
    ::testing::Values(SameCase{"Palette1", {PngKind::Palette, 1, false}, 2},
                      SameCase{"Palette2", {PngKind::Palette, 2, false}, 4},
                      SameCase{"Palette4Of11", {PngKind::Palette, 4, false}, 11},
                      SameCase{"Palette8", {PngKind::Palette, 8, false}, 256},
                      SameCase{"Palette8Interlaced", {PngKind::Palette, 8, true}, 40},
                      SameCase{"Palette2Interlaced", {PngKind::Palette, 2, true}, 4},
                      SameCase{"Grey2", {PngKind::Grey, 2, false}, 4},
                      SameCase{"Grey4Interlaced", {PngKind::Grey, 4, true}, 16},
                      SameCase{"Grey8", {PngKind::Grey, 8, false}, 256}),
    fixtures::CaseName<SameCase>);

struct RefusedCase {
  const char* name;
  std::string file;
  const char* japanese;
  const char* why;  // in English
};

class PngRefusedTest : public CutterTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PngRefusedTest, SaysWhyAndFailsTheList) {
  const RefusedCase& c = GetParam();
  fixtures::WriteFile(set.file("pic.png"), c.file);
  fixtures::WriteFile(set.file("set.cpn"), "<pic.png\nbody\n");
  const struct {
    const char* lang;
    std::string why;
  } languages[] = {{"ja_JP.UTF-8", std::string("セルにできる絵ではありません: ") + c.japanese},
                   {"en_US.UTF-8", std::string("not a picture that can be cut: ") + c.why}};
  for (const auto& language : languages) {
    SCOPED_TRACE(language.lang);
    fixtures::ScopedLocale locale(language.lang);
    fixtures::ProgramResult r = Cut({"set.cpn"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "pictrim-cut: " + set.file("pic.png") + ": " + language.why + "\n");
  }
}

const Painting Small = Framed(fixtures::DistinctColors(4));
const std::string SmallPng =
    fixtures::MakePng(Small.width, Small.height, Small.pixels, Small.colors, {});

// A bit of the header chunk's checksum flipped (after the signature, the
// chunk's length and type, and its 13 bytes).
std::string Flipped(std::string png) {
  png[8 + 4 + 4 + 13] ^= 0x10;
  return png;
}

void PutBig32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The small PNG's header chunk (after the 8-byte signature) with another
// width, its checksum made anew.
std::string Widened(std::string png, uint32_t width) {
  PutBig32(png, 16, width);
  PutBig32(png, 29, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(&png[12]), 17)));
  return png;
}

// The small PNG's signature and header, then a text chunk that declares
// 0x7fffffff bytes and holds a few: 141 bytes in all.
std::string HugeTextChunk() {
  std::string png = SmallPng.substr(0, 8 + 25);
  std::string chunk(8, '\0');
  PutBig32(chunk, 0, 0x7FFFFFFF);
  chunk.replace(4, 4, "tEXt");
  return png + chunk + "Comment" + std::string(1, '\0') + std::string(141 - 33 - 8 - 8, 'x');
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngRefusedTest,
    ::testing::Values(
        RefusedCase{"Truecolour",
                    fixtures::MakePng(Small.width, Small.height, Small.pixels, Small.colors,
                                      {PngKind::Rgb, 8, false}),
                    "256 色以下ではなく、フルカラーの PNG です",
                    "it is a truecolour PNG, not one of at most 256 colours"},
        RefusedCase{"GreyAlpha",
                    fixtures::MakePng(Small.width, Small.height, Small.pixels, Small.colors,
                                      {PngKind::GreyAlpha, 8, false}),
                    "アルファチャンネル付きのグレースケールの PNG です",
                    "it is a greyscale PNG with an alpha channel"},
        RefusedCase{"Grey16",
                    fixtures::MakePng(Small.width, Small.height, Small.pixels, Small.colors,
                                      {PngKind::Grey16, 16, false}),
                    "グレーが 16 ビットで、256 色を超えています",
                    "it is a 16-bit greyscale PNG: more than 256 colours"},
        RefusedCase{"Rows601",
                    fixtures::MakePng(3, 601, std::vector<uint8_t>(3 * 601, 0), Small.colors, {}),
                    "縦が 600 ピクセルを超えています", "it has more than 600 rows"},
        RefusedCase{"Columns32768",
                    fixtures::MakePng(32768, 1, std::vector<uint8_t>(32768, 0),
                                      fixtures::DistinctColors(2), {PngKind::Palette, 1, false}),
                    "横が 32767 ピクセルを超えています", "it is wider than 32767 pixels"},
        // libpng's own limit on the width lies above the program's.
        RefusedCase{"Columns2000000", Widened(SmallPng, 2000000),
                    "横が 32767 ピクセルを超えています", "it is wider than 32767 pixels"},
        // Chunks other than the image's own are skipped unread.
        RefusedCase{"HugeTextChunk", HugeTextChunk(),
                    "PNG が壊れています: ファイルが途中で終わっています",
                    "the PNG is damaged: the file ends early"},
        RefusedCase{"CutShort", SmallPng.substr(0, SmallPng.size() - 20),
                    "PNG が壊れています: ファイルが途中で終わっています",
                    "the PNG is damaged: the file ends early"},
        // libpng's own words stay as it gives them.
        RefusedCase{"BadChecksum", Flipped(SmallPng), "PNG が壊れています: IHDR: CRC error",
                    "the PNG is damaged: IHDR: CRC error"}),
    fixtures::CaseName<RefusedCase>);

#if defined(__SANITIZE_ADDRESS__)
#define PICTRIM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PICTRIM_ASAN 1
#endif
#endif

// A chunk that declares 2 GiB is skipped, never allocated: the run stays
// within an address space of 256 MB.
TEST_F(CutterTest, HugeChunkIsNotAllocated) {
#ifdef PICTRIM_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves";
#endif
  fixtures::ScopedLocale english("en_US.UTF-8");
  ASSERT_EQ(HugeTextChunk().size(), 141u);
  fixtures::WriteFile(set.file("pic.png"), HugeTextChunk());
  fixtures::WriteFile(set.file("set.cpn"), "<pic.png\nbody\n");
  const fixtures::ProgramResult r = fixtures::RunProgram(
      "/bin/sh", {"-c", "ulimit -v 262144; exec \"$0\" \"$@\"", PICTRIM_CUT_EXE, "set.cpn"},
      set.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "pictrim-cut: " + set.file("pic.png") +
                ": not a picture that can be cut: the PNG is damaged: the file ends early\n");
}

}  // namespace
