// SPDX-License-Identifier: MIT
// A KiSS set laid out as framed sheets: for each palette file, sheets of at
// most SheetMostRows x SheetMostColumns holding every cel of that palette
// in a frame of its own, each frame as the cutter reads one with the offset
// mark set and bOffsetUse off (its fixed area is the cel's whole box); and
// beside each sheet its cel name list and its layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kiss/kiss_set.h"
#include "sheet/layout.h"

constexpr int SheetMostRows = 600;  // the window's and the plain cut's limit
constexpr int SheetMostColumns = 2048;
constexpr int FrameSmallestInside = 2;  // a frame's fixed area: at least 2 x 2 (a 6 x 6 frame)

// Where a cel's frame lies: its border lines as the frame finder measures
// them, from the frame's top-left corner.
struct SheetFrame {
  int left, top, right, bottom;
};

// The frame that holds a cel of width x height with its top-left corner
// at `left`, `top`: the fixed area is the cel's box, and at least 2 x 2.
SheetFrame FrameAround(int left, int top, int width, int height);

// A cel laid out in a sheet.
struct SheetCel {
  size_t file;       // in the set's files
  std::string name;  // CP932, as the configuration's first line for it names it
  SheetFrame frame;
};

struct Sheet {
  std::string stem;  // UTF-8: the sheet's files' name without extension
  size_t paletteFile;
  std::string paletteName;  // CP932, as the configuration names it
  int width, height;
  int border;                  // the frames' index
  std::vector<SheetCel> cels;  // in the order the frame finder meets them
};

enum SheetNoteWhy {
  SHEET_CEL_COLOURS,         // a 32-bit cel: no palette indices; left out
  SHEET_NAME_NOT_LISTABLE,   // a cel or palette name a cel name list cannot hold; left out
  SHEET_TAIL_NOT_KEPT,       // the file's bytes past its end are more than a layout keeps
};

// A cel left out, or something of a file the sheets do not keep.
struct SheetNote {
  std::string name;  // CP932, as the configuration names it
  SheetNoteWhy why;
};

// Lays out every cel of the set that was read (by the first line that names
// it, with that line's palette), palette by palette in the order of the
// configuration's palette lines.
void PlanSheets(const KissSet& set, std::vector<Sheet>* sheets, std::vector<SheetNote>* notes);

// The sheet's pixels (width x height, rows top first) and its colour table
// (the palette file's first group, then black up to the largest index used,
// the frames' own colour if it had to be added).
std::vector<uint8_t> SheetPixels(const KissSet& set, const Sheet& sheet);
std::vector<uint8_t> SheetColours(const KissSet& set, const Sheet& sheet);

// The sheet's cel name list (CP932, CR LF): "<STEM.png", the cel names in
// the frame finder's order, "%PALETTE".
std::string SheetList(const Sheet& sheet);

// The sheet's layout; `image` is the sheet's file name.
SheetLayout SheetLayoutOf(const KissSet& set, const Sheet& sheet);

// True when the cutter's cel name list can hold the name (CP932) as it is:
// a printable name of at most 79 bytes that is not a comment, palette or
// picture line, has an extension (none is added) and converts to UTF-8.
bool ListableName(const std::string& name);
