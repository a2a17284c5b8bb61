// SPDX-License-Identifier: MIT
// Logical palettes. The display is true colour, so selecting and realizing
// a palette changes no colour and maps nothing anew; a palette only serves
// its entries and the nearest-colour lookup.
#include <algorithm>

#include "platform/core/gdi/gdi_internal.h"

using gdi::DeviceContext;
using gdi::FindDC;
using gdi::FindObject;
using gdi::GdiObject;
using gdi::ObjectKind;

namespace {

uint32_t EntryKey(const PALETTEENTRY& entry) {
  return (static_cast<uint32_t>(entry.peRed) << 16) | (static_cast<uint32_t>(entry.peGreen) << 8) |
         entry.peBlue;
}

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* record) {
  if (!record) return 0;
  if (gdi::TakeInjectedFault(FaultKind::Palette)) return 0;
  auto palette = std::make_unique<GdiObject>();
  palette->kind = ObjectKind::Palette;
  const PALETTEENTRY* entries = record->palPalEntry;
  palette->entries.assign(entries, entries + record->palNumEntries);
  palette->exact.reserve(record->palNumEntries);
  for (WORD i = 0; i < record->palNumEntries; ++i)
    palette->exact.emplace(EntryKey(entries[i]), i);  // keeps the lowest index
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
  if (object->entries.empty()) return 0;
  PALETTEENTRY wanted{GetRValue(color), GetGValue(color), GetBValue(color), 0};
  auto exact = object->exact.find(EntryKey(wanted));
  if (exact != object->exact.end()) return exact->second;
  UINT best = 0;
  int bestDistance = 0x7FFFFFFF;
  for (size_t i = 0; i < object->entries.size(); ++i) {
    const PALETTEENTRY& e = object->entries[i];
    int dr = e.peRed - wanted.peRed, dg = e.peGreen - wanted.peGreen, db = e.peBlue - wanted.peBlue;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<UINT>(i);
    }
  }
  return best;
}
