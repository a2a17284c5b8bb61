// SPDX-License-Identifier: MIT
// Device contexts and GDI objects: what a memory device context starts
// with, selecting and the displaced object, deleting, compatible bitmaps,
// pens, injected faults, and the live counts.
#include "gdi_support.h"
#include "platform/testing.h"

namespace {

using gdi_test::LiveCountsGuard;
using gdi_test::Word;

TEST(DeviceContexts, SelectingGivesBackTheDisplacedObject) {
  LiveCountsGuard counts;
  // The counts are compared as differences from this snapshot, so objects already alive when the
  // test starts do not disturb the sums.
  LiveCounts before = GetLiveCounts();
  HDC dc = CreateCompatibleDC(0);
  ASSERT_NE(dc, 0);
  HBITMAP firstDefault = GetSelectedBitmap(dc);
  BITMAP size{};
  ASSERT_EQ(GetObject(firstDefault, sizeof size, &size), static_cast<int>(sizeof size));
  EXPECT_EQ(size.bmWidth, 1);  // a fresh memory DC holds a 1 x 1 bitmap
  EXPECT_EQ(size.bmHeight, 1);

  HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 2);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  EXPECT_EQ(SelectObject(dc, bitmap), firstDefault);
  HGDIOBJ defaultPen = SelectObject(dc, pen);
  HGDIOBJ defaultBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  EXPECT_NE(defaultPen, 0);
  EXPECT_EQ(defaultBrush, GetStockObject(WHITE_BRUSH));
  LiveCounts during = GetLiveCounts();
  EXPECT_EQ(during.deviceContexts, before.deviceContexts + 1);
  EXPECT_EQ(during.bitmaps, before.bitmaps + 1);
  EXPECT_EQ(during.pens, before.pens + 1);
  // The bitmap and the pen make the 2; the brush selected above is a stock object and adds
  // nothing.
  EXPECT_EQ(during.selected, before.selected + 2);  // stock objects are not counted

  // Selected objects cannot be deleted, nor a bitmap selected twice.
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(pen));
  // The bitmap is still selected into `dc`, so a second context gets 0 and keeps what it had.
  HDC other = CreateCompatibleDC(dc);
  EXPECT_EQ(SelectObject(other, bitmap), 0);
  DeleteDC(other);

  ASSERT_EQ(GetObject(bitmap, sizeof size, &size), static_cast<int>(sizeof size));
  EXPECT_EQ(size.bmWidth, 3);
  EXPECT_EQ(size.bmHeight, 2);
  // (2, 1) is the last pixel of a 3 x 2 bitmap; one step further out would give CLR_INVALID
  // instead of a colour.
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 0));  // a fresh bitmap is black

  // Putting the defaults back has to come before the deletes, which are refused while the bitmap
  // and pen are selected.
  EXPECT_EQ(SelectObject(dc, firstDefault), bitmap);
  EXPECT_EQ(SelectObject(dc, defaultPen), pen);
  EXPECT_EQ(SelectObject(dc, defaultBrush), GetStockObject(NULL_BRUSH));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));  // gone
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  // Stock objects survive DeleteObject.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  // The default bitmap still answers after the context it was found in is deleted.
  EXPECT_NE(GetObject(firstDefault, sizeof size, &size), 0);
}

TEST(DeviceContexts, DeletingADCDeselectsItsObjects) {
  LiveCountsGuard counts;
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  SelectObject(dc, bitmap);
  // The bitmap is left selected on purpose: the delete below succeeds only if DeleteDC has
  // released it.
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(CompatibleBitmaps, RefuseSizesThatCannotBeMade) {
  LiveCountsGuard counts;
  struct Size {
    int width, height;
  };
  // Zero and negative sides come first, then sizes too large. At 4 bytes a pixel, 32767 x 32767
  // needs 4,294,705,156 bytes, just under 2^32; the last pair, multiplied in 32 bits, would wrap
  // round to a single pixel.
  for (Size s : {Size{0, 5}, Size{5, 0}, Size{-1, 5}, Size{5, -1}, Size{32767, 32767},
                 Size{0x7FFFFFFF, 0x7FFFFFFF}}) {
    SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
    EXPECT_EQ(CreateCompatibleBitmap(0, s.width, s.height), 0);
  }
  // The limit outlives the test, so it is saved here and put back at the end.
  size_t limit = GetAllocationLimit();
  // 400 bytes hold 100 pixels: 10 x 11 needs 440 and fails, while 10 x 10 needs exactly 400 and
  // passes, so the limit itself is allowed.
  SetAllocationLimit(4 * 100);
  EXPECT_EQ(CreateCompatibleBitmap(0, 10, 11), 0);
  HBITMAP fits = CreateCompatibleBitmap(0, 10, 10);
  EXPECT_NE(fits, 0);
  DeleteObject(fits);
  SetAllocationLimit(limit);
}

TEST(InjectedFaults, FailTheNextCreationOnce) {
  LiveCountsGuard counts;
  LOGPALETTE record{0x300, 0, {}};
  // Each fault is armed, then the same call is made twice: the first fails, the second shows the
  // fault was used up.
  FailNextCreate(FaultKind::MemoryDC);
  EXPECT_EQ(CreateCompatibleDC(0), 0);
  HDC dc = CreateCompatibleDC(0);
  EXPECT_NE(dc, 0);
  FailNextCreate(FaultKind::Bitmap);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 1, 1), 0);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 1, 1);
  EXPECT_NE(bitmap, 0);
  FailNextCreate(FaultKind::Palette);
  EXPECT_EQ(CreatePalette(&record), 0);
  HPALETTE palette = CreatePalette(&record);
  EXPECT_NE(palette, 0);
  FailNextCreate(FaultKind::MemoryDC);
  // Without this call the armed fault would make the next CreateCompatibleDC return 0.
  ClearInjectedFaults();
  HDC second = CreateCompatibleDC(0);
  EXPECT_NE(second, 0);
  DeleteDC(second);
  DeleteObject(palette);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// The handle types convert to one another at compile time, so a wrong kind can only be caught when
// the call runs.
TEST(Handles, OfTheWrongKindAreRefused) {
  LiveCountsGuard counts;
  HDC dc = CreateCompatibleDC(0);
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  EXPECT_EQ(SelectObject(dc, dc), 0);
  EXPECT_EQ(SelectObject(pen, pen), 0);
  EXPECT_EQ(SelectPalette(dc, pen, FALSE), 0);
  EXPECT_EQ(GetPixel(pen, 0, 0), CLR_INVALID);
  EXPECT_EQ(CreatePen(PS_SOLID, 3, 0), 0);  // only one-pixel pens
  // A refused delete leaves the context alive, so DeleteDC is still needed below.
  EXPECT_FALSE(DeleteObject(dc));
  DeleteObject(pen);
  DeleteDC(dc);
}

}  // namespace
