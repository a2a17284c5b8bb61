// SPDX-License-Identifier: MIT
// Logical palettes: entries in and out, selecting and realizing, and the
// nearest index (exact colours, ties, palettes of no entries).
#include <vector>

#include "gdi_support.h"

namespace {

using gdi_test::LiveCountsGuard;
using gdi_test::Palette;

TEST(Palettes, NearestIndexIsTheClosestColourLowestIndexFirst) {
  LiveCountsGuard counts;
  Palette palette({{0, 0, 0, 0}, {10, 10, 10, 0}, {200, 0, 0, 0}, {10, 10, 10, 0}, {0, 0, 20, 0}});
  struct Case {
    COLORREF color;
    UINT index;
  };
  for (Case c : {Case{RGB(10, 10, 10), 1},  // exact, duplicated: the lower index
                 Case{RGB(0, 0, 20), 4},    // exact
                 Case{RGB(150, 0, 0), 2},   // nearest
                 Case{RGB(0, 0, 10), 0},    // tie between 0 and 4: the lower
                 Case{RGB(255, 255, 255), 2}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.color);
    EXPECT_EQ(GetNearestPaletteIndex(palette.handle(), c.color), c.index);
  }
  Palette empty({});
  EXPECT_NE(empty.handle(), 0);
  EXPECT_EQ(GetNearestPaletteIndex(empty.handle(), RGB(1, 2, 3)), 0u);
}

TEST(Palettes, EntriesComeBackAsGiven) {
  LiveCountsGuard counts;
  Palette palette({{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}});
  PALETTEENTRY out[4] = {};
  EXPECT_EQ(GetPaletteEntries(palette.handle(), 1, 4, out), 2u);
  EXPECT_EQ(out[0].peRed, 4);
  EXPECT_EQ(out[1].peBlue, 9);
  EXPECT_EQ(GetPaletteEntries(palette.handle(), 3, 1, out), 0u);
  EXPECT_EQ(GetPaletteEntries(palette.handle(), 0, 0, nullptr), 3u);
}

TEST(Palettes, SelectingAndRealizingChangesNoColour) {
  LiveCountsGuard counts;
  Palette palette({{255, 0, 0, 0}});
  gdi_test::Canvas canvas(1, 1);
  HPALETTE previous = SelectPalette(canvas.dc(), palette.handle(), FALSE);
  EXPECT_NE(previous, 0);
  EXPECT_EQ(RealizePalette(canvas.dc()), 0u);
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), RGB(0x12, 0x34, 0x56));
  EXPECT_FALSE(DeleteObject(palette.handle()));  // still selected
  EXPECT_EQ(SelectPalette(canvas.dc(), previous, FALSE), palette.handle());
}

}  // namespace
