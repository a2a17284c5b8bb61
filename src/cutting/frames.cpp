// SPDX-License-Identifier: MIT
// The frame finder: from a frame's top-left corner cell it measures the frame
// along its top and left border lines, refuses one that is too small, splits
// a marked twin pair, has the cel writer write one or two cels, tells the
// run's observer of each, marks each written frame in the picture and clears
// the frame's cells from the grid. A twin whose first cel was not written
// is cleared with it, unwritten.
#include "cutting/frames.h"

#include <cstring>
#include <string>

#include "base/message_box.h"
#include "cutting/celfile.h"
#include "cutting/explain.h"
#include "cutting/grid.h"
#include "cutting/names.h"
#include "cutting/observer.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "settings/store.h"

namespace {

constexpr int NameTextRise = 14;          // the name stands this far above the top border line
constexpr int TwinNameSize = 80 + 5 + 1;  // a name of 80 characters with "_.Cel" added

// The last column from `left` on, along row `top`, that holds the colour.
SHORT LastInRow(SHORT left, SHORT top, BYTE color) {
  int x = left + 1;
  while (x < GridWidth && GridCell(x, top) == color) ++x;
  return static_cast<SHORT>(x - 1);
}

// The last row from `top` on, down column `left`, that holds the colour.
SHORT LastInColumn(SHORT left, SHORT top, BYTE color) {
  int y = top + 1;
  while (y < GridHeight && GridCell(left, y) == color) ++y;
  return static_cast<SHORT>(y - 1);
}

void ClearCells(SHORT left, SHORT top, SHORT right, SHORT bottom) {
  for (int y = top; y <= bottom; ++y) std::memset(&GridCell(left, y), 0, right - left + 1);
}

// The column distance to the frame's twin, 0 when it has none. Only the
// first cell of the frame's colour right of it on its top row is a
// candidate; a candidate whose twin marker matched loses it either way.
SHORT FindTwin(SHORT left, SHORT top, SHORT right, SHORT bottom, BYTE frameColor,
               BYTE markerColor) {
  int t = right + 2;
  while (t < GridWidth && GridCell(t, top) != frameColor) ++t;
  if (t + 1 >= GridWidth) return 0;
  if (GridCell(t + 1, top + 1) != markerColor) return 0;
  GridCell(t + 1, top + 1) = 0;
  if (LastInColumn(static_cast<SHORT>(t), top, frameColor) != bottom) return 0;
  if (LastInRow(static_cast<SHORT>(t), top, frameColor) - t != right - left) return 0;
  return static_cast<SHORT>(t - left);
}

// Wherever the twin is painted in the marker's colour, the first frame's
// cell moves into the twin and leaves a transparent cell behind.
void SplitTwin(SHORT left, SHORT top, SHORT right, SHORT bottom, SHORT offset, BYTE markerColor) {
  for (int y = top + 2; y <= bottom - 1; ++y)
    for (int x = left + 2; x <= right - 1; ++x)
      if (GridCell(x + offset, y) == markerColor) {
        GridCell(x + offset, y) = GridCell(x, y);
        GridCell(x, y) = 0;
      }
}

// CelName with the text from its last "." replaced by "_.Cel", in
// `twinName`; 1 when it fits 80 characters.
int TwinNameOf(char* twinName) {
  lstrcpy(twinName, CelName);
  char* dot = FindLastChar(twinName, '.');
  if (dot != nullptr) *dot = '\0';
  lstrcat(twinName, "_.Cel");
  return lstrlen(twinName) <= 80;
}

// The twin's name in `twinName`; it becomes CelName when it fits 80
// characters. 0 after a message when it does not.
int MakeTwinName(char* twinName) {
  if (!TwinNameOf(twinName)) {
    ShowNameTooLong(0, CelName);
    return 0;
  }
  lstrcpy(CelName, twinName);
  return 1;
}

// The frame painted over in the run's pen, and its name above it.
void DrawMarks(HDC dc, SHORT left, SHORT top, SHORT right, SHORT bottom, const RunSetup& setup) {
  if (!setup.drawsMarks) return;
  if (Settings.bEraseFrame) Rectangle(dc, left, top, right + 1, bottom + 1);
  if (Settings.bWriteCelName) {
    char text[81];
    lstrcpy(text, CelName);
    if (!Settings.bAddExtn) {
      char* dot = FindLastChar(text, '.');
      if (dot != nullptr) *dot = '\0';
    }
    TextOut(dc, left, top - NameTextRise, text, lstrlen(text));
  }
}

// The frame's cel as CelName: the caller's bytes where its writer has them,
// else the cel writer's own.
int WriteFrameCel(const GridBox& frame, const RunSetup& setup, CelLayout* layout) {
  const RunWriter* writer = setup.writer;
  std::string bytes;
  if (writer != nullptr && writer->cel != nullptr &&
      writer->cel(writer->cut, frame, layout, &bytes))
    return WriteCelBytes(bytes);
  LayOutCel(frame.left, frame.top, frame.right, frame.bottom, layout);
  return WriteCel(layout);
}

}  // namespace

WORD CutFrame(HDC dc, SHORT column, SHORT row, const RunSetup& setup) {
  SHORT left = column;
  SHORT top = row;
  BYTE frameColor = GridCell(left, top);
  SHORT right = LastInRow(left, top, frameColor);
  SHORT bottom = LastInColumn(left, top, frameColor);
  if (right - left < SmallestSpan || bottom - top < SmallestSpan) {
    ClearCells(left, top, right, bottom);
    const GridBox spot = {left, top, right, bottom};
    ShowTextMessage(0, TEXT_CEL_TOO_SMALL, SmallSpot(&spot));  // where it is, how large
    TellSmallSpot(setup.observer, spot);
    return 0;
  }

  SHORT offset = 0;
  BYTE markerColor = GridCell(left + 1, top + 1);
  if (markerColor != 0) {
    GridCell(left + 1, top + 1) = 0;
    offset = FindTwin(left, top, right, bottom, frameColor, markerColor);
  }
  if (offset != 0) SplitTwin(left, top, right, bottom, offset, markerColor);

  NextCelName();
  RunFile cel = {.kind = RUN_CEL, .name = CelName, .frame = {left, top, right, bottom}};
  const int firstWritten = WriteFrameCel(cel.frame, setup, &cel.cel);
  ClearCells(left, top, right, bottom);
  TellRunFile(setup.observer, cel, firstWritten);
  if (firstWritten) DrawMarks(dc, left, top, right, bottom, setup);
  if (offset == 0) return static_cast<WORD>(firstWritten);

  SHORT twinLeft = static_cast<SHORT>(left + offset);
  SHORT twinRight = static_cast<SHORT>(right + offset);
  char twinName[TwinNameSize];
  RunFile twin = {
      .kind = RUN_TWIN, .frame = {twinLeft, top, twinRight, bottom}, .twinDistance = offset};
  LayOutCel(twinLeft, top, twinRight, bottom, &twin.cel);
  if (!firstWritten) {
    // The twin goes with its first cel: left in the grid it would be met
    // later as a frame of its own and take the next cel's name. It takes
    // none, and shows no box of its own.
    TwinNameOf(twinName);
    twin.name = twinName;
    ClearCells(twinLeft, top, twinRight, bottom);
    TellRunFile(setup.observer, twin, 0);
    return 0;
  }
  int written = MakeTwinName(twinName) && WriteCel(&twin.cel);
  twin.name = twinName;
  ClearCells(twinLeft, top, twinRight, bottom);
  TellRunFile(setup.observer, twin, written);
  if (!written) return 1;
  DrawMarks(dc, twinLeft, top, twinRight, bottom, setup);
  return 2;
}
