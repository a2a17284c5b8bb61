// SPDX-License-Identifier: MIT
// A bitmap's pixels: its 0xFFRRGGBB words, written when first needed, and
// the colour-table indices it keeps while an indexed picture drawn over the
// whole of it is all it shows. Reading such a bitmap back as palette indices
// then takes one nearest-colour answer per table index, not per pixel.
//
// The kept indices and the words always show the same colours: each pixel
// is kept->colors[cell]. Anything that writes words voids the indices, so a
// bitmap drawn on since is read back from its words.
#include <algorithm>
#include <new>

#include "platform/core/gdi/dib.h"
#include "platform/core/gdi/gdi_internal.h"

namespace gdi {
namespace {

constexpr uint32_t BlackWord = 0xFF000000u;

size_t PixelCount(const GdiObject& bitmap) {
  return static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
}

// The words from the kept cells or black. Cells in the words' own memory are
// turned into words from the last: word i covers bytes 4i to 4i + 3, past
// every cell still to be read. `keep`: the cells are moved to a block of
// their own first (without the memory for it they are given up).
void WriteWords(GdiObject& bitmap, bool keep) {
  const size_t count = PixelCount(bitmap);
  uint32_t* words = bitmap.pixels.get();
  KeptIndices* kept = bitmap.kept.get();
  bitmap.wordsPending = false;
  if (!kept) {
    FillWords(words, count, BlackWord);
    return;
  }
  const uint32_t* colors = kept->colors;
  if (keep && !kept->ownCells) {
    kept->ownCells.reset(new (std::nothrow) uint8_t[count]);
    if (kept->ownCells) {
      std::copy(kept->cells, kept->cells + count, kept->ownCells.get());
      kept->cells = kept->ownCells.get();
    }
  }
  const uint8_t* cells = kept->cells;
  if (cells == reinterpret_cast<const uint8_t*>(words)) {
    // Four at a time while the four cells lie below the four words.
    size_t i = count;
    for (; i >= 8; i -= 4) {
      const uint32_t a = colors[cells[i - 1]], b = colors[cells[i - 2]];
      const uint32_t c = colors[cells[i - 3]], d = colors[cells[i - 4]];
      words[i - 1] = a, words[i - 2] = b, words[i - 3] = c, words[i - 4] = d;
    }
    for (; i-- > 0;) words[i] = colors[cells[i]];
    bitmap.kept.reset();
  } else {
    for (size_t i = 0; i < count; ++i) words[i] = colors[cells[i]];
  }
}

BYTE Nearest(HPALETTE palette, uint32_t word) {
  return static_cast<BYTE>(GetNearestPaletteIndex(palette, ColorFromWord(word)));
}

// Nearest indices already looked up, by word, for one palette while the
// tables are unchanged: a picture shows few colours, and each is looked up
// once. The high byte of a word is always 0xFF.
constexpr unsigned MemoSlots = 4096;  // a power of two
constexpr unsigned MemoLimit = MemoSlots / 2;

struct NearestMemo {
  uint32_t words[MemoSlots];  // 0: the slot is free
  BYTE indices[MemoSlots];
  unsigned count;
  HPALETTE palette;
  uint64_t generation;
};

BYTE MemoNearest(NearestMemo* memo, uint32_t word) {
  unsigned slot = (word * 2654435761u) >> 20;
  for (; memo->words[slot] != 0; slot = (slot + 1) & (MemoSlots - 1))
    if (memo->words[slot] == word) return memo->indices[slot];
  const BYTE index = Nearest(memo->palette, word);
  if (memo->count < MemoLimit) {
    memo->words[slot] = word;
    memo->indices[slot] = index;
    memo->count++;
  }
  return index;
}

NearestMemo& MemoFor(HPALETTE palette) {
  static NearestMemo memo;
  if (memo.palette != palette || memo.generation != TableGeneration) {
    std::fill(std::begin(memo.words), std::end(memo.words), 0u);
    memo.count = 0;
    memo.palette = palette;
    memo.generation = TableGeneration;
  }
  return memo;
}

void NearestFromWords(const uint32_t* words, int count, HPALETTE palette, BYTE* out) {
  NearestMemo& memo = MemoFor(palette);
  // Runs of one colour are common: the last answer is kept at hand.
  uint32_t last = ~words[0];
  BYTE index = 0;
  for (int x = 0; x < count; ++x) {
    if (words[x] != last) {
      last = words[x];
      index = MemoNearest(&memo, last);
    }
    out[x] = index;
  }
}

// Each kept index's nearest entry, looked up once per run of equal colours
// in the table (past its end the entries are all black).
void LookUpKept(KeptIndices& kept, HPALETTE palette) {
  kept.nearestIsSame = true;
  for (int k = 0; k < 256; ++k) {
    kept.nearest[k] = k > 0 && kept.colors[k] == kept.colors[k - 1]
                          ? kept.nearest[k - 1]
                          : Nearest(palette, kept.colors[k]);
    kept.nearestIsSame = kept.nearestIsSame && kept.nearest[k] == k;
  }
  kept.nearestPalette = palette;
  kept.nearestGeneration = TableGeneration;
}

void NearestFromKept(KeptIndices& kept, const uint8_t* cells, int count, HPALETTE palette,
                     BYTE* out) {
  if (kept.nearestPalette != palette || kept.nearestGeneration != TableGeneration)
    LookUpKept(kept, palette);
  // A table of 256 distinct colours, each its palette entry's: the cells
  // are the answer.
  if (kept.nearestIsSame) {
    std::copy(cells, cells + count, out);
    return;
  }
  const BYTE* nearest = kept.nearest;
  for (int x = 0; x < count; ++x) out[x] = nearest[cells[x]];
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
      if (bitmap.wordsPending) WriteWords(bitmap, access == Access::Read);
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

bool KeepPictureIndices(GdiObject& bitmap, const dib::Source& source, const dib::Placement& place) {
  if (bitmap.stock) return false;
  std::unique_ptr<KeptIndices> fresh;
  KeptIndices* kept = bitmap.kept.get();
  if (!kept) {
    // Without the memory for it the words are drawn as ever.
    fresh.reset(new (std::nothrow) KeptIndices);
    if (!fresh) return false;
    kept = fresh.get();
  }
  // The words are written anew from the cells when needed: the cells may
  // take their place meanwhile.
  uint8_t* cells =
      kept->ownCells ? kept->ownCells.get() : reinterpret_cast<uint8_t*>(bitmap.pixels.get());
  if (!dib::DrawIndices(source, place, bitmap.width, bitmap.height, cells, kept->colors))
    return false;
  kept->cells = cells;
  kept->nearestPalette = 0;
  if (fresh) bitmap.kept = std::move(fresh);
  bitmap.wordsPending = true;
  return true;
}

void NearestIndices(GdiObject& bitmap, HPALETTE palette, int row, BYTE* out) {
  const size_t at = static_cast<size_t>(row) * static_cast<size_t>(bitmap.width);
  if (bitmap.kept) {
    NearestFromKept(*bitmap.kept, bitmap.kept->cells + at, bitmap.width, palette, out);
  } else if (bitmap.wordsPending) {
    std::fill(out, out + bitmap.width, Nearest(palette, BlackWord));
  } else {
    NearestFromWords(bitmap.pixels.get() + at, bitmap.width, palette, out);
  }
}

}  // namespace gdi

bool GetBitmapSurface(HBITMAP bitmap, Surface* surface) {
  gdi::GdiObject* object = gdi::FindObject(bitmap, gdi::ObjectKind::Bitmap);
  // Whoever holds the words may write them.
  return object && surface && gdi::BitmapSurface(*object, gdi::Access::Write, surface);
}
