// SPDX-License-Identifier: MIT
// Cel and palette files read from their bytes: each form, each size, and
// what is too short, of another kind, or damaged.
#include <gtest/gtest.h>

#include "kiss/cel_file.h"
#include "kiss/kiss_files.h"
#include "kiss/palette_file.h"
#include "support/text_lines.h"

namespace {

using fixtures::Bytes;
using fixtures::Le16;
using fixtures::PrintTo;
using kissfiles::CelHeader;
using kissfiles::PaletteHeader;

struct CelCase {
  const char* name;
  std::string bytes;
  KissReason read;
  int width, height, x, y, bits;
  std::vector<uint8_t> pixels;  // indices; for 32 bits the stored bytes
};

class CelCases : public testing::TestWithParam<CelCase> {};

TEST_P(CelCases, Reads) {
  const CelCase& p = GetParam();
  KissCel cel;
  ASSERT_EQ(ReadCelHeader(p.bytes, &cel), p.read);
  if (p.read == KISS_CEL_KIND) {
    EXPECT_EQ(cel.bits, p.bits);
  }
  if (p.read != KISS_READ) return;
  EXPECT_EQ(cel.width, p.width);
  EXPECT_EQ(cel.height, p.height);
  EXPECT_EQ(cel.xOffset, p.x);
  EXPECT_EQ(cel.yOffset, p.y);
  EXPECT_EQ(cel.bits, p.bits);
  if (cel.bits == 32) {
    const std::string stored = CelPixelBytes(p.bytes, cel);
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.end()), p.pixels);
  } else {
    EXPECT_EQ(CelIndices(p.bytes, cel), p.pixels);
  }
  if (cel.form == KISS_CEL_GS) {
    EXPECT_EQ(std::string(cel.header, cel.header + 32), p.bytes.substr(0, 32));
  }
  // Written again from what was read: the same bytes.
  if (cel.bits != 32) {
    EXPECT_EQ(CelFileBytes(cel, CelIndices(p.bytes, cel), CelRest(p.bytes, cel)), p.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CelCases,
    testing::Values(
        CelCase{"Gs8WithOffsets",
                CelHeader(8, 2, 2, 300, 7) + Bytes({0, 1, 254, 255}),
                KISS_READ,
                2,
                2,
                300,
                7,
                8,
                {0, 1, 254, 255}},
        CelCase{"Gs4OddWidthHighNibbleFirst",
                CelHeader(4, 3, 2) + Bytes({0x12, 0x30, 0xAB, 0xC0}),
                KISS_READ,
                3,
                2,
                0,
                0,
                4,
                {1, 2, 3, 10, 11, 12}},
        // A row's unused nibble and bytes after the pixels are kept apart.
        CelCase{"Gs4RowEndsAndTail",
                CelHeader(4, 1, 2, 3, 4).replace(16, 1, "\x01") + Bytes({0x15, 0x2F}) + "tail",
                KISS_READ,
                1,
                2,
                3,
                4,
                4,
                {1, 2}},
        CelCase{"OldForm",
                Le16(3) + Le16(1) + Bytes({0xF1, 0x20}),
                KISS_READ,
                3,
                1,
                0,
                0,
                4,
                {15, 1, 2}},
        // CKiSS: blue, green, red, alpha; marked 0x20 or 0x21.
        CelCase{"ThirtyTwoBits",
                CelHeader(32, 1, 1) + Bytes({1, 2, 3, 4}),
                KISS_READ,
                1,
                1,
                0,
                0,
                32,
                {1, 2, 3, 4}},
        CelCase{"ThirtyTwoBitsColourMark",
                CelHeader(32, 2, 1, 5, 6, 0x21) + "abcdefgh",
                KISS_READ,
                2,
                1,
                5,
                6,
                32,
                {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}},
        CelCase{"SixteenBitsIsAKindNotRead",
                CelHeader(16, 1, 1) + "xx",
                KISS_CEL_KIND,
                0,
                0,
                0,
                0,
                16,
                {}},
        CelCase{"ColourMarkWithIndices", CelHeader(8, 1, 1, 0, 0, 0x21) + "x", KISS_CEL_DAMAGED},
        CelCase{"ThirtyTwoBitsShort", CelHeader(32, 2, 2) + "xxxxxxxxxxxxxxx", KISS_CEL_DAMAGED},
        CelCase{"Gs8Short", CelHeader(8, 2, 2) + Bytes({1, 2, 3}), KISS_CEL_DAMAGED},
        CelCase{"OldFormShort", Le16(4) + Le16(4) + Bytes({1}), KISS_CEL_DAMAGED},
        CelCase{"HeaderShort", "KiSS" + Bytes({0x20, 8}), KISS_CEL_DAMAGED},
        CelCase{"PaletteMark", CelHeader(8, 1, 1).replace(4, 1, "\x10") + "x", KISS_CEL_DAMAGED},
        CelCase{"ZeroWidth", CelHeader(8, 0, 5), KISS_CEL_DAMAGED},
        CelCase{"HugeSizeShortFile", CelHeader(8, 65535, 65535) + "x", KISS_CEL_DAMAGED},
        CelCase{"TooShortForAnything", Bytes({1, 0}), KISS_CEL_DAMAGED}),
    fixtures::CaseName<CelCase>);

struct PaletteCase {
  const char* name;
  std::string bytes;
  KissReason read;
  KissPaletteForm form;
  int bits, colors, groups;
  std::vector<uint8_t> firstColours;  // the first group's first colours, RGB
};

class PaletteCases : public testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteCases, Reads) {
  const PaletteCase& p = GetParam();
  KissPalette palette;
  ASSERT_EQ(ReadPaletteFile(p.bytes, &palette), p.read);
  if (p.read != KISS_READ) {
    EXPECT_TRUE(palette.rgb.empty());
    return;
  }
  EXPECT_EQ(palette.form, p.form);
  EXPECT_EQ(palette.bits, p.bits);
  EXPECT_EQ(palette.colors, p.colors);
  EXPECT_EQ(palette.groups, p.groups);
  EXPECT_EQ(palette.rgb.size(), static_cast<size_t>(p.colors * p.groups * 3));
  EXPECT_EQ(std::vector<uint8_t>(palette.rgb.begin(), palette.rgb.begin() + p.firstColours.size()),
            p.firstColours);
  EXPECT_EQ(PaletteFileBytes(palette, PaletteRest(p.bytes, palette)), p.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PaletteCases,
    testing::Values(
        PaletteCase{"Gs24TwoGroups",
                    PaletteHeader(24, 2, 2) + Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
                    KISS_READ,
                    KISS_PALETTE_GS,
                    24,
                    2,
                    2,
                    {1, 2, 3, 4, 5, 6}},
        // Red high and blue low in the first byte, green low in the second.
        PaletteCase{"Gs12",
                    PaletteHeader(12, 2, 1) + Bytes({0xF0, 0x0A, 0x1E, 0xF3}),
                    KISS_READ,
                    KISS_PALETTE_GS,
                    12,
                    2,
                    1,
                    {255, 170, 0, 17, 51, 238}},
        PaletteCase{"OldTwelveBit32Bytes",
                    Bytes({0x0F, 0x00, 0x70, 0x07}) + std::string(28, '\0'),
                    KISS_READ,
                    KISS_PALETTE_OLD,
                    12,
                    16,
                    1,
                    {0, 0, 255, 119, 119, 0}},
        // The spare nibble of a 12-bit colour and bytes after the colours.
        PaletteCase{"Gs12SpareAndTail",
                    PaletteHeader(12, 1, 1).replace(20, 2, "ab") + Bytes({0x12, 0x93}) + "x",
                    KISS_READ,
                    KISS_PALETTE_GS,
                    12,
                    1,
                    1,
                    {17, 51, 34}},
        PaletteCase{"OldTwelveBitGroups",
                    std::string(32 * 3, '\0'),
                    KISS_READ,
                    KISS_PALETTE_OLD,
                    12,
                    16,
                    3,
                    {0, 0, 0}},
        PaletteCase{"OldShort", std::string(31, '\0'), KISS_PALETTE_DAMAGED},
        PaletteCase{"Gs24Short", PaletteHeader(24, 16, 2) + std::string(16 * 3, '\0'),
                    KISS_PALETTE_DAMAGED},
        PaletteCase{"NoColours", PaletteHeader(24, 0, 1), KISS_PALETTE_DAMAGED},
        PaletteCase{"SixteenBits", PaletteHeader(16, 1, 1) + "xx", KISS_PALETTE_DAMAGED},
        PaletteCase{"CelMark", CelHeader(8, 1, 1) + "x", KISS_PALETTE_DAMAGED}),
    fixtures::CaseName<PaletteCase>);

// Records made afresh, as the sheet's cut makes them: the header's fields
// from the record, the pixels packed at its bits, colours at their bits.
TEST(FormatsWriteTest, RecordsMadeAfreshWriteTheirForm) {
  KissCel cel;
  cel.bits = 4;
  cel.width = 3;
  cel.height = 1;
  cel.xOffset = 258;
  cel.yOffset = 1;
  EXPECT_EQ(CelFileBytes(cel, {1, 2, 0x1F}), CelHeader(4, 3, 1, 258, 1) + Bytes({0x12, 0xF0}));
  cel.bits = 8;
  EXPECT_EQ(CelFileBytes(cel, {1, 2, 200}), CelHeader(8, 3, 1, 258, 1) + Bytes({1, 2, 200}));
  EXPECT_EQ(CelFileBytes(cel, {1, 2}), "") << "fewer indices than pixels";
  cel.form = KISS_CEL_OLD;
  cel.bits = 4;
  EXPECT_EQ(CelFileBytes(cel, {1, 2, 3}), Le16(3) + Le16(1) + Bytes({0x12, 0x30}));

  KissPalette palette;
  palette.bits = 12;
  palette.colors = 2;
  palette.groups = 1;
  // 8 rounds down to 0, 9 up to 17; 255 is 15.
  palette.rgb = {255, 8, 9, 0, 17, 34};
  EXPECT_EQ(PaletteFileBytes(palette), PaletteHeader(12, 2, 1) + Bytes({0xF1, 0x00, 0x02, 0x01}));
  palette.bits = 24;
  EXPECT_EQ(PaletteFileBytes(palette),
            PaletteHeader(24, 2, 1) + Bytes({255, 8, 9, 0, 17, 34}));
}

}  // namespace
