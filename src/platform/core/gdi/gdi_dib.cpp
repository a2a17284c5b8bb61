// SPDX-License-Identifier: MIT
// DIBs in and out. StretchDIBits, 1:1 only: finds the locked block that
// holds the header and the pixel rows, so that the decoder never reads past
// it, and draws into the device context's pixels (an indexed picture over a
// whole bitmap: its indices, the words left to be written when needed).
// GetDIBits: a bitmap's rows as a 32-bit DIB, or as an 8-bit one of the
// nearest entries of the device context's palette.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/bytes.h"
#include "platform/core/gdi/dib.h"
#include "platform/core/gdi/gdi_internal.h"
#include "platform/core/task/memory_internal.h"

namespace {

// How many bytes from `p` lie in its locked block; false when in none.
bool BytesInBlock(const void* p, size_t* bytes) {
  const BYTE *start, *end;
  if (!p || !FindLockedBlock(p, &start, &end)) return false;
  *bytes = static_cast<size_t>(end - static_cast<const BYTE*>(p));
  return true;
}

}  // namespace

BITMAPINFOHEADER ReadBitmapInfoHeader(const BYTE* b) {
  BITMAPINFOHEADER h;
  h.biSize = ReadLe32(b);
  h.biWidth = static_cast<LONG>(ReadLe32(b + 4));
  h.biHeight = static_cast<LONG>(ReadLe32(b + 8));
  h.biPlanes = ReadLe16(b + 12);
  h.biBitCount = ReadLe16(b + 14);
  h.biCompression = ReadLe32(b + 16);
  h.biSizeImage = ReadLe32(b + 20);
  h.biXPelsPerMeter = static_cast<LONG>(ReadLe32(b + 24));
  h.biYPelsPerMeter = static_cast<LONG>(ReadLe32(b + 28));
  h.biClrUsed = ReadLe32(b + 32);
  h.biClrImportant = ReadLe32(b + 36);
  return h;
}

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const void* info, UINT usage,
                  DWORD rop) {
  gdi::DeviceContext* context = gdi::FindDC(dc);
  Surface target;
  if (!context || !gdi::DCSurface(*context, gdi::Access::Size, &target)) return 0;
  if (usage != DIB_RGB_COLORS || rop != SRCCOPY) return 0;
  if (destWidth != srcWidth || destHeight != srcHeight) return 0;  // no stretching
  dib::Source source{static_cast<const BYTE*>(info), 0, static_cast<const BYTE*>(bits), 0};
  if (!BytesInBlock(info, &source.infoBytes) || !BytesInBlock(bits, &source.bitsBytes)) return 0;
  context->drewPicture = true;
  const dib::Placement place{xDest, yDest, xSrc, ySrc, srcWidth, srcHeight};
  gdi::GdiObject* bitmap =
      context->isWindow ? nullptr : gdi::FindObject(context->bitmap, gdi::ObjectKind::Bitmap);
  if (bitmap && gdi::KeepPictureIndices(*bitmap, source, place)) return target.height;
  // A picture that covers every pixel is written over words never set.
  const bool covers = dib::Covers(source, place, target.width, target.height);
  gdi::DCSurface(*context, covers ? gdi::Access::Overwrite : gdi::Access::Write, &target);
  return dib::Draw(source, place, target);
}

namespace {

// The DIB rows that GetDIBits fills: where scan line `scan` of the bitmap is
// in it (bottom-up or top-down, as the header says).
int BitmapRow(const BITMAPINFOHEADER& h, int height, int scan) {
  return h.biHeight < 0 ? scan : height - 1 - scan;
}

// Writes the palette's entries as the DIB's colour table; the number of
// entries, or 0 for a palette of none or of more than 256. The table is made
// once for a palette while the tables are unchanged: a picture is read back
// a row at a time.
int WriteColorTable(HPALETTE palette, BITMAPINFO* info) {
  static struct {
    HPALETTE palette;
    uint64_t generation;
    size_t count;
    RGBQUAD quads[256];
  } made;
  if (made.palette != palette || made.generation != gdi::TableGeneration) {
    const gdi::GdiObject* object = gdi::FindObject(palette, gdi::ObjectKind::Palette);
    if (!object) return 0;
    made.count = object->entries.size();
    if (made.count > 256) return 0;
    for (size_t i = 0; i < made.count; ++i) {
      const PALETTEENTRY& e = object->entries[i];
      made.quads[i] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
    }
    made.palette = palette;
    made.generation = gdi::TableGeneration;
  }
  if (made.count == 0) return 0;
  std::memcpy(reinterpret_cast<BYTE*>(info) + info->bmiHeader.biSize, made.quads,
              sizeof(RGBQUAD) * made.count);
  info->bmiHeader.biClrUsed = static_cast<DWORD>(made.count);
  return static_cast<int>(made.count);
}

}  // namespace

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage) {
  gdi::DeviceContext* context = gdi::FindDC(dc);
  gdi::GdiObject* object = gdi::FindObject(bitmap, gdi::ObjectKind::Bitmap);
  if (!context || !object || bits == nullptr || info == nullptr) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int64_t height = h.biHeight;
  const int width = object->width, rows = object->height;
  if (usage != DIB_RGB_COLORS || h.biSize < 40 || h.biPlanes != 1 ||
      (h.biBitCount != 32 && h.biBitCount != 8) || h.biCompression != BI_RGB ||
      h.biWidth != width || (height != rows && height != -rows))
    return 0;
  if (start >= static_cast<UINT>(rows)) return 0;
  const UINT count = std::min<UINT>(lines, static_cast<UINT>(rows) - start);
  if (h.biBitCount == 8) {
    if (h.biSize != 40) return 0;  // the colour table goes right after the header
    const HPALETTE palette = static_cast<HPALETTE>(context->palette);
    gdi::GdiObject* entries = gdi::FindObject(palette, gdi::ObjectKind::Palette);
    if (!entries || !entries->nearest || !WriteColorTable(palette, info)) return 0;
    const size_t stride = (static_cast<size_t>(width) + 3) & ~size_t{3};
    for (UINT i = 0; i < count; ++i)
      gdi::NearestIndices(*object, *entries, BitmapRow(h, rows, static_cast<int>(start + i)),
                          static_cast<BYTE*>(bits) + i * stride);
    return static_cast<int>(count);
  }
  Surface s;
  gdi::BitmapSurface(*object, gdi::Access::Read, &s);
  for (UINT i = 0; i < count; ++i) {
    const int row = BitmapRow(h, rows, static_cast<int>(start + i));
    // A surface word 0xFFRRGGBB is an RGBQUAD whose unused byte is 0xFF.
    std::memcpy(static_cast<uint32_t*>(bits) + static_cast<size_t>(i) * s.width,
                s.pixels + static_cast<size_t>(row) * s.stride, sizeof(uint32_t) * s.width);
  }
  return static_cast<int>(count);
}
