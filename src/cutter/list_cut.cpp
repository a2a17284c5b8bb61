// SPDX-License-Identifier: MIT
// One list's cut, as a dropped list is cut: the list's path goes where the
// window's lists go, its picture is found and opened with the opening
// sequence, and MakeCels runs on it. Everything of one cut is one record
// (ListRun) that the run's observer is handed: it keeps every file the run
// tells of; the written ones are printed when the run is over (in a dry
// run, those that would be written), and the set's configuration and page
// follow when they were asked for.
#include "cutter/list_cut.h"

#include "cutter/cnf_file.h"
#include "cutter/command_line.h"
#include "cutter/dry_run.h"
#include "cutter/layout_cut.h"
#include "cutter/list_encoding.h"
#include "cutter/page_file.h"
#include "cutter/paths.h"
#include "cutter/report.h"
#include "cutting/explain.h"
#include "cutting/list_picture.h"
#include "cutting/grid.h"
#include "cutting/names.h"
#include "cutting/run.h"
#include "picture/display.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "settings/store.h"

namespace {

// One list's cut as CutList follows it: the run's observer is handed it, so
// that what is done while the run still holds the list (FinishList) has it
// all.
struct ListRun {
  std::string list;     // native, absolute
  std::string picture;  // native: a list's "<" line may name another than a drop's
  std::vector<CutFile>* files;
  std::vector<std::string> unused;  // CP932 names beyond the picture's frames
  int unconverted = 0;
  int frameLines = 0;  // spots that are frames' broken border lines
  int result = 0;
  bool finished = false;
};

ListRun& RunOf(void* cut) {
  return *static_cast<ListRun*>(cut);
}

// The paths are resolved now: the list's folder is current during the run.
void KeepFile(void* cut, const RunFile& file, int written) {
  RunOf(cut).files->push_back({file, NativeName(file.name.c_str()), written});
  if (!written) ExplainNotWritten(file.name.c_str());
}

// A frame's broken border line fails the list: the frames after it may have
// taken names meant for others.
void ExplainSpot(void* cut, const GridBox& spot) {
  ExplainSmallSpot(RunOf(cut).picture, &spot);
  if (SpotIsFrameLine(&spot)) ++RunOf(cut).frameLines;
}

void KeepUnusedName(void* cut, const char* name) {
  RunOf(cut).unused.push_back(name);
}

constexpr size_t UnusedNamesShown = 5;

// One line for the names left over: the first few and how many.
void TellUnusedNames(const ListRun& run) {
  if (run.unused.empty()) return;
  std::string names;
  for (size_t i = 0; i < run.unused.size() && i < UnusedNamesShown; ++i)
    names += (i == 0 ? "" : ", ") + DisplayText(run.unused[i].c_str());
  if (run.unused.size() > UnusedNamesShown) names += ", ...";
  Complain(run.list, Said(TEXT_CUT_NAMES_UNUSED, {std::to_string(run.unused.size()), names}));
}

// What follows the run: the listing, the complaints and the configuration.
// Called while the run still holds the list's lock, or after a run that
// stopped before its palette file.
void FinishList(ListRun& run, int made) {
  run.finished = true;
  if (!made) ExplainPictureLimits(run.picture);
  if (CutterOptions.dryRun) {
    PrintDryRunFiles(*run.files);
    for (const std::string& name : run.unused)
      PrintWouldWrite(NativeName(name.c_str()), "unused", "");
  } else {
    PrintWrittenFiles(*run.files);
  }
  int unwritten = 0, cels = 0;
  for (const CutFile& file : *run.files) {
    unwritten += !file.written;
    cels += file.written && file.told.kind != RUN_PALETTE;
  }
  if (!made) {
    Complain(run.list, Said(cels > 0 ? TEXT_CUT_NOT_ALL_MADE : TEXT_CUT_NO_CEL_MADE));
  } else if (unwritten == 1) {
    Complain(run.list, Said(TEXT_CUT_FILE_NOT_WRITTEN));
  } else if (unwritten > 1) {
    Complain(run.list, Said(TEXT_CUT_FILES_NOT_WRITTEN, {std::to_string(unwritten)}));
  }
  if (run.unconverted > 0) Complain(run.list, Said(TEXT_CUT_NAMES_LEFT_OUT));
  TellUnusedNames(run);
  run.result = made && unwritten == 0 && run.unconverted == 0 && run.frameLines == 0;
  if (CutterOptions.configuration && !WriteListConfiguration(run.list, *run.files)) run.result = 0;
  if (CutterOptions.page && !WriteListPage(*run.files)) run.result = 0;
}

void FinishRun(void* cut, int written) {
  FinishList(RunOf(cut), written);
}

// The list's picture, found as a drop finds it; the names of a UTF-8 list
// that do not convert are told as this first reading meets them. 0 after
// the messages when there is none.
int FindPicture(HWND window, const std::string& list, int* unconverted) {
  TellUnconvertedNames(1);
  int found = FindListPicture(window);
  TellUnconvertedNames(0);
  *unconverted = TakeUnconvertedCount();
  // A list that is no text has been refused with its box.
  if (!found && CelNameListHoldsNul()) {
    Complain(list, Said(TEXT_CUT_LIST_NOT_TEXT));
  } else if (!found) {
    ExplainMissingPicture(list);
  } else if (UnopenedListPicture[0] != '\0') {
    // A mistyped "<" line: which picture was named, and which is cut.
    Complain(list, Said(TEXT_CUT_PICTURE_INSTEAD,
                        {NativeName(UnopenedListPicture), NativeName(PictureFileName)}));
  }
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
  // Counted as the system counts it; the CP932 form is never longer.
  if (list.size() > static_cast<size_t>(FullPathSize) - 1 ||
      path.size() > sizeof Settings.CelNameFile - 1) {
    Complain(list, Said(TEXT_CUT_PATH_TOO_LONG, {std::to_string(FullPathSize - 1)}));
    return false;
  }
  lstrcpy(Settings.CelNameFile, path.c_str());
  return true;
}

// The opened picture cut: the run handed the list's record, which its
// observer fills.
int CutPicture(HWND window, const std::string& list, int unconverted, int drawsMarks,
               HGLOBAL indexPicture, std::vector<CutFile>* files) {
  LayoutCut layout;
  RunWriter writer = LayoutWriter(&layout);
  if (CutterOptions.layout) {
    // The layout's cut takes each index as the picture stores it.
    if (indexPicture == 0) {
      Complain(NativeName(PictureFileName), Said(TEXT_CUT_LAYOUT_NOT_INDEXED));
      return 0;
    }
    if (!ReadListLayout(list, NativeName(PictureFileName), ColorCount(PictureHeader), &layout))
      return 0;
  }
  if (OffscreenPicture.memoryDC == 0) {
    Complain(NativeName(PictureFileName), Said(TEXT_CUT_NOT_SHOWN));
    return 0;
  }
  if (PictureRowsDrawn == 0) {
    // The loader took it, but its layout draws nothing: no frame to find.
    Complain(NativeName(PictureFileName),
             Said(TEXT_CUT_NOT_A_PICTURE, {Said(TEXT_CUT_DRAWS_NOTHING)}));
    return 0;
  }
  ListRun run;
  run.list = list;
  run.picture = NativeName(PictureFileName);
  run.files = files;
  run.unconverted = unconverted;
  const RunObserver observer = {&run, KeepFile, ExplainSpot, KeepUnusedName, FinishRun};
  const bool byLayout = CutterOptions.layout;
  const RunSetup setup = {.drawsMarks = drawsMarks,
                          .indexPicture = indexPicture,
                          .storedIndices = byLayout,
                          .mostRows = byLayout ? MaxGridTableRows : MaxGridRows,
                          .observer = &observer,
                          .writer = byLayout ? &writer : nullptr};
  const int made =
      MakeCels(window, OffscreenPicture.memoryDC, PictureHeader, PicturePalette, setup);
  if (made) CelsMade = 1;
  if (!run.finished) FinishList(run, made);
  return run.result;
}

}  // namespace

int CutList(HWND window, const std::string& given, std::vector<CutFile>* files) {
  files->clear();
  std::string list;
  if (!TakeListPath(given, &list)) return 0;
  if (!CheckListReadable(list)) return 0;
  int unconverted = 0;
  if (!FindPicture(window, list, &unconverted)) return 0;
  // Where nothing is drawn, the run takes its grid from the picture's own
  // indices: the picture is held once, not drawn and read back.
  const int drawsMarks = !CutterOptions.preview.empty() && !CutterOptions.dryRun;
  HGLOBAL indexPicture = 0;
  SHORT failure = 0;
  if (!OpenPicture(window, &failure, drawsMarks ? nullptr : &indexPicture)) {
    ExplainUnreadablePicture(failure);
    return 0;
  }
  const int cut = CutPicture(window, list, unconverted, drawsMarks, indexPicture, files);
  if (indexPicture != 0) GlobalFree(indexPicture);
  return cut;
}
