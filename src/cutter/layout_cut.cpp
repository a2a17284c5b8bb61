// SPDX-License-Identifier: MIT
// A list cut with its layout. The layout is read beneath the list's folder,
// a regular file within its cap; it must name the list's picture as its
// sheet, and the picture's colour table must hold the palette's colours.
// Each frame the layout names is written with the layout's record: its
// offsets, bits, form and header bytes, its pixels the frame's fixed area as
// the picture stores them. The palette file takes the layout's form and
// groups, its first group the picture's colour table.
#include "cutter/layout_cut.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cutter/paths.h"
#include "cutter/report.h"
#include "cutting/grid.h"
#include "cutting/names.h"
#include "cutting/palette_file.h"
#include "platform/encoding.h"
#include "platform/reading.h"
#include "resources/texts.h"

namespace {

namespace fs = std::filesystem;

constexpr int SmallestFixedSide = 2;  // a frame's fixed area, at the finder's smallest frame


// The layout's bytes, or 0 after a complaint.
int ReadLayoutBytes(const fs::path& path, std::string* bytes) {
  int error = 0;
  const int folder = OpenReadFolder(path.parent_path().string(), &error);
  if (folder < 0) {
    Complain(path.string(), Said(TEXT_CUT_LAYOUT_UNREADABLE, {std::strerror(error)}));
    return 0;
  }
  BeneathFile file;
  int read = OpenBeneathFile(folder, path.filename().string(), &file, &error);
  if (read == READ_TAKEN) read = ReadBeneathFile(&file, LayoutCap, bytes, &error);
  CloseReadFolder(folder);
  switch (read) {
    case READ_TAKEN:
      return 1;
    case READ_TOO_LARGE:
      Complain(path.string(), Said(TEXT_CUT_LAYOUT_TOO_LARGE, {SizeText(LayoutCap)}));
      return 0;
    case READ_MISSING:
      error = ENOENT;
      break;
    case READ_NOT_REGULAR:
      error = EINVAL;
      break;
    case READ_NO_MEMORY:
      error = ENOMEM;
      break;
    default:
      break;
  }
  Complain(path.string(), Said(TEXT_CUT_LAYOUT_UNREADABLE, {std::strerror(error)}));
  return 0;
}

LayoutCut& CutOf(void* cut) {
  return *static_cast<LayoutCut*>(cut);
}

int LayoutCel(void* cut, const GridBox& frame, CelLayout* layout, std::string* bytes) {
  std::string name;
  if (!Cp932ToUtf8(CelName, name)) return 0;
  const LayoutFrame* found = FindLayoutFrame(CutOf(cut).layout, name);
  if (found == nullptr) return 0;  // not the layout's: cut as always
  const int fixedWidth = frame.right - frame.left - 3, fixedHeight = frame.bottom - frame.top - 3;
  int width = 0, height = 0;
  LayoutCelSize(*found, fixedWidth, fixedHeight, &width, &height);
  std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    std::memcpy(&indices[static_cast<size_t>(y) * width], &GridCell(frame.left + 2, frame.top + 2 + y),
                static_cast<size_t>(width));
  bool widened = false;
  *bytes = LayoutCelBytes(*found, fixedWidth, fixedHeight, indices, &widened);
  if (widened) Complain(NativeName(CelName), Said(TEXT_CUT_LAYOUT_EIGHT_BITS));
  layout->cells = {static_cast<SHORT>(frame.left + 2), static_cast<SHORT>(frame.top + 2),
                   static_cast<SHORT>(frame.left + 1 + width),
                   static_cast<SHORT>(frame.top + 1 + height)};
  layout->width = static_cast<WORD>(width);
  layout->height = static_cast<WORD>(height);
  layout->xOffset = static_cast<WORD>(found->cel.xOffset);
  layout->yOffset = static_cast<WORD>(found->cel.yOffset);
  return 1;
}

int LayoutPalette(void* cut, HPALETTE palette, WORD colors, WORD backgroundIndex,
                  std::string* bytes) {
  const SheetLayout& layout = CutOf(cut).layout;
  KissPalette file = layout.palette;
  FileColours(palette, colors, backgroundIndex, file.colors, file.rgb.data());
  *bytes = PaletteFileBytes(file, layout.paletteRest);
  return 1;
}

}  // namespace

void LayoutCelSize(const LayoutFrame& frame, int fixedWidth, int fixedHeight, int* width,
                   int* height) {
  // Each side on its own: a frame drawn wider keeps its cel's height.
  *width = fixedWidth == std::max(frame.cel.width, SmallestFixedSide) ? frame.cel.width : fixedWidth;
  *height =
      fixedHeight == std::max(frame.cel.height, SmallestFixedSide) ? frame.cel.height : fixedHeight;
}

std::string LayoutCelBytes(const LayoutFrame& frame, int fixedWidth, int fixedHeight,
                           const std::vector<uint8_t>& indices, bool* widened) {
  KissCel cel = frame.cel;
  KissCelRest rest = frame.rest;
  LayoutCelSize(frame, fixedWidth, fixedHeight, &cel.width, &cel.height);
  // A row's unused nibble belongs to the row it ended.
  if (cel.width != frame.cel.width || cel.height != frame.cel.height) rest.rowEnds.clear();
  *widened = false;
  if (cel.bits == 4 && std::any_of(indices.begin(), indices.end(), [](uint8_t i) { return i > 15; })) {
    *widened = true;
    cel.bits = 8;
    rest.rowEnds.clear();
    if (cel.form == KISS_CEL_OLD) {
      cel.form = KISS_CEL_GS;  // the old form holds 4 bits only
      std::memset(cel.header, 0, sizeof cel.header);
    }
  }
  return CelFileBytes(cel, indices, rest);
}

int ReadListLayout(const std::string& list, const std::string& picture, int colors,
                   LayoutCut* cut) {
  const fs::path path = fs::path(list).replace_extension(".json");
  std::string text, detail;
  if (!ReadLayoutBytes(path, &text)) return 0;
  switch (ReadLayout(text, &cut->layout, &detail)) {
    case LAYOUT_READ:
      break;
    case LAYOUT_TOO_LARGE:
      Complain(path.string(), Said(TEXT_CUT_LAYOUT_TOO_LARGE, {SizeText(LayoutCap)}));
      return 0;
    case LAYOUT_NOT_JSON:
      Complain(path.string(), detail.empty() ? Said(TEXT_CUT_LAYOUT_NOT_JSON)
                                             : Said(TEXT_CUT_LAYOUT_NOT_JSON_AT, {detail}));
      return 0;
    case LAYOUT_FIELD:
      Complain(path.string(), Said(TEXT_CUT_LAYOUT_FIELD, {detail}));
      return 0;
  }
  if (fs::path(picture).filename().string() != cut->layout.image) {
    Complain(path.string(), Said(TEXT_CUT_LAYOUT_OTHER_SHEET, {cut->layout.image}));
    return 0;
  }
  if (colors < cut->layout.palette.colors) {
    Complain(picture, Said(TEXT_CUT_LAYOUT_FEW_COLOURS, {std::to_string(colors),
                                                         std::to_string(cut->layout.palette.colors)}));
    return 0;
  }
  return 1;
}

RunWriter LayoutWriter(LayoutCut* cut) {
  return {cut, LayoutCel, LayoutPalette};
}
