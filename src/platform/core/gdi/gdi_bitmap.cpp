// SPDX-License-Identifier: MIT
// A bitmap's pixels: its 0xFFRRGGBB words, written when first needed, and
// the colour-table indices it keeps while an indexed picture drawn over the
// whole of it is all it shows. Reading such a bitmap back as palette indices
// then takes one nearest-colour answer per table index, not per pixel.
//
// The kept indices and the words always show the same colours: each pixel
// is kept->colors[cell]. While the words are not yet written, drawing in
// colours of the table goes into the cells; anything that writes words
// voids the indices, so a bitmap drawn on since is read back from its words.
// The nearest answers are the palette's (gdi_palette.cpp).
#include <algorithm>
#include <new>

#include "platform/core/gdi/dib.h"
#include "platform/core/gdi/gdi_internal.h"

namespace gdi {
namespace {

constexpr uint32_t BlackWord = 0xFF000000u;

uint64_t LastTable = 0;  // the number of the table kept last

size_t PixelCount(const GdiObject& bitmap) {
  return static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
}

// The words from the kept cells, or black; the cells stay.
void WriteWords(GdiObject& bitmap) {
  const size_t count = PixelCount(bitmap);
  uint32_t* words = bitmap.pixels.get();
  bitmap.wordsPending = false;
  if (!bitmap.kept) {
    FillWords(words, count, BlackWord);
    return;
  }
  const uint32_t* colors = bitmap.kept->colors;
  const uint8_t* cells = bitmap.kept->cells.get();
  // Four cells read before their four words are written: the compiler
  // cannot tell that a word never lies over a cell.
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const uint32_t a = colors[cells[i]], b = colors[cells[i + 1]];
    const uint32_t c = colors[cells[i + 2]], d = colors[cells[i + 3]];
    words[i] = a, words[i + 1] = b, words[i + 2] = c, words[i + 3] = d;
  }
  for (; i < count; ++i) words[i] = colors[cells[i]];
}

// From the words: runs of one colour are common, so the last answer is
// kept at hand.
void NearestFromWords(GdiObject& palette, const uint32_t* words, int count, BYTE* out) {
  uint32_t last = ~words[0];
  BYTE index = 0;
  for (int x = 0; x < count; ++x) {
    if (words[x] != last) {
      last = words[x];
      index = static_cast<BYTE>(NearestEntry(palette, last));
    }
    out[x] = index;
  }
}

}  // namespace

bool BitmapSurface(GdiObject& bitmap, Access access, Surface* surface) {
  surface->pixels = bitmap.pixels.get();
  surface->width = bitmap.width;
  surface->height = bitmap.height;
  surface->stride = bitmap.width;
  switch (access) {
    case Access::Size:
      break;
    case Access::Overwrite:
      bitmap.wordsPending = false;
      bitmap.kept.reset();
      break;
    case Access::Read:
    case Access::Write:
      if (bitmap.wordsPending) WriteWords(bitmap);
      if (access == Access::Write) bitmap.kept.reset();
      break;
  }
  return true;
}

uint32_t BitmapWord(const GdiObject& bitmap, int x, int y) {
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) + x;
  if (!bitmap.wordsPending) return bitmap.pixels[at];
  return bitmap.kept ? bitmap.kept->colors[bitmap.kept->cells[at]] : BlackWord;
}

bool KeptCellsFor(const DeviceContext& dc, const uint32_t* words, int count, CellSurface* surface,
                  uint8_t* indices) {
  if (dc.isWindow) return false;
  GdiObject* bitmap = FindObject(dc.bitmap, ObjectKind::Bitmap);
  if (!bitmap || !bitmap->wordsPending || !bitmap->kept) return false;
  const uint32_t* colors = bitmap->kept->colors;
  for (int i = 0; i < count; ++i) {
    const uint32_t* found = std::find(colors, colors + 256, words[i]);
    if (found == colors + 256) return false;
    indices[i] = static_cast<uint8_t>(found - colors);
  }
  *surface = CellSurface{bitmap->kept->cells.get(), bitmap->width, bitmap->height};
  return true;
}

const uint32_t* BitmapRowWords(const GdiObject& bitmap, int y, uint32_t* scratch) {
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(bitmap.width);
  if (!bitmap.wordsPending) return bitmap.pixels.get() + at;
  if (bitmap.kept) {
    const uint8_t* cells = bitmap.kept->cells.get() + at;
    for (int x = 0; x < bitmap.width; ++x) scratch[x] = bitmap.kept->colors[cells[x]];
  } else {
    std::fill(scratch, scratch + bitmap.width, BlackWord);
  }
  return scratch;
}

bool KeepPictureIndices(GdiObject& bitmap, const dib::Source& source, const dib::Placement& place) {
  if (bitmap.stock || !dib::Covers(source, place, bitmap.width, bitmap.height)) return false;
  std::unique_ptr<KeptIndices> fresh;
  KeptIndices* kept = bitmap.kept.get();
  if (!kept) {
    // Without the memory for them the words are drawn as ever.
    fresh.reset(new (std::nothrow) KeptIndices);
    if (!fresh) return false;
    fresh->cells.reset(new (std::nothrow) uint8_t[PixelCount(bitmap)]);
    if (!fresh->cells) return false;
    kept = fresh.get();
  }
  if (!dib::DrawIndices(source, place, bitmap.width, bitmap.height, kept->cells.get(),
                        kept->colors))
    return false;
  kept->table = ++LastTable;
  if (fresh) bitmap.kept = std::move(fresh);
  bitmap.wordsPending = true;
  return true;
}

void NearestIndices(GdiObject& bitmap, GdiObject& palette, int row, BYTE* out) {
  const size_t at = static_cast<size_t>(row) * static_cast<size_t>(bitmap.width);
  if (bitmap.kept) {
    bool indices = false;
    const uint8_t* answers = NearestEntries(palette, *bitmap.kept, &indices);
    const uint8_t* cells = bitmap.kept->cells.get() + at;
    // A table of 256 distinct colours, each its palette entry's: the cells
    // are the answer.
    if (indices) {
      std::copy(cells, cells + bitmap.width, out);
    } else {
      for (int x = 0; x < bitmap.width; ++x) out[x] = answers[cells[x]];
    }
  } else if (bitmap.wordsPending) {
    std::fill(out, out + bitmap.width, static_cast<BYTE>(NearestEntry(palette, BlackWord)));
  } else {
    NearestFromWords(palette, bitmap.pixels.get() + at, bitmap.width, out);
  }
}

}  // namespace gdi

const uint32_t* ReadBitmapRow(HBITMAP bitmap, int y, uint32_t* scratch) {
  const gdi::GdiObject* object = gdi::FindObject(bitmap, gdi::ObjectKind::Bitmap);
  if (!object || scratch == nullptr || y < 0 || y >= object->height) return nullptr;
  return gdi::BitmapRowWords(*object, y, scratch);
}

bool GetBitmapSurface(HBITMAP bitmap, Surface* surface) {
  gdi::GdiObject* object = gdi::FindObject(bitmap, gdi::ObjectKind::Bitmap);
  // Whoever holds the words may write them.
  return object && surface && gdi::BitmapSurface(*object, gdi::Access::Write, surface);
}
