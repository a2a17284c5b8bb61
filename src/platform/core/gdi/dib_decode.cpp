// SPDX-License-Identifier: MIT
// Decoding the Windows DIB layouts into 0xFFRRGGBB words: 1, 2, 4 and 8 bits
// through a colour table, 16, 24 and 32 bits, BI_RGB, BI_RLE8, BI_RLE4 and
// BI_BITFIELDS, bottom-up and top-down; and the colour-table indices of an
// indexed DIB drawn over a whole bitmap.
//
// Every size is worked out in 64 bits and every read is checked against the
// bytes the caller allows, so a header that lies about its size, colours or
// rows draws what is there and nothing else. Bit-field masks that are not
// contiguous or overlap make the picture undrawable; a zero mask gives a
// channel that is always 0.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/bytes.h"
#include "platform/core/gdi/dib.h"
#include "platform/gdi.h"

namespace dib {
namespace {

constexpr uint32_t BlackPixel = 0xFF000000u;

// One colour channel of a bit-field pixel, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  uint8_t scale[256] = {};  // for bits <= 8: value -> 0..255
};

bool MakeChannel(uint32_t mask, Channel* channel) {
  channel->mask = mask;
  if (mask == 0) return true;
  channel->shift = std::countr_zero(mask);
  uint32_t field = mask >> channel->shift;
  if ((field & (field + 1)) != 0) return false;  // holes in the mask
  channel->bits = std::popcount(field);
  if (channel->bits <= 8) {
    uint32_t top = field;
    for (uint32_t v = 0; v <= top; ++v)
      channel->scale[v] = static_cast<uint8_t>((v * 255 + top / 2) / top);
  }
  return true;
}

inline uint32_t Extract(const Channel& c, uint32_t pixel) {
  if (c.mask == 0) return 0;
  uint32_t v = (pixel & c.mask) >> c.shift;
  return c.bits <= 8 ? c.scale[v] : v >> (c.bits - 8);
}

struct Layout {
  int64_t width = 0;
  int64_t rows = 0;
  bool topDown = false;
  int bpp = 0;
  DWORD compression = 0;
  uint64_t stride = 0;        // bytes per stored row (uncompressed layouts)
  uint32_t colors[256] = {};  // colour table as words; black past its end
  Channel red, green, blue;
};

bool ReadMasks(const Source& s, const BITMAPINFOHEADER& h, Layout* layout) {
  uint32_t r, g, b;
  if (h.biCompression == BI_BITFIELDS) {
    // A 40-byte header is followed by the masks; longer headers hold them.
    if ((h.biSize != 40 && h.biSize < 52) || s.infoBytes < 52) return false;
    r = ReadLe32(s.info + 40), g = ReadLe32(s.info + 44), b = ReadLe32(s.info + 48);
  } else if (h.biBitCount == 16) {
    r = 0x7C00, g = 0x03E0, b = 0x001F;
  } else {
    r = 0xFF0000, g = 0x00FF00, b = 0x0000FF;
  }
  if (h.biBitCount == 16) r &= 0xFFFF, g &= 0xFFFF, b &= 0xFFFF;
  if ((r & g) || (r & b) || (g & b)) return false;
  return MakeChannel(r, &layout->red) && MakeChannel(g, &layout->green) &&
         MakeChannel(b, &layout->blue);
}

void ReadColorTable(const Source& s, const BITMAPINFOHEADER& h, Layout* layout) {
  uint64_t count = h.biClrUsed ? h.biClrUsed : (uint64_t{1} << h.biBitCount);
  count = std::min<uint64_t>(count, 256);
  for (uint64_t i = 0; i < 256; ++i) {
    uint64_t at = uint64_t{h.biSize} + 4 * i;
    if (i >= count || at + 4 > s.infoBytes) {
      layout->colors[i] = BlackPixel;
      continue;
    }
    const BYTE* q = s.info + at;
    layout->colors[i] = BlackPixel | (uint32_t{q[2]} << 16) | (uint32_t{q[1]} << 8) | q[0];
  }
}

bool ReadLayout(const Source& s, Layout* layout) {
  if (s.infoBytes < 40) return false;
  BITMAPINFOHEADER h = ReadBitmapInfoHeader(s.info);
  // INT32_MIN has no positive counterpart: refuse it rather than count 2^31 rows.
  if (h.biSize < 40 || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return false;
  layout->width = h.biWidth;
  layout->topDown = h.biHeight < 0;
  layout->rows = layout->topDown ? -int64_t{h.biHeight} : int64_t{h.biHeight};
  layout->bpp = h.biBitCount;
  layout->compression = h.biCompression;
  int bpp = h.biBitCount;
  switch (h.biCompression) {
    case BI_RGB:
      if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
      break;
    case BI_RLE8:
    case BI_RLE4:
      if (bpp != (h.biCompression == BI_RLE8 ? 8 : 4) || layout->topDown) return false;
      break;
    case BI_BITFIELDS:
      if (bpp != 16 && bpp != 32) return false;
      break;
    default:
      return false;
  }
  layout->stride = (static_cast<uint64_t>(layout->width) * bpp + 31) / 32 * 4;
  if (bpp <= 8) {
    ReadColorTable(s, h, layout);
    return true;
  }
  return bpp == 24 || ReadMasks(s, h, layout);
}

// The destination rectangle that both the source and the target cover, and
// how its coordinates map back to the picture's.
struct Clip {
  int x0, x1, y0, y1;  // destination columns [x0, x1) and rows [y0, y1)
  int64_t toColumn;    // picture column = x + toColumn
  int64_t toRow;       // picture row from the top = y + toRow
};

bool MakeClip(const Layout& l, const Placement& p, const Surface& t, Clip* c) {
  int64_t top = l.topDown ? int64_t{p.ySrc} : l.rows - (int64_t{p.ySrc} + p.height);
  c->toColumn = int64_t{p.xSrc} - p.xDest;
  c->toRow = top - p.yDest;
  int64_t x0 = std::max({int64_t{p.xDest}, int64_t{0}, -c->toColumn});
  int64_t x1 = std::min({int64_t{p.xDest} + p.width, int64_t{t.width}, l.width - c->toColumn});
  int64_t y0 = std::max({int64_t{p.yDest}, int64_t{0}, -c->toRow});
  int64_t y1 = std::min({int64_t{p.yDest} + p.height, int64_t{t.height}, l.rows - c->toRow});
  if (x0 >= x1 || y0 >= y1) return false;
  c->x0 = static_cast<int>(x0), c->x1 = static_cast<int>(x1);
  c->y0 = static_cast<int>(y0), c->y1 = static_cast<int>(y1);
  return true;
}

int64_t StoredRow(const Layout& l, int64_t rowFromTop) {
  return l.topDown ? rowFromTop : l.rows - 1 - rowFromTop;
}

// Decodes `count` pixels of a stored row from picture column `first`.
void DecodeRow(const Layout& l, const BYTE* row, int64_t first, int count, uint32_t* out) {
  switch (l.bpp) {
    case 8:
      for (int i = 0; i < count; ++i) out[i] = l.colors[row[first + i]];
      return;
    case 1:
    case 2:
    case 4: {
      int perByte = 8 / l.bpp;
      uint32_t mask = (1u << l.bpp) - 1;
      for (int i = 0; i < count; ++i) {
        int64_t p = first + i;
        int shift = 8 - l.bpp * (1 + static_cast<int>(p % perByte));
        out[i] = l.colors[(row[p / perByte] >> shift) & mask];
      }
      return;
    }
    case 24:
      for (int i = 0; i < count; ++i) {
        const BYTE* q = row + 3 * (first + i);
        out[i] = BlackPixel | (uint32_t{q[2]} << 16) | (uint32_t{q[1]} << 8) | q[0];
      }
      return;
    case 16:
    case 32:
      for (int i = 0; i < count; ++i) {
        uint32_t v =
            l.bpp == 16 ? ReadLe16(row + 2 * (first + i)) : ReadLe32(row + 4 * (first + i));
        out[i] = BlackPixel | (Extract(l.red, v) << 16) | (Extract(l.green, v) << 8) |
                 Extract(l.blue, v);
      }
      return;
  }
}

// True when every row of the clip lies whole in the bytes: drawing them
// then writes every pixel of the clip.
bool RowsPresent(const Layout& l, const Source& s, const Clip& c) {
  if (l.compression != BI_RGB && l.compression != BI_BITFIELDS) return false;
  for (int y = c.y0; y < c.y1; ++y) {
    uint64_t stored = static_cast<uint64_t>(StoredRow(l, y + c.toRow));
    if (stored > s.bitsBytes / l.stride) return false;
    uint64_t offset = stored * l.stride;
    if (offset >= s.bitsBytes) return false;
    if (static_cast<int64_t>((s.bitsBytes - offset) * 8 / l.bpp) < c.x1 + c.toColumn) return false;
  }
  return true;
}

bool CoversTarget(const Clip& c, int width, int height) {
  return c.x0 == 0 && c.y0 == 0 && c.x1 == width && c.y1 == height;
}

// A stored row's colour-table indices from picture column `first`.
void IndexRow(const Layout& l, const BYTE* row, int64_t first, int count, uint8_t* out) {
  if (l.bpp == 8) {
    std::copy(row + first, row + first + count, out);
    return;
  }
  const int perByte = 8 / l.bpp;
  const uint32_t mask = (1u << l.bpp) - 1;
  for (int i = 0; i < count; ++i) {
    int64_t p = first + i;
    int shift = 8 - l.bpp * (1 + static_cast<int>(p % perByte));
    out[i] = static_cast<uint8_t>((row[p / perByte] >> shift) & mask);
  }
}

void DrawRows(const Layout& l, const Source& s, const Clip& c, const Surface& t) {
  for (int y = c.y0; y < c.y1; ++y) {
    uint64_t stored = static_cast<uint64_t>(StoredRow(l, y + c.toRow));
    if (stored > s.bitsBytes / l.stride) continue;  // also keeps the product below
    uint64_t offset = stored * l.stride;
    if (offset >= s.bitsBytes) continue;
    int64_t present = static_cast<int64_t>((s.bitsBytes - offset) * 8 / l.bpp);
    int64_t x1 = std::min<int64_t>(c.x1, present - c.toColumn);
    if (x1 <= c.x0) continue;
    uint32_t* out = t.pixels + static_cast<int64_t>(y) * t.stride + c.x0;
    DecodeRow(l, s.bits + offset, c.x0 + c.toColumn, static_cast<int>(x1 - c.x0), out);
  }
}

// Writes RLE pixels into the clip: the current stored row's destination row
// is looked up once per row change.
class RleWriter {
 public:
  RleWriter(const Layout& l, const Clip& c, const Surface& t) : l_(l), c_(c), t_(t) {}

  void SetRow(int64_t stored) {
    int64_t y = (l_.rows - 1 - stored) - c_.toRow;
    out_ = (y >= c_.y0 && y < c_.y1) ? t_.pixels + y * t_.stride : nullptr;
  }
  // Pixels [x, x + n) of the current row take colour(i) for i in 0..n-1.
  template <typename ColorOf>
  void Run(int64_t x, int64_t n, ColorOf colorOf) {
    if (!out_) return;
    int64_t from = std::max<int64_t>(x, c_.x0 + c_.toColumn);
    int64_t to = std::min<int64_t>(x + n, c_.x1 + c_.toColumn);
    for (int64_t p = from; p < to; ++p) out_[p - c_.toColumn] = colorOf(p - x);
  }

 private:
  const Layout& l_;
  const Clip& c_;
  const Surface& t_;
  uint32_t* out_ = nullptr;
};

void DrawRle(const Layout& l, const Source& s, const Clip& c, const Surface& t) {
  const bool four = l.compression == BI_RLE4;
  const BYTE* in = s.bits;
  const size_t n = s.bitsBytes;
  RleWriter writer(l, c, t);
  int64_t x = 0, row = 0;
  size_t pos = 0;
  writer.SetRow(row);
  while (pos + 2 <= n && row < l.rows) {
    BYTE count = in[pos], value = in[pos + 1];
    pos += 2;
    if (count > 0) {  // a run of one index, or of two alternating nibbles
      uint32_t hi = l.colors[four ? value >> 4 : value], lo = l.colors[four ? value & 15 : value];
      writer.Run(x, count, [&](int64_t i) { return (i & 1) ? lo : hi; });
      x += count;
    } else if (value == 0) {  // end of line
      x = 0;
      writer.SetRow(++row);
    } else if (value == 1) {  // end of picture
      break;
    } else if (value == 2) {  // move right and up
      if (pos + 2 > n) break;
      x += in[pos];
      row += in[pos + 1];
      pos += 2;
      writer.SetRow(row);
    } else {  // `value` literal pixels, padded to a 16-bit boundary
      size_t bytes = four ? (value + 1u) / 2 : value;
      size_t present = std::min(bytes, n - pos);
      int64_t pixels = std::min<int64_t>(value, four ? present * 2 : present);
      const BYTE* literal = in + pos;
      writer.Run(x, pixels, [&](int64_t i) {
        return four ? l.colors[(i & 1) ? literal[i / 2] & 15 : literal[i / 2] >> 4]
                    : l.colors[literal[i]];
      });
      x += value;
      pos += std::min(bytes + (bytes & 1), n - pos);
    }
  }
}

}  // namespace

bool Covers(const Source& source, const Placement& place, int width, int height) {
  if (!source.info || !source.bits || place.width <= 0 || place.height <= 0) return false;
  Layout layout;
  Clip clip;
  const Surface target{nullptr, width, height, width};
  return ReadLayout(source, &layout) && MakeClip(layout, place, target, &clip) &&
         CoversTarget(clip, width, height) && RowsPresent(layout, source, clip);
}

bool DrawIndices(const Source& source, const Placement& place, int width, int height,
                 uint8_t* cells, uint32_t* colors) {
  if (!Covers(source, place, width, height)) return false;
  Layout layout;
  ReadLayout(source, &layout);
  if (layout.bpp > 8 || layout.compression != BI_RGB) return false;
  Clip clip;
  MakeClip(layout, place, Surface{nullptr, width, height, width}, &clip);
  for (int y = 0; y < height; ++y) {
    const uint64_t offset =
        static_cast<uint64_t>(StoredRow(layout, y + clip.toRow)) * layout.stride;
    IndexRow(layout, source.bits + offset, clip.toColumn, width,
             cells + static_cast<size_t>(y) * width);
  }
  std::copy(layout.colors, layout.colors + 256, colors);
  return true;
}

int Draw(const Source& source, const Placement& place, const Surface& target) {
  if (!source.info || !source.bits || !target.pixels || place.width <= 0 || place.height <= 0)
    return 0;
  Layout layout;
  if (!ReadLayout(source, &layout)) return 0;
  Clip clip;
  if (!MakeClip(layout, place, target, &clip)) return 0;
  if (layout.compression == BI_RLE8 || layout.compression == BI_RLE4)
    DrawRle(layout, source, clip, target);
  else
    DrawRows(layout, source, clip, target);
  return clip.y1 - clip.y0;
}

}  // namespace dib
