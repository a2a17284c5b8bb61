// SPDX-License-Identifier: MIT
// Logical palettes. The display is true colour, so selecting and realizing
// a palette changes no colour and maps nothing anew; a palette only serves
// its entries and the nearest-colour lookup.
#include <algorithm>
#include <bit>
#include <memory>
#include <new>

#include "platform/core/gdi/gdi_internal.h"

using gdi::DeviceContext;
using gdi::FindDC;
using gdi::FindObject;
using gdi::GdiObject;
using gdi::ObjectKind;

namespace {

// The nearest entry by a scan: the first of the smallest distance, so an
// exact colour gives its lowest index.
UINT ScanNearest(const std::vector<PALETTEENTRY>& entries, uint32_t word) {
  const int red = (word >> 16) & 0xFF, green = (word >> 8) & 0xFF, blue = word & 0xFF;
  UINT best = 0;
  int bestDistance = 0x7FFFFFFF;
  for (size_t i = 0; i < entries.size(); ++i) {
    const PALETTEENTRY& e = entries[i];
    int dr = e.peRed - red, dg = e.peGreen - green, db = e.peBlue - blue;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<UINT>(i);
      if (distance == 0) break;
    }
  }
  return best;
}

}  // namespace

namespace gdi {

namespace {

// The word's slot in the cache: where it is, or the free slot where it goes.
unsigned FindSlot(const NearestCache& cache, uint32_t word) {
  // The product's high bits, as many as the slots take.
  unsigned slot = (word * 2654435761u) >> (32 - std::countr_zero(cache.slots));
  while (cache.words[slot] != 0 && cache.words[slot] != word)
    slot = (slot + 1) & (cache.slots - 1);
  return slot;
}

// The cache with `slots` free slots, or false without memory for them.
bool MakeSlots(NearestCache& cache, unsigned slots) {
  std::unique_ptr<uint32_t[]> words(new (std::nothrow) uint32_t[slots]());
  std::unique_ptr<uint16_t[]> indices(new (std::nothrow) uint16_t[slots]);
  if (!words || !indices) return false;
  cache.words = std::move(words);
  cache.indices = std::move(indices);
  cache.slots = slots;
  return true;
}

// Twice the slots, each word remembered moved to its new place; false when
// the cache is as large as it grows, or there is no memory.
bool Grow(NearestCache& cache) {
  if (cache.slots >= NearestCache::MostSlots) return false;
  NearestCache larger;
  if (!MakeSlots(larger, cache.slots * 2)) return false;
  for (unsigned i = 0; i < cache.slots; ++i) {
    if (cache.words[i] == 0) continue;
    const unsigned slot = FindSlot(larger, cache.words[i]);
    larger.words[slot] = cache.words[i];
    larger.indices[slot] = cache.indices[i];
  }
  cache.words = std::move(larger.words);
  cache.indices = std::move(larger.indices);
  cache.slots = larger.slots;
  return true;
}

// Remembers the word's nearest entry while the cache is at most half full.
void Remember(NearestCache& cache, uint32_t word, UINT index) {
  if (2 * (cache.count + 1) > cache.slots && !Grow(cache)) return;
  const unsigned slot = FindSlot(cache, word);
  cache.words[slot] = word;
  cache.indices[slot] = static_cast<uint16_t>(index);
  cache.count++;
}

// The entries' own colours, each with its lowest index, are known at once.
void RememberEntries(GdiObject& palette) {
  NearestCache& cache = *palette.nearest;
  for (size_t i = 0; i < palette.entries.size(); ++i) {
    const PALETTEENTRY& e = palette.entries[i];
    const uint32_t word =
        0xFF000000u | (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
    if (cache.words[FindSlot(cache, word)] == 0) Remember(cache, word, static_cast<UINT>(i));
  }
}

}  // namespace

UINT NearestEntry(GdiObject& palette, uint32_t word) {
  NearestCache* cache = palette.nearest.get();
  if (!cache) return palette.entries.empty() ? 0 : ScanNearest(palette.entries, word);
  word |= 0xFF000000u;
  const unsigned slot = FindSlot(*cache, word);
  if (cache->words[slot] != 0) return cache->indices[slot];
  const UINT index = ScanNearest(palette.entries, word);
  Remember(*cache, word, index);
  return index;
}

const uint8_t* NearestEntries(GdiObject& palette, const KeptIndices& kept, bool* indices) {
  NearestCache& cache = *palette.nearest;
  if (cache.table != kept.table) {
    // One lookup per run of equal colours in the table (past its end the
    // entries are all black).
    cache.answersAreIndices = true;
    for (int k = 0; k < 256; ++k) {
      cache.answers[k] = k > 0 && kept.colors[k] == kept.colors[k - 1]
                             ? cache.answers[k - 1]
                             : static_cast<uint8_t>(NearestEntry(palette, kept.colors[k]));
      cache.answersAreIndices = cache.answersAreIndices && cache.answers[k] == k;
    }
    cache.table = kept.table;
  }
  *indices = cache.answersAreIndices;
  return cache.answers;
}

}  // namespace gdi

HPALETTE CreatePalette(const LOGPALETTE* record) {
  if (!record) return 0;
  if (gdi::TakeInjectedFault(FaultKind::Palette)) return 0;
  auto palette = std::make_unique<GdiObject>();
  palette->kind = ObjectKind::Palette;
  const PALETTEENTRY* entries = record->palPalEntry;
  palette->entries.assign(entries, entries + record->palNumEntries);
  // Memory that cannot be had gives no palette, as on Windows.
  if (record->palNumEntries > 0) {
    palette->nearest.reset(new (std::nothrow) gdi::NearestCache());
    if (!palette->nearest || !gdi::MakeSlots(*palette->nearest, gdi::NearestCache::FirstSlots))
      return 0;
    gdi::RememberEntries(*palette);
  }
  return gdi::AddObject(std::move(palette));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL /*forceBackground*/) {
  DeviceContext* context = FindDC(dc);
  if (!context || !FindObject(palette, ObjectKind::Palette)) return 0;
  return gdi::Reselect(&context->palette, palette);
}

UINT RealizePalette(HDC /*dc*/) {
  return 0;
}

int UpdateColors(HDC dc) {
  return FindDC(dc) ? TRUE : FALSE;
}

UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY* out) {
  GdiObject* object = FindObject(palette, ObjectKind::Palette);
  if (!object) return 0;
  size_t size = object->entries.size();
  if (!out) return static_cast<UINT>(size);
  if (first >= size) return 0;
  UINT copied = static_cast<UINT>(std::min<size_t>(count, size - first));
  for (UINT i = 0; i < copied; ++i) out[i] = object->entries[first + i];
  return copied;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
  GdiObject* object = FindObject(palette, ObjectKind::Palette);
  if (!object) return CLR_INVALID;
  return gdi::NearestEntry(*object, gdi::WordFromColor(color));
}
