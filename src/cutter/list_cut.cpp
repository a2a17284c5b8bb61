// SPDX-License-Identifier: MIT
// One list's cut, as a dropped list is cut: the list's path goes where the
// window's lists go, its picture is found and opened with the opening
// sequence, and MakeCels runs on it. The run's observer keeps every file the
// run tells of; the written ones are printed when the run is over (in a dry
// run, those that would be written), and the set's configuration follows
// when it was asked for.
#include "cutter/list_cut.h"

#include "cutter/cnf.h"
#include "cutter/command_line.h"
#include "cutter/dry_run.h"
#include "cutter/list_encoding.h"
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

// Beside the list, after the window's ".DIB" and ".BMP", a PNG.
const char* const PictureExtensions[] = {".DIB", ".BMP", ".PNG", nullptr};

// The list's picture, found as a drop finds it; the names of a UTF-8 list
// that do not convert are told as this first reading meets them. 0 after
// the messages when there is none.
int FindPicture(HWND window, const std::string& list, int* unconverted) {
  TellUnconvertedNames(1);
  int found = FindListPicture(window, PictureExtensions);
  TellUnconvertedNames(0);
  *unconverted = TakeUnconvertedCount();
  if (!found) ExplainMissingPicture(list);
  return found;
}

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
    Complain(list, Said(TEXT_CUT_PATH_NOT_CP932));
    return false;
  }
  if (path.size() > sizeof Settings.CelNameFile - 1) {
    Complain(list, Said(TEXT_CUT_PATH_TOO_LONG));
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
  int unconverted = 0;
  if (!FindPicture(window, list, &unconverted)) return 0;
  SHORT failure = 0;
  if (!OpenPicture(window, &failure)) {
    ExplainUnreadablePicture(failure);
    return 0;
  }
  if (OffscreenPicture.memoryDC == 0) {
    Complain(NativeName(PictureFileName), Said(TEXT_CUT_NOT_SHOWN));
    return 0;
  }
  RunFiles = files;
  RunFileObserver = &ListObserver;
  int made = MakeCels(window, OffscreenPicture.memoryDC, PictureHeader, PicturePalette);
  RunFileObserver = nullptr;
  RunFiles = nullptr;
  if (made) CelsMade = 1;
  if (CutterOptions.dryRun) {
    PrintDryRunFiles(*files);
  } else {
    PrintWrittenFiles(*files);
  }
  int unwritten = 0;
  for (const CutFile& file : *files) unwritten += !file.written;
  if (!made) {
    Complain(list, Said(TEXT_CUT_NOT_ALL_MADE));
  } else if (unwritten == 1) {
    Complain(list, Said(TEXT_CUT_FILE_NOT_WRITTEN));
  } else if (unwritten > 1) {
    Complain(list, Said(TEXT_CUT_FILES_NOT_WRITTEN, {std::to_string(unwritten)}));
  }
  if (unconverted > 0) Complain(list, Said(TEXT_CUT_NAMES_LEFT_OUT));
  int result = made && unwritten == 0 && unconverted == 0;
  if (CutterOptions.configuration && !WriteListConfiguration(list, *files)) result = 0;
  if (CutterOptions.page && !WriteListPage(*files)) result = 0;
  return result;
}
