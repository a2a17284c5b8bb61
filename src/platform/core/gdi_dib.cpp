// SPDX-License-Identifier: MIT
// DIBs in and out. StretchDIBits, 1:1 only: finds the locked block that
// holds the header and the pixel rows, so that the decoder never reads past
// it, and draws into the device context's pixels. GetDIBits: a bitmap's rows
// as a 32-bit DIB.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core/dib.h"
#include "platform/core/gdi_internal.h"
#include "platform/core/memory_internal.h"

namespace {

uint32_t Le32(const BYTE* p) {
  return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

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
  h.biSize = Le32(b);
  h.biWidth = static_cast<LONG>(Le32(b + 4));
  h.biHeight = static_cast<LONG>(Le32(b + 8));
  h.biPlanes = static_cast<WORD>(b[12] | (b[13] << 8));
  h.biBitCount = static_cast<WORD>(b[14] | (b[15] << 8));
  h.biCompression = Le32(b + 16);
  h.biSizeImage = Le32(b + 20);
  h.biXPelsPerMeter = static_cast<LONG>(Le32(b + 24));
  h.biYPelsPerMeter = static_cast<LONG>(Le32(b + 28));
  h.biClrUsed = Le32(b + 32);
  h.biClrImportant = Le32(b + 36);
  return h;
}

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const void* info, UINT usage,
                  DWORD rop) {
  gdi::DeviceContext* context = gdi::FindDC(dc);
  Surface target;
  if (!context || !gdi::DCSurface(*context, &target)) return 0;
  if (usage != DIB_RGB_COLORS || rop != SRCCOPY) return 0;
  if (destWidth != srcWidth || destHeight != srcHeight) return 0;  // no stretching
  dib::Source source{static_cast<const BYTE*>(info), 0, static_cast<const BYTE*>(bits), 0};
  if (!BytesInBlock(info, &source.infoBytes) || !BytesInBlock(bits, &source.bitsBytes)) return 0;
  context->drewPicture = true;
  return dib::Draw(source, dib::Placement{xDest, yDest, xSrc, ySrc, srcWidth, srcHeight}, target);
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage) {
  Surface s;
  if (!gdi::FindDC(dc) || !GetBitmapSurface(bitmap, &s) || bits == nullptr || info == nullptr)
    return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int64_t height = h.biHeight;
  if (usage != DIB_RGB_COLORS || h.biSize < 40 || h.biPlanes != 1 || h.biBitCount != 32 ||
      h.biCompression != BI_RGB || h.biWidth != s.width ||
      (height != s.height && height != -s.height))
    return 0;
  if (start >= static_cast<UINT>(s.height)) return 0;
  const UINT count = std::min<UINT>(lines, static_cast<UINT>(s.height) - start);
  for (UINT i = 0; i < count; ++i) {
    const int scan = static_cast<int>(start + i);
    const int row = height < 0 ? scan : s.height - 1 - scan;
    // A surface word 0xFFRRGGBB is an RGBQUAD whose unused byte is 0xFF.
    std::memcpy(static_cast<uint32_t*>(bits) + static_cast<size_t>(i) * s.width,
                s.pixels + static_cast<size_t>(row) * s.stride, sizeof(uint32_t) * s.width);
  }
  return static_cast<int>(count);
}
