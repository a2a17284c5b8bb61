// SPDX-License-Identifier: MIT
// The CEL file writer: the inside of one frame of the index grid as a KiSS
// cel of 8 bits per pixel, named CelName. The offset mark and bOffsetUse
// choose between the content box (with or without offsets) and the frame's
// fixed area. The file is written whole or not at all, and only inside the
// list's folder.
#include "cutting/celfile.h"

#include <cstring>

#include "base/message_box.h"
#include "cutting/confinement.h"
#include "cutting/explain.h"
#include "cutting/names.h"
#include "kiss/cel_file.h"
#include "platform/bytes.h"
#include "platform/kernel.h"
#include "settings/store.h"

namespace {

constexpr int RowBufferSize = 4096;
BYTE RowBuffer[RowBufferSize];

GridBox Box(int left, int top, int right, int bottom) {
  return {static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(right),
          static_cast<SHORT>(bottom)};
}

// The smallest rectangle holding every non-zero cell of the search area,
// found row by row from each row's first and last such cell. With none, the
// search area's top-left cell alone (it holds 0), so that the name still
// gets a valid, transparent 1 x 1 cel.
GridBox ContentBox(int left, int top, int right, int bottom) {
  int boxLeft = right + 1, boxTop = bottom + 1, boxRight = left - 1, boxBottom = top - 1;
  for (int y = top + 2; y <= bottom - 1; ++y) {
    const BYTE* row = &GridCell(0, y);
    int first = left + 2, last = right - 1;
    while (first <= last && row[first] == 0) ++first;
    if (first > last) continue;
    while (row[last] == 0) --last;
    if (first < boxLeft) boxLeft = first;
    if (last > boxRight) boxRight = last;
    if (y < boxTop) boxTop = y;
    boxBottom = y;
  }
  if (boxRight < boxLeft) return Box(left + 2, top + 2, left + 2, top + 2);
  return Box(boxLeft, boxTop, boxRight, boxBottom);
}

// Each row of the cells, top to bottom, through the row buffer, which is
// written whenever it is full and at the end: rows side by side, a row wider
// than what is left of the buffer in several parts. 0 at the first failed
// write.
int WriteCelRows(HSTREAM stream, const GridBox& cells) {
  int filled = 0;
  for (int y = cells.top; y <= cells.bottom; ++y)
    for (int x = cells.left; x <= cells.right;) {
      int count = cells.right - x + 1;
      if (count > RowBufferSize - filled) count = RowBufferSize - filled;
      std::memcpy(RowBuffer + filled, &GridCell(x, y), count);
      filled += count;
      x += count;
      if (filled == RowBufferSize) {
        if (StreamWrite(RowBuffer, 1, filled, stream) != static_cast<size_t>(filled)) return 0;
        filled = 0;
      }
    }
  return filled == 0 || StreamWrite(RowBuffer, 1, filled, stream) == static_cast<size_t>(filled);
}

// The system's reason on the box's second line.
void ShowNotWritten() {
  ShowNameMessage(0, TEXT_CEL_NOT_WRITTEN, CelName, Shown(NotWritten(CelName)));
}

}  // namespace

void LayOutCel(SHORT left, SHORT top, SHORT right, SHORT bottom, CelLayout* layout) {
  layout->xOffset = 0;
  layout->yOffset = 0;
  if (GridCell(left + 2, top + 1) == 0) {
    layout->cells = ContentBox(left, top, right, bottom);
  } else if (Settings.bOffsetUse) {
    layout->cells = ContentBox(left, top, right, bottom);
    layout->xOffset = static_cast<WORD>(layout->cells.left - left);
    layout->yOffset = static_cast<WORD>(layout->cells.top - top);
  } else {
    layout->cells = Box(left + 2, top + 2, right - 2, bottom - 2);
  }
  layout->width = static_cast<WORD>(layout->cells.right - layout->cells.left + 1);
  layout->height = static_cast<WORD>(layout->cells.bottom - layout->cells.top + 1);
}

int WriteCel(const CelLayout* layout) {
  KissCel cel;  // the KiSS/GS form, 8 bits, every other header byte 0
  cel.width = layout->width;
  cel.height = layout->height;
  cel.xOffset = layout->xOffset;
  cel.yOffset = layout->yOffset;
  const std::string header = CelHeaderBytes(cel);

  if (!UsableName(CelName)) return 0;  // after its message
  int told = 0;
  HSTREAM stream = CreateSetFile(CelName, &told);
  if (stream == 0) {
    if (!told) ShowNotWritten();  // else refused after its own message
    return 0;
  }
  int written = StreamWrite(header.data(), 1, header.size(), stream) == header.size() &&
                WriteCelRows(stream, layout->cells);
  // The close commits the file; a failed write makes it leave the old one.
  if (StreamClose(stream) != 0) written = 0;
  if (!written) ShowNotWritten();
  return written;
}

int WriteCelBytes(const std::string& bytes) {
  if (!UsableName(CelName)) return 0;  // after its message
  int told = 0;
  HSTREAM stream = CreateSetFile(CelName, &told);
  if (stream == 0) {
    if (!told) ShowNotWritten();
    return 0;
  }
  int written = StreamWrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  if (StreamClose(stream) != 0) written = 0;
  if (!written) ShowNotWritten();
  return written;
}
