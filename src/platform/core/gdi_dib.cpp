// StretchDIBits, 1:1 only: finds the locked block that holds the header and
// the pixel rows, so that the decoder never reads past it, and draws into the
// device context's pixels.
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
