// The CEL file writer: the inside of one frame of the index grid as a KiSS
// cel of 8 bits per pixel, named CelName. The offset mark and bOffsetUse
// choose between the content box (with or without offsets) and the frame's
// fixed area. The file is written whole or not at all.
#include "cutting/celfile.h"

#include "cutting/grid.h"
#include "cutting/names.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/texts.h"
#include "settings/store.h"

namespace {

constexpr int RowBufferSize = 1000;
BYTE RowBuffer[RowBufferSize];

// A rectangle of grid cells, both ends included.
struct CelArea {
  int left;
  int top;
  int right;
  int bottom;
};

void PutWord(BYTE* at, int value) {
  at[0] = static_cast<BYTE>(value & 0xFF);
  at[1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

// The smallest rectangle holding every non-zero cell of the search area.
// With none, the search area's top-left cell alone (it holds 0), so that
// the name still gets a valid, transparent 1 x 1 cel.
CelArea ContentBox(int left, int top, int right, int bottom) {
  CelArea box = {right + 1, bottom + 1, left - 1, top - 1};
  for (int y = top + 2; y <= bottom - 1; ++y)
    for (int x = left + 2; x <= right - 1; ++x) {
      if (GridCell(x, y) == 0) continue;
      if (x < box.left) box.left = x;
      if (x > box.right) box.right = x;
      if (y < box.top) box.top = y;
      if (y > box.bottom) box.bottom = y;
    }
  if (box.right < box.left) box = {left + 2, top + 2, left + 2, top + 2};
  return box;
}

// Each row of the area, top to bottom, through the row buffer; a row wider
// than the buffer goes in several parts. 0 at the first failed write.
int WriteCelRows(HSTREAM stream, const CelArea& area) {
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; x += RowBufferSize) {
      int count = area.right - x + 1;
      if (count > RowBufferSize) count = RowBufferSize;
      hmemcpy(RowBuffer, &GridCell(x, y), count);
      if (StreamWrite(RowBuffer, 1, count, stream) != static_cast<size_t>(count)) return 0;
    }
  return 1;
}

void ShowNotWritten() {
  char text[160];
  wsprintf(text, sizeof text, JText(TEXT_CEL_NOT_WRITTEN), CelName);
  MessageBox(0, text, "Pictrim", MB_OK);
}

}  // namespace

int WriteCelFile(SHORT left, SHORT top, SHORT right, SHORT bottom) {
  BYTE header[32] = {'K', 'i', 'S', 'S', 0x20, 8};
  CelArea area;
  int xOffset = 0;
  int yOffset = 0;
  if (GridCell(left + 2, top + 1) == 0) {
    area = ContentBox(left, top, right, bottom);
  } else if (Settings.bOffsetUse) {
    area = ContentBox(left, top, right, bottom);
    xOffset = area.left - left;
    yOffset = area.top - top;
  } else {
    area = {left + 2, top + 2, right - 2, bottom - 2};
  }
  PutWord(header + 8, area.right - area.left + 1);
  PutWord(header + 10, area.bottom - area.top + 1);
  PutWord(header + 12, xOffset);
  PutWord(header + 14, yOffset);

  HSTREAM stream = StreamOpen(CelName, "w+b");
  if (stream == 0) {
    ShowNotWritten();
    return 0;
  }
  int written =
      StreamWrite(header, 1, sizeof header, stream) == sizeof header && WriteCelRows(stream, area);
  // The close commits the file; a failed write makes it leave the old one.
  if (StreamClose(stream) != 0) written = 0;
  if (!written) ShowNotWritten();
  return written;
}
