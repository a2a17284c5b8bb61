// One list's cut, as a dropped list is cut: the list's path goes where the
// window's lists go, its picture is found and opened with the opening
// sequence, and MakeCels runs on it. The run's observer keeps every file the
// run tells of; the written ones are printed when the run is over.
#include "cutter/list_cut.h"

#include "cutter/command_line.h"
#include "cutter/report.h"
#include "cutting/run.h"
#include "picture/display.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "settings/store.h"
#include "shell/drop.h"

namespace {

std::vector<CutFile>* RunFiles;  // the files of the run under way

// The paths are resolved now: the list's folder is current during the run.
void KeepFile(const RunFile* file, int written) {
  CutFile kept = {*file, file->name, file->firstName != nullptr ? file->firstName : "",
                  NativeName(file->name), written};
  kept.told.name = nullptr;
  kept.told.firstName = nullptr;
  RunFiles->push_back(kept);
}

void KeepWritten(const RunFile* file) {
  KeepFile(file, 1);
}

void KeepNotWritten(const RunFile* file) {
  KeepFile(file, 0);
}

const RunObserver ListObserver = {KeepWritten, KeepNotWritten};

// Puts the list's path, made absolute, where the window's lists go, as a
// drop does.
bool TakeListPath(const std::string& given, std::string* absolute) {
  std::string why, path;
  if (!AbsolutePath(given, absolute, &why)) {
    Complain(given.empty() ? "\"\"" : given, why);
    return false;
  }
  const std::string& list = *absolute;
  if (!SystemPathToProgram(list, path)) {
    Complain(list, "the path cannot be written in the program's code page (CP932)");
    return false;
  }
  if (path.size() > sizeof Settings.CelNameFile - 1) {
    Complain(list, "the path is longer than 80 bytes");
    return false;
  }
  lstrcpy(Settings.CelNameFile, path.c_str());
  return true;
}

}  // namespace

int CutList(HWND window, const std::string& given, std::vector<CutFile>* files) {
  files->clear();
  std::string list;
  if (!TakeListPath(given, &list)) return 0;
  if (!FindListPicture(window)) {
    ExplainMissingPicture(list);
    return 0;
  }
  SHORT failure = 0;
  if (!OpenPicture(window, &failure)) {
    ExplainUnreadablePicture(failure);
    return 0;
  }
  if (OffscreenPicture.memoryDC == 0) {
    Complain(NativeName(PictureFileName),
             "the picture cannot be shown to be cut: no memory for its off-screen copy");
    return 0;
  }
  RunFiles = files;
  RunFileObserver = &ListObserver;
  int made = MakeCels(window, OffscreenPicture.memoryDC, PictureHeader, PicturePalette);
  RunFileObserver = nullptr;
  RunFiles = nullptr;
  if (made) CelsMade = 1;
  PrintWrittenFiles(*files);
  int unwritten = 0;
  for (const CutFile& file : *files) unwritten += !file.written;
  if (!made) {
    Complain(list, "the cels were not all made (see the messages above)");
  } else if (unwritten > 0) {
    Complain(list, std::to_string(unwritten) + (unwritten == 1 ? " file" : " files") +
                       " of the list not written (see the messages above)");
  }
  return made && unwritten == 0;
}
