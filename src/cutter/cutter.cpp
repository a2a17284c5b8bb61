// pictrim-cut's task on the headless backend: the profile's settings with
// --set on top, the main window made as start-up makes it (seen by nobody),
// every list cut in turn, and the preview of the last picture shown.
#include "cutter/cutter.h"

#include <string>
#include <vector>

#include "cutter/command_line.h"
#include "cutter/list_cut.h"
#include "cutter/report.h"
#include "picture/display.h"
#include "platform/headless/headless.h"
#include "platform/user.h"
#include "settings/store.h"
#include "shell/app.h"

namespace {

// The profile's settings as the window reads them, with --set on top.
void ReadRunSettings(HINSTANCE instance) {
  ParseProfileNumber(CutterOptions.profile.c_str());
  LoadSettings(instance);
  for (const SettingOverride& setting : CutterOptions.overrides)
    Settings.*setting.field = setting.value;
}

int SavePreview() {
  const std::string& preview = CutterOptions.preview;
  if (OffscreenPicture.bitmap == 0) {
    Complain(preview, "no picture is shown to be saved");
    return 0;
  }
  if (!headless::SaveBitmapImage(OffscreenPicture.bitmap, preview)) {
    Complain(preview, "cannot be written");
    return 0;
  }
  std::printf("%s\n", preview.c_str());
  return 1;
}

}  // namespace

int CutterEntry(HINSTANCE instance, HINSTANCE, const char*, int showState) {
  ResetProgramState();
  AppInstance = instance;
  headless::SetBoxHandler(TellBox);
  // Nobody sees the cutter's window: it needs no image of its client area.
  headless::KeepClientImages(false);
  ReadRunSettings(instance);
  RegisterMainClass(instance);
  HWND window = MakeMainWindow(instance, showState);
  if (window == 0) {
    std::fprintf(stderr, "pictrim-cut: the main window cannot be made\n");
    return 1;
  }
  int status = 0;
  std::vector<CutFile> files;
  for (const std::string& list : CutterOptions.lists)
    if (!CutList(window, list, &files)) status = 1;
  if (!CutterOptions.preview.empty() && !SavePreview()) status = 1;
  ReleasePicture(&OffscreenPicture, &PicturePalette);
  DestroyWindow(window);
  return status;
}
