// SPDX-License-Identifier: MIT
// Device contexts and GDI objects: the handle tables, stock objects,
// selecting, deleting, compatible bitmaps, pens, and the window device
// contexts that the window core makes for GetDC and BeginPaint.
//
// Like Windows, a memory device context starts with a 1 x 1 default bitmap,
// the black pen, the white brush and the default palette selected; these are
// stock objects, never counted and never deleted. A non-stock object that is
// still selected cannot be deleted (DeleteObject gives FALSE), so a forgotten
// deselection shows in the live counts instead of leaving a dangling handle.
//
// A fresh compatible bitmap is black.
#include <cstddef>
#include <new>

#include "platform/core/gdi/gdi_internal.h"
#include "platform/core/task/accounting.h"

namespace gdi {

uint64_t TableGeneration = 0;

namespace {

constexpr size_t MaxObjects = 0x7FFF;
constexpr HDC DCBase = 0x8000;  // device context handles are 0x8000 + slot
constexpr size_t MaxDCs = 0x7FFF;

struct Tables {
  std::vector<std::unique_ptr<GdiObject>> objects;  // handle = slot + 1
  std::vector<std::unique_ptr<DeviceContext>> dcs;  // handle = DCBase + slot
  HGDIOBJ whiteBrush = 0, nullBrush = 0, blackPen = 0, defaultPalette = 0, defaultBitmap = 0;
  bool faults[3] = {false, false, false};
};

LiveCounts CountObjects();

Tables& MakeTables() {
  static Tables tables;
  accounting::AddLiveCountSource(&CountObjects);
  return tables;
}

Tables& T() {
  static Tables& tables = MakeTables();
  return tables;
}

HGDIOBJ AddStock(ObjectKind kind, uint32_t color, bool hollow) {
  auto object = std::make_unique<GdiObject>();
  object->kind = kind;
  object->stock = true;
  object->color = color;
  object->hollow = hollow;
  if (kind == ObjectKind::Bitmap) {
    object->width = object->height = 1;
    object->pixels = std::make_unique<uint32_t[]>(1);
    object->pixels[0] = 0xFF000000u;
  }
  return AddObject(std::move(object));
}

void MakeStockObjects() {
  Tables& t = T();
  if (t.whiteBrush) return;
  t.whiteBrush = AddStock(ObjectKind::Brush, 0xFFFFFFFFu, false);
  t.nullBrush = AddStock(ObjectKind::Brush, 0xFFFFFFFFu, true);
  t.blackPen = AddStock(ObjectKind::Pen, 0xFF000000u, false);
  t.defaultPalette = AddStock(ObjectKind::Palette, 0, false);
  t.defaultBitmap = AddStock(ObjectKind::Bitmap, 0, false);
}

void Hold(HGDIOBJ handle) {
  if (GdiObject* object = FindObject(handle)) object->selectedIn++;
}

void Drop(HGDIOBJ handle) {
  if (GdiObject* object = FindObject(handle)) object->selectedIn--;
}

HDC AddDC(std::unique_ptr<DeviceContext> dc) {
  MakeStockObjects();
  TableGeneration++;
  Tables& t = T();
  dc->pen = t.blackPen;
  dc->brush = t.whiteBrush;
  dc->palette = t.defaultPalette;
  Hold(dc->bitmap);
  Hold(dc->pen);
  Hold(dc->brush);
  Hold(dc->palette);
  for (size_t i = 0; i < t.dcs.size(); ++i) {
    if (!t.dcs[i]) {
      t.dcs[i] = std::move(dc);
      return static_cast<HDC>(DCBase + i);
    }
  }
  if (t.dcs.size() >= MaxDCs) return 0;
  t.dcs.push_back(std::move(dc));
  return static_cast<HDC>(DCBase + t.dcs.size() - 1);
}

void RemoveDC(HDC handle) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return;
  TableGeneration++;
  Drop(dc->bitmap);
  Drop(dc->pen);
  Drop(dc->brush);
  Drop(dc->palette);
  T().dcs[handle - DCBase].reset();
}

}  // namespace

GdiObject* FindObject(HGDIOBJ handle) {
  Tables& t = T();
  if (handle == 0 || handle > t.objects.size()) return nullptr;
  return t.objects[handle - 1].get();
}

GdiObject* FindObject(HGDIOBJ handle, ObjectKind kind) {
  GdiObject* object = FindObject(handle);
  return object && object->kind == kind ? object : nullptr;
}

DeviceContext* FindDC(HDC handle) {
  Tables& t = T();
  if (handle < DCBase || static_cast<size_t>(handle - DCBase) >= t.dcs.size()) return nullptr;
  return t.dcs[handle - DCBase].get();
}

HGDIOBJ AddObject(std::unique_ptr<GdiObject> object) {
  Tables& t = T();
  TableGeneration++;
  for (size_t i = 0; i < t.objects.size(); ++i) {
    if (!t.objects[i]) {
      t.objects[i] = std::move(object);
      return static_cast<HGDIOBJ>(i + 1);
    }
  }
  if (t.objects.size() >= MaxObjects) return 0;
  t.objects.push_back(std::move(object));
  return static_cast<HGDIOBJ>(t.objects.size());
}

HGDIOBJ Reselect(HGDIOBJ* slot, HGDIOBJ object) {
  HGDIOBJ previous = *slot;
  if (previous == object) return previous;
  TableGeneration++;
  Hold(object);
  Drop(previous);
  *slot = object;
  return previous;
}

bool DCSurface(const DeviceContext& dc, Access access, Surface* surface) {
  if (dc.isWindow) {
    return GetWindowSurface(dc.window, surface);
  }
  GdiObject* bitmap = FindObject(dc.bitmap, ObjectKind::Bitmap);
  return bitmap && BitmapSurface(*bitmap, access, surface);
}

bool TakeInjectedFault(FaultKind kind) {
  bool& fault = T().faults[static_cast<int>(kind)];
  bool was = fault;
  fault = false;
  return was;
}

namespace {

LiveCounts CountObjects() {
  LiveCounts counts{};
  Tables& t = T();
  for (const auto& dc : t.dcs)
    if (dc) counts.deviceContexts++;
  for (const auto& object : t.objects) {
    if (!object || object->stock) continue;
    if (object->kind == ObjectKind::Bitmap) counts.bitmaps++;
    if (object->kind == ObjectKind::Palette) counts.palettes++;
    if (object->kind == ObjectKind::Pen) counts.pens++;
    counts.selected += object->selectedIn;
  }
  return counts;
}

}  // namespace

}  // namespace gdi

using gdi::DeviceContext;
using gdi::FindDC;
using gdi::FindObject;
using gdi::GdiObject;
using gdi::ObjectKind;

void FailNextCreate(FaultKind kind) {
  gdi::T().faults[static_cast<int>(kind)] = true;
}

void ClearInjectedFaults() {
  for (bool& fault : gdi::T().faults) fault = false;
}

HDC CreateCompatibleDC(HDC dc) {
  if (dc != 0 && !FindDC(dc)) return 0;
  if (gdi::TakeInjectedFault(FaultKind::MemoryDC)) return 0;
  gdi::MakeStockObjects();
  auto memory = std::make_unique<DeviceContext>();
  memory->bitmap = gdi::T().defaultBitmap;
  return gdi::AddDC(std::move(memory));
}

BOOL DeleteDC(HDC dc) {
  DeviceContext* context = FindDC(dc);
  if (!context || context->isWindow) return FALSE;
  gdi::RemoveDC(dc);
  return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (dc != 0 && !FindDC(dc)) return 0;
  if (width <= 0 || height <= 0) return 0;
  uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4u;
  if (bytes > GetAllocationLimit()) return 0;
  if (gdi::TakeInjectedFault(FaultKind::Bitmap)) return 0;
  auto bitmap = std::make_unique<GdiObject>();
  bitmap->kind = ObjectKind::Bitmap;
  bitmap->width = width;
  bitmap->height = height;
  // Memory that cannot be had gives no bitmap, as on Windows. The words are
  // written black when first used, unless a picture drawn over the whole
  // bitmap comes first: then each is written once, or never.
  const size_t words = static_cast<size_t>(width) * static_cast<size_t>(height);
  bitmap->pixels.reset(new (std::nothrow) uint32_t[words]);
  if (!bitmap->pixels) return 0;
  bitmap->wordsPending = true;
  return gdi::AddObject(std::move(bitmap));
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ handle) {
  DeviceContext* context = FindDC(dc);
  GdiObject* object = FindObject(handle);
  if (!context || !object) return 0;
  switch (object->kind) {
    case ObjectKind::Bitmap:
      // A bitmap lives in one memory device context at a time.
      if (context->isWindow) return 0;
      if (!object->stock && object->selectedIn > 0 && context->bitmap != handle) return 0;
      return gdi::Reselect(&context->bitmap, handle);
    case ObjectKind::Pen:
      return gdi::Reselect(&context->pen, handle);
    case ObjectKind::Brush:
      return gdi::Reselect(&context->brush, handle);
    case ObjectKind::Palette:
      return 0;  // SelectPalette does that
  }
  return 0;
}

BOOL DeleteObject(HGDIOBJ handle) {
  GdiObject* object = FindObject(handle);
  if (!object) return FALSE;
  if (object->stock) return TRUE;
  if (object->selectedIn > 0) return FALSE;
  gdi::TableGeneration++;
  gdi::T().objects[handle - 1].reset();
  return TRUE;
}

HGDIOBJ GetStockObject(int which) {
  gdi::MakeStockObjects();
  gdi::Tables& t = gdi::T();
  switch (which) {
    case WHITE_BRUSH:
      return t.whiteBrush;
    case NULL_BRUSH:
      return t.nullBrush;
    case BLACK_PEN:
      return t.blackPen;
    case DEFAULT_PALETTE:
      return t.defaultPalette;
    default:
      return 0;
  }
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  switch (type) {
    case OBJ_PEN:
      return context->pen;
    case OBJ_BRUSH:
      return context->brush;
    case OBJ_PAL:
      return context->palette;
    case OBJ_BITMAP:
      return context->isWindow ? 0 : context->bitmap;
    default:
      return 0;
  }
}

int GetObject(HGDIOBJ handle, int size, void* out) {
  GdiObject* object = FindObject(handle);
  if (!object) return 0;
  if (object->kind == ObjectKind::Bitmap) {
    if (!out) return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP* info = static_cast<BITMAP*>(out);
    *info = BITMAP{0, object->width, object->height, object->width * 4, 1, 32};
    return sizeof(BITMAP);
  }
  if (object->kind == ObjectKind::Palette) {
    if (!out) return sizeof(WORD);
    if (size < static_cast<int>(sizeof(WORD))) return 0;
    *static_cast<WORD*>(out) = static_cast<WORD>(object->entries.size());
    return sizeof(WORD);
  }
  return 0;
}

// Solid pens only; every pen draws one pixel wide.
HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID || width < 0 || width > 1) return 0;
  auto pen = std::make_unique<GdiObject>();
  pen->kind = ObjectKind::Pen;
  pen->color = gdi::WordFromColor(color);
  return gdi::AddObject(std::move(pen));
}

HDC CreateWindowDC(HWND window) {
  auto dc = std::make_unique<DeviceContext>();
  dc->isWindow = true;
  dc->window = window;
  return gdi::AddDC(std::move(dc));
}

void DeleteWindowDC(HDC dc) {
  DeviceContext* context = FindDC(dc);
  if (context && context->isWindow) gdi::RemoveDC(dc);
}

bool WindowDCDrewPicture(HDC dc) {
  DeviceContext* context = FindDC(dc);
  return context && context->drewPicture;
}

HBITMAP GetSelectedBitmap(HDC dc) {
  DeviceContext* context = FindDC(dc);
  return context && !context->isWindow ? context->bitmap : 0;
}
