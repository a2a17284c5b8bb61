// SPDX-License-Identifier: MIT
// pictrim-cut's task on the headless backend: the profile's settings with
// --set on top, the main window made as start-up makes it (seen by nobody),
// every list cut in turn, and the preview of the last picture shown. The
// platform reads PNG pictures for the cutter, and UTF-8 lists or discards
// every write when the options ask for it.
#include "cutter/cutter.h"

#include <string>
#include <vector>

#include "cutter/command_line.h"
#include "cutter/dry_run.h"
#include "cutter/list_cut.h"
#include "cutter/list_encoding.h"
#include "cutter/paths.h"
#include "cutter/report.h"
#include "cutting/confinement.h"
#include "picture/display.h"
#include "platform/cutter_switches.h"
#include "platform/headless/headless.h"
#include "platform/png_pictures.h"
#include "platform/user.h"
#include "settings/store.h"
#include "shell/app.h"

namespace {

// The profile's settings as the window reads them, with --set on top.
void ReadRunSettings(HINSTANCE instance) {
  ParseProfileNumber(CutterOptions.profile.c_str());
  LoadSettings(instance);
  if (SettingsPath[0] == '\0') Complain(Said(TEXT_CUT_NO_SETTINGS_PATH));
  for (const SettingOverride& setting : CutterOptions.overrides)
    Settings.*setting.field = setting.value;
}

// Written whole or not at all: a preview that fails leaves what was there.
int SavePreview() {
  std::string preview, why;
  if (!AbsolutePath(CutterOptions.preview, &preview, &why)) {
    Complain(CutterOptions.preview, why);
    return 0;
  }
  if (OffscreenPicture.bitmap == 0) {
    Complain(preview, Said(TEXT_CUT_NO_PREVIEW));
    return 0;
  }
  if (CutterOptions.dryRun) {
    PrintWouldWrite(preview, "preview", "");
    return 1;
  }
  if (!headless::SaveBitmapImage(OffscreenPicture.bitmap, preview)) {
    Complain(preview, Said(TEXT_CUT_NOT_WRITTEN));
    return 0;
  }
  PrintWrittenPath(preview);
  return 1;
}

}  // namespace

int CutterEntry(HINSTANCE instance, HINSTANCE, const char*, int showState) {
  ResetProgramState();
  AppInstance = instance;
  headless::SetBoxHandler(TellBox);
  WriteOutsideAllowed = CutterOptions.allowOutside ? 1 : 0;
  // Nobody sees the cutter's window: it needs no image of its client area.
  headless::KeepClientImages(false);
  ReadRunSettings(instance);
  // A sheet cut by its layout may be taller than the window's pictures.
  if (CutterOptions.layout) SetPngPictures(1, MaxGridTableRows);
  SetOutputDiscarded(CutterOptions.dryRun);
  ReadListsAsUtf8(CutterOptions.utf8Lists);
  RegisterMainClass(instance);
  HWND window = MakeMainWindow(instance, showState);
  if (window == 0) {
    Complain(Said(TEXT_CUT_NO_WINDOW));
    return 1;
  }
  int status = 0;
  std::vector<CutFile> files;
  for (const std::string& list : CutterOptions.lists)
    if (!CutList(window, list, &files)) status = 1;
  if (!CutterOptions.preview.empty() && !SavePreview()) status = 1;
  ReleasePicture(&OffscreenPicture, &PicturePalette);
  DestroyWindow(window);
  ReadListsAsUtf8(0);
  SetOutputDiscarded(0);
  return status;
}
