// SPDX-License-Identifier: MIT
// The picture display without a window: ColorCount, the palette built from
// the colour table, the off-screen picture, and drawing into it from a
// block whose header may lie.
#include <climits>
#include <vector>

#include "picture/display.h"
#include "picture_support.h"
#include "platform/core/gdi/surface.h"
#include "platform/gdi.h"
#include "support/fixtures.h"

namespace {

using fixtures::Bytes;
using fixtures::DibSpec;
using fixtures::MakeDib;
using picture_test::BlockWith;
using picture_test::LiveCountsGuard;
using picture_test::Word;

// The bytes of a packed DIB with this depth and declared colour count. The vector owns them, so a
// pointer from data() lasts only as long as the vector: in the test below, to the end of the
// EXPECT_EQ statement.
std::vector<BYTE> Header(uint16_t bitCount, uint32_t clrUsed) {
  DibSpec spec;
  spec.bitCount = bitCount;
  spec.clrUsed = clrUsed;
  std::string dib = MakeDib(spec);
  return std::vector<BYTE>(dib.begin(), dib.end());
}

TEST(ColorCount, FollowsColoursUsedThenBitsPerPixel) {
  struct Case {
    uint16_t bits;
    uint32_t used;
    WORD count;
  };
  // A declared count wins over the depth (4 bits with 5 used gives 5, not 16), and 0 means all the
  // depth allows: 2 for 1 bit, 256 for 8, none for 16 and 24. 65536 does not fit the WORD result,
  // and 256 is expected for it.
  for (Case c : {Case{1, 0, 2}, Case{4, 5, 5}, Case{8, 0, 256}, Case{24, 0, 0}, Case{8, 65536, 256},
                 Case{16, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.used << " used");
    EXPECT_EQ(ColorCount(Header(c.bits, c.used).data()), c.count);
  }
}

// The first call passes no buffer and only returns the number of entries; the second fills a
// vector of that size.
std::vector<PALETTEENTRY> Entries(HPALETTE palette) {
  std::vector<PALETTEENTRY> entries(GetPaletteEntries(palette, 0, 0, nullptr));
  GetPaletteEntries(palette, 0, static_cast<UINT>(entries.size()), entries.data());
  return entries;
}

TEST(BuildPicturePalette, TakesRedGreenBlueFromOffsetForty) {
  LiveCountsGuard counts;
  struct Case {
    const char* name;
    uint32_t headerSize;
    std::string table;
  };
  // A longer header does not move the table: it is still read at offset 40.
  std::string table = std::string("\x10\x20\x30\x40", 4) + std::string("\x01\x02\x03\x04", 4);
  for (Case c : {Case{"40-byte header", 40, table}, Case{"52-byte header", 52, ""}}) {
    SCOPED_TRACE(c.name);
    DibSpec spec;
    spec.headerSize = c.headerSize;
    spec.clrUsed = 2;
    spec.table = c.table;
    std::string dib = MakeDib(spec);
    // Bytes 40 to 47 lie inside the 52-byte header, so the colours are written over its last
    // fields, where the palette is expected to find them.
    if (c.headerSize != 40) dib.replace(40, 8, table);
    HGLOBAL block = BlockWith(dib + std::string(8, '\0'));
    HPALETTE palette = 0;
    ASSERT_EQ(BuildPicturePalette(&palette, block), 0);
    std::vector<PALETTEENTRY> entries = Entries(palette);
    ASSERT_EQ(entries.size(), 2u);
    // The table stores blue, green, red and a spare byte, so 10 20 30 40 gives red 0x30 and blue
    // 0x10. The spare 0x40 must not reach peFlags.
    EXPECT_EQ(entries[0].peRed, 0x30);
    EXPECT_EQ(entries[0].peGreen, 0x20);
    EXPECT_EQ(entries[0].peBlue, 0x10);
    EXPECT_EQ(entries[0].peFlags, 0);
    EXPECT_EQ(entries[1].peRed, 0x03);
    DeleteObject(palette);
    GlobalFree(block);
  }
}

TEST(BuildPicturePalette, MakesEntriesTheBlockLacksBlack) {
  LiveCountsGuard counts;
  DibSpec spec;
  spec.bitCount = 8;  // 256 colours declared, one and a half held
  // The second entry has its blue and green bytes but no red. It must come out wholly black, not
  // half filled, which is why the loop below starts at entry 1.
  spec.table = std::string("\x11\x22\x33\x00\x44\x55", 6);
  HGLOBAL block = BlockWith(MakeDib(spec));
  HPALETTE palette = 0;
  ASSERT_EQ(BuildPicturePalette(&palette, block), 0);
  std::vector<PALETTEENTRY> entries = Entries(palette);
  ASSERT_EQ(entries.size(), 256u);
  EXPECT_EQ(entries[0].peRed, 0x33);
  for (size_t i = 1; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].peRed + entries[i].peGreen + entries[i].peBlue, 0) << i;
  }
  DeleteObject(palette);
  GlobalFree(block);
}

TEST(BuildPicturePalette, FreesThePictureWhenTheRecordCannotBeHad) {
  LiveCountsGuard counts;
  HGLOBAL block = BlockWith(MakeDib(DibSpec{}) + std::string(1024, '\0'));
  size_t limit = GetAllocationLimit();
  // Too little for the palette's record on top of the picture, so the call must fail with code 6.
  // The old limit is put back straight after it, or later tests would fail to allocate.
  SetAllocationLimit(GlobalSize(block) + 16);
  // A marker value, to show that a failed call leaves the caller's handle as it was.
  HPALETTE palette = 0x7777;
  // On this failure the function frees the block itself, so there is no GlobalFree here as there
  // is after a success; the live counts would show a block left behind.
  EXPECT_EQ(BuildPicturePalette(&palette, block), 6);
  SetAllocationLimit(limit);
  EXPECT_EQ(palette, 0x7777);
}

// An off-screen picture of a block's size, drawn through its palette; its
// pixels rows top first, and everything released when it goes.
struct Drawn {
  // What DrawPictureToOffscreen returned; stays 0, with no pixels, when the off-screen picture
  // could not be opened.
  int result = 0;
  std::vector<uint32_t> pixels;
};

// Runs the whole sequence on one DIB: block, palette, off-screen picture, drawing, release. The
// DIB must hold at least 44 bytes, since that many are copied as its header.
Drawn DrawBlock(const std::string& dib) {
  HGLOBAL block = BlockWith(dib);
  HPALETTE palette = 0;
  BuildPicturePalette(&palette, block);
  std::vector<BYTE> header(dib.begin(), dib.begin() + 44);
  OffscreenRecord record{};
  Drawn drawn;
  if (OpenOffscreen(&record, 0, HeaderWidth(header.data()), HeaderRows(header.data()))) {
    Surface s;
    GetBitmapSurface(record.bitmap, &s);
    // A colour that none of the pictures use, so pixels the drawing never touched can be told from
    // drawn ones.
    std::fill(s.pixels, s.pixels + s.width * s.height, Word(9, 9, 9));
    drawn.result = DrawPictureToOffscreen(&record, 0, 0, palette, block);
    GetBitmapSurface(record.bitmap, &s);  // the words as they are now
    drawn.pixels.assign(s.pixels, s.pixels + s.width * s.height);
  }
  // Runs whether or not the opening succeeded, as the palette was made before it. The block is not
  // passed in and is freed separately.
  ReleasePicture(&record, &palette);
  GlobalFree(block);
  return drawn;
}

TEST(DrawPictureToOffscreen, FindsThePixelRowsAndShowsThemTheRightWayUp) {
  LiveCountsGuard counts;
  const std::string twoColours = Bytes({0, 0, 255, 0, 255, 0, 0, 0});  // red, blue
  const uint32_t red = Word(255, 0, 0), blue = Word(0, 0, 255), unset = Word(9, 9, 9);
  auto spec = [&](int height, uint16_t bits, uint32_t compression, std::string table,
                  std::string pixels, uint32_t used) {
    DibSpec s;
    s.width = 2;
    s.height = height;
    s.bitCount = bits;
    s.compression = compression;
    s.clrUsed = used;
    s.table = std::move(table);
    s.pixels = std::move(pixels);
    return s;
  };
  // The rows begin at 48 + 8 = 56, after two colours of 4 bytes; counting from offset 40 would
  // give 48.
  DibSpec longHeader = spec(1, 8, BI_RGB, twoColours, Bytes({1, 0, 0, 0}), 2);
  longHeader.headerSize = 48;  // the rows follow the header size, not offset 40
  struct Case {
    const char* name;
    std::string dib;
    std::vector<uint32_t> expected;
  };
  // Each row is padded to 4 bytes. The indices 0 1 / 1 0 are red blue / blue red: stored
  // bottom-up, the second row is shown on top; with height -2 the first is. In the masks case, 00
  // F8 is the word 0xF800, all red, and 1F 00 is all blue.
  std::vector<Case> cases = {
      {"bottom-up",
       MakeDib(spec(2, 8, BI_RGB, twoColours, Bytes({0, 1, 0, 0, 1, 0, 0, 0}), 2)),
       {blue, red, red, blue}},
      {"top-down",
       MakeDib(spec(-2, 8, BI_RGB, twoColours, Bytes({0, 1, 0, 0, 1, 0, 0, 0}), 2)),
       {red, blue, blue, red}},
      {"masks after a 40-byte header",
       MakeDib(
           spec(1, 16, BI_BITFIELDS,
                picture_test::Le32(0xF800) + picture_test::Le32(0x07E0) + picture_test::Le32(0x1F),
                Bytes({0x00, 0xF8, 0x1F, 0x00}), 0)),
       {red, blue}},
      {"header of 48 bytes", MakeDib(longHeader), {blue, red}},
      {"rows past the block", MakeDib(spec(1, 8, BI_RGB, twoColours, "", 65535)), {unset, unset}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawn drawn = DrawBlock(c.dib);
    // Also 1 for rows past the block: 65535 colours put the rows beyond its end, and the drawing
    // reports success with the pixels left unset.
    EXPECT_EQ(drawn.result, 1);
    EXPECT_EQ(drawn.pixels, c.expected);
  }
}

TEST(OffscreenPicture, OpensClosesAndFailsLeavingNothing) {
  LiveCountsGuard counts;
  OffscreenRecord record{};
  EXPECT_EQ(CloseOffscreen(&record), 0);
  for (FaultKind fault : {FaultKind::MemoryDC, FaultKind::Bitmap}) {
    FailNextCreate(fault);
    EXPECT_EQ(OpenOffscreen(&record, 0, 4, 4), 0);
    // After either fault the record must read as closed; a memory DC made before the bitmap failed
    // may not stay behind.
    EXPECT_EQ(record.memoryDC, 0);
  }
  ASSERT_EQ(OpenOffscreen(&record, 0, 4, 3), 1);
  EXPECT_EQ(DrawPictureToOffscreen(&record, 0, 0, 0, 0), 0);  // no block, no palette
  EXPECT_EQ(GetSelectedBitmap(record.memoryDC), record.bitmap);
  // Selecting twice keeps the palette the context had before the first time.
  LOGPALETTE empty{0x300, 0, {}};
  HPALETTE first = CreatePalette(&empty), second = CreatePalette(&empty);
  SelectOffscreenPalette(&record, first);
  HPALETTE original = record.previousPalette;
  SelectOffscreenPalette(&record, second);
  EXPECT_EQ(record.previousPalette, original);
  EXPECT_EQ(record.palette, second);
  EXPECT_NE(original, first);

  // Blitting copies the whole bitmap and leaves the palette selected in the target.
  Surface s;
  GetBitmapSurface(record.bitmap, &s);
  std::fill(s.pixels, s.pixels + s.width * s.height, Word(7, 7, 7));
  OffscreenRecord target{};
  ASSERT_EQ(OpenOffscreen(&target, 0, 6, 5), 1);
  // The 4 x 3 bitmap placed at (1, 1) covers columns 1 to 4 and rows 1 to 3. So (4, 3) is the last
  // pixel copied, while (5, 3) and (4, 4) lie just outside and stay black.
  EXPECT_EQ(BlitOffscreen(target.memoryDC, 1, 1, &record), 1);
  EXPECT_EQ(GetPixel(target.memoryDC, 1, 1), RGB(7, 7, 7));
  EXPECT_EQ(GetPixel(target.memoryDC, 4, 3), RGB(7, 7, 7));
  EXPECT_EQ(GetPixel(target.memoryDC, 5, 3), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(target.memoryDC, 4, 4), RGB(0, 0, 0));
  // SelectPalette returns the palette it replaces, which shows that the blit left `second`
  // selected. It also takes `second` out of the target before that is closed.
  EXPECT_EQ(SelectPalette(target.memoryDC, original, FALSE), second);
  CloseOffscreen(&target);

  // Releases the palette it is handed, `first`, although `second` is the one selected in the
  // record. `second` is therefore still alive and is deleted by the test.
  ReleasePicture(&record, &first);
  EXPECT_EQ(record.memoryDC, 0);
  EXPECT_EQ(first, 0);
  EXPECT_TRUE(DeleteObject(second));
  EXPECT_EQ(BlitOffscreen(target.memoryDC, 0, 0, &record), 0);
}

}  // namespace
