// SPDX-License-Identifier: MIT
// Internal to the drawing model: the tables behind device-context and
// GDI-object handles, shared by the gdi_*.cpp files.
//
// Objects (bitmaps, palettes, pens, brushes) share one table; device
// contexts have their own, with handles in a range of their own so that a
// handle of the wrong kind is refused instead of misread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/gdi/dib.h"
#include "platform/core/gdi/surface.h"
#include "platform/gdi.h"
#include "platform/testing.h"

namespace gdi {

enum class ObjectKind : uint8_t { Bitmap, Palette, Pen, Brush };

// What a bitmap's pixels were last drawn from, when that was an indexed DIB
// drawn over the whole bitmap: each pixel's colour-table index, in a block
// of its own, and the table (past its end, black). Each pixel's colour is
// colors[cells[i]].
struct KeptIndices {
  std::unique_ptr<uint8_t[]> cells;  // rows top first, stride = width
  uint32_t colors[256];              // 0xFFRRGGBB
  uint64_t table = 0;                // a number for this table, new at each drawing
};

// A palette's nearest entries already looked up: by colour word (a picture
// shows few colours, and each is looked up once), and for the kept table
// last asked about, one answer per table index. A palette's entries never
// change, so the answers hold for its life. The table of words starts small
// (its entries' own colours fill half of it) and doubles while it is half
// full, up to MostSlots, so that a palette costs little memory until a
// picture of many colours is read back through it.
struct NearestCache {
  static constexpr unsigned FirstSlots = 1024;  // powers of two
  static constexpr unsigned MostSlots = 4096;
  std::unique_ptr<uint32_t[]> words;  // 0: the slot is free (a word's high byte is 0xFF)
  std::unique_ptr<uint16_t[]> indices;
  unsigned slots = 0;
  unsigned count = 0;
  uint64_t table = 0;  // the kept table of `answers`; 0 for none
  uint8_t answers[256];
  bool answersAreIndices = false;  // answers[k] is k for every k
};

struct GdiObject {
  ObjectKind kind;
  bool stock = false;  // never counted, never deleted
  int selectedIn = 0;  // device contexts that hold it selected
  // Bitmap: 0xFFRRGGBB words, rows top first, stride = width. While
  // `wordsPending` is set the words are not yet written: the pixels are
  // those of `kept`, or black when there are none. BitmapSurface writes them.
  int width = 0;
  int height = 0;
  std::unique_ptr<uint32_t[]> pixels;
  bool wordsPending = false;
  std::unique_ptr<KeptIndices> kept;
  // Palette: the entries, and the nearest answers looked up (none for a
  // palette of no entries).
  std::vector<PALETTEENTRY> entries;
  std::unique_ptr<NearestCache> nearest;
  // Pen and brush.
  uint32_t color = 0xFF000000u;  // 0xFFRRGGBB
  bool hollow = false;           // the null brush draws nothing
};

struct DeviceContext {
  bool isWindow = false;
  HWND window = 0;
  HBITMAP bitmap = 0;  // memory device contexts only
  HPEN pen = 0;
  HBRUSH brush = 0;
  HPALETTE palette = 0;
  bool drewPicture = false;  // a BitBlt or StretchDIBits reached it
};

// Bumped by every change of which objects exist or what a device context
// holds, so that a surface looked up once stays valid while it is unchanged.
extern uint64_t TableGeneration;

// Looks a handle up; nullptr when it is not alive (or of another kind).
GdiObject* FindObject(HGDIOBJ handle);
GdiObject* FindObject(HGDIOBJ handle, ObjectKind kind);
DeviceContext* FindDC(HDC handle);

// Adds an object (stock objects are made on first use); 0 when the table is full.
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object);

// Replaces what a device context holds in one slot, keeping the selection
// counts; returns the handle displaced.
HGDIOBJ Reselect(HGDIOBJ* slot, HGDIOBJ object);

// What a caller of DCSurface does with the words: nothing (it needs only the
// size), reads them, writes some of them, or writes every one of them.
enum class Access : uint8_t { Size, Read, Write, Overwrite };

// The pixels a device context draws into: its bitmap, or its window's image.
// False when there are none. A bitmap's words are made current for Read and
// Write; a write voids its kept indices.
bool DCSurface(const DeviceContext& dc, Access access, Surface* surface);
bool BitmapSurface(GdiObject& bitmap, Access access, Surface* surface);
// One pixel of a bitmap as a word, from its words or its kept indices.
uint32_t BitmapWord(const GdiObject& bitmap, int x, int y);
// The kept cells of a device context's bitmap while its words are not yet
// written, with each of `count` colour words as an index of the kept table:
// for drawing in colours the table holds without writing the words. False
// when the bitmap keeps no cells or the table lacks one of the colours.
struct CellSurface {
  uint8_t* cells;  // rows top first, stride = width
  int width;
  int height;
};
bool KeptCellsFor(const DeviceContext& dc, const uint32_t* words, int count, CellSurface* surface,
                  uint8_t* indices);
// One row of a bitmap as words: its own words, or `scratch` (width words)
// written from its kept cells, which stay as they are.
const uint32_t* BitmapRowWords(const GdiObject& bitmap, int y, uint32_t* scratch);
// StretchDIBits into a bitmap: keeps the indices of an indexed picture that
// covers it whole and leaves its words to be written when needed. False,
// with the bitmap unchanged, for any other picture.
bool KeepPictureIndices(GdiObject& bitmap, const dib::Source& source, const dib::Placement& place);
// One row of a bitmap as the nearest entries of `palette` (at most 256
// entries, with its cache) to its colours.
void NearestIndices(GdiObject& bitmap, GdiObject& palette, int row, BYTE* out);

// The palette's entry nearest to a colour word: the smallest squared RGB
// distance, the lowest index on a tie; 0 for a palette of no entries.
UINT NearestEntry(GdiObject& palette, uint32_t word);
// Each index's nearest entry for a kept table, made once per table; the
// palette has at most 256 entries and its cache. `indices`: each index is
// its own answer.
const uint8_t* NearestEntries(GdiObject& palette, const KeptIndices& kept, bool* indices);

// A fault injected by a test for the next creation of this kind (taken once).
bool TakeInjectedFault(FaultKind kind);

// COLORREF (0x00BBGGRR) to a surface word (0xFFRRGGBB) and back.
inline uint32_t WordFromColor(COLORREF c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline COLORREF ColorFromWord(uint32_t w) {
  return ((w >> 16) & 0xFFu) | (w & 0xFF00u) | ((w & 0xFFu) << 16);
}

}  // namespace gdi
