// SPDX-License-Identifier: MIT
// The program's static state at start. On Windows each copy of the program
// has a data segment of its own, so a copy that starts after another has
// ended finds every value as it was at load; here one process runs the
// copies one after another, and start-up sets these values again. Scratch
// space that each use fills first (the cel writer's row buffer) and the
// texts, converted once, hold no state.
#include <cstring>

#include "cutting/confinement.h"
#include "cutting/grid.h"
#include "cutting/list_picture.h"
#include "cutting/names.h"
#include "cutting/run.h"
#include "picture/display.h"
#include "platform/png_pictures.h"
#include "settings/store.h"
#include "shell/app.h"

void ResetProgramState() {
  // Start-up and settings.
  AppInstance = 0;
  ProfileNumber = 0;
  std::memset(SettingsPath, 0, sizeof SettingsPath);
  Settings = {};
  // The picture: none, and nothing to cut before one is opened.
  std::memset(PictureFileName, 0, sizeof PictureFileName);
  std::memset(PictureHeader, 0, sizeof PictureHeader);
  PicturePalette = 0;
  OffscreenPicture = {};
  CelsMade = 1;
  // Both programs read PNG pictures, as tall as the run can cut.
  SetPngPictures(1, MaxGridRows);
  PictureRowsDrawn = 0;
  // The cel name list: none open.
  CelNameListStream = 0;
  std::memset(CelName, 0, sizeof CelName);
  std::memset(PaletteFileName, 0, sizeof PaletteFileName);
  std::memset(UnopenedListPicture, 0, sizeof UnopenedListPicture);
  CelCounter = 0;
  CelNameListQuiet = 0;
  ListLineOpen = 0;
  ListLineTold = 0;
  // The conversion run: no grid, none under way.
  ClearGridRows();
  GridWidth = 0;
  GridHeight = 0;
  BackgroundIndex = 0;
  RunUnderWay = 0;
  // Writes stay inside the list's folder.
  WriteOutsideAllowed = 0;
}
