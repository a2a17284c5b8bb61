// SPDX-License-Identifier: MIT
// The sheets written: the folder made when it is not there (and the folders
// the cels' names lead into, for the cut that writes them back), then each
// sheet's three files, each through a "w+b" stream (a temporary file
// renamed into place when written whole). A sheet none of whose files may
// take the place of one of the set's own is written whole or not at all.
#include "sheet/sheet_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "kiss/kiss_set.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "resources/texts.h"
#include "sheet/problems.h"
#include "sheet/sheet_png.h"
#include "sheet/sheets.h"

namespace {

namespace fs = std::filesystem;

void Say(const std::string& subject, const std::string& why) {
  std::fprintf(stderr, "pictrim-sheet: %s: %s\n", EscapeControls(subject).c_str(),
               EscapeControls(why).c_str());
}

// A name of the configuration (CP932, "\" or "/") as a native relative path.
fs::path NativeRelative(const std::string& name) {
  std::string utf8 = DisplayText(name.c_str());
  return fs::path(utf8).lexically_normal();
}

bool IsOwnFile(const KissSet& set, const fs::path& path) {
  struct stat standing;
  return stat(path.c_str(), &standing) == 0 &&
         IsSetFile(set, {static_cast<uint64_t>(standing.st_dev),
                         static_cast<uint64_t>(standing.st_ino)});
}

int WriteWhole(const fs::path& path, const std::string& bytes) {
  std::string program;
  if (bytes.empty() || !SystemPathToProgram(path.string(), program)) return 0;
  HSTREAM stream = StreamOpen(program.c_str(), "w+b");
  if (stream == 0) return 0;
  int written = StreamWrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  if (StreamClose(stream) != 0) written = 0;
  return written;
}

// The folders inside `folder` that the cels' and the palette's names lead
// into, for the cut that writes them there. A name that leads out is left
// to the cut, which refuses it.
int MakeNameFolders(const fs::path& folder, const Sheet& sheet) {
  int made = 1;
  std::vector<std::string> names = {sheet.paletteName};
  for (const SheetCel& cel : sheet.cels) names.push_back(cel.name);
  for (const std::string& name : names) {
    const fs::path parent = NativeRelative(name).parent_path();
    if (parent.empty() || parent.is_absolute() || *parent.begin() == "..") continue;
    std::error_code error;
    fs::create_directories(folder / parent, error);
    if (error) {
      Say((folder / parent).string(), Said(TEXT_SHEET_FOLDER_NOT_MADE, {error.message()}));
      made = 0;
    }
  }
  return made;
}

int WriteSheet(const KissSet& set, const Sheet& sheet, const fs::path& folder,
               const std::string& version) {
  const fs::path picture = folder / (sheet.stem + ".png");
  const fs::path list = folder / (sheet.stem + ".cpn");
  const fs::path layout = folder / (sheet.stem + ".json");
  for (const fs::path& path : {picture, list, layout})
    if (IsOwnFile(set, path)) {
      Say(path.string(), Said(TEXT_SHEET_OVER_SET));
      return 0;
    }
  int written = MakeNameFolders(folder, sheet);
  const std::string files[] = {
      IndexedPng(sheet.width, sheet.height, SheetPixels(set, sheet), SheetColours(set, sheet)),
      SheetList(sheet), LayoutJson(SheetLayoutOf(set, sheet), version)};
  const fs::path* paths[] = {&picture, &list, &layout};
  for (int i = 0; i < 3; ++i) {
    if (!WriteWhole(*paths[i], files[i])) {
      Say(paths[i]->string(), Said(TEXT_SHEET_NOT_WRITTEN));
      written = 0;
      continue;
    }
    std::printf("%s\n", EscapeControls(paths[i]->string()).c_str());
  }
  return written;
}

fs::path SheetFolder(const SheetOptions& options) {
  if (!options.folder.empty()) return options.folder;
  fs::path folder = options.configuration;
  folder.replace_extension();
  return folder.string() + "-sheets";
}

}  // namespace

int MakeSheets(const SheetOptions& options, const std::string& version) {
  KissSet set;
  std::vector<KissProblem> problems;
  const int read = ReadKissSet(options.configuration, &set, &problems);
  for (const KissProblem& problem : problems) Say(problem.subject, SheetProblemText(problem));
  if (!read) return 1;
  std::vector<Sheet> sheets;
  std::vector<SheetNote> notes;
  try {
    PlanSheets(set, &sheets, &notes);
  } catch (const std::bad_alloc&) {
    Say(options.configuration, Said(TEXT_SHEET_NO_MEMORY));
    return 1;
  }
  for (const SheetNote& note : notes) Say(DisplayText(note.name.c_str()), SheetNoteText(note));
  if (sheets.empty()) {
    Say(options.configuration, Said(TEXT_SHEET_NO_CEL));
    return 1;
  }
  const fs::path folder = SheetFolder(options);
  std::error_code error;
  fs::create_directory(folder, error);
  if (error || !fs::is_directory(folder, error)) {
    Say(folder.string(),
        Said(TEXT_SHEET_FOLDER_NOT_MADE, {error ? error.message() : std::strerror(ENOTDIR)}));
    return 1;
  }
  int status = problems.empty() && notes.empty() ? 0 : 1;
  for (const Sheet& sheet : sheets) {
    // A sheet that does not fit in memory is told; the next may.
    try {
      if (!WriteSheet(set, sheet, folder, version)) status = 1;
    } catch (const std::bad_alloc&) {
      Say((folder / (sheet.stem + ".png")).string(), Said(TEXT_SHEET_NO_MEMORY));
      status = 1;
    }
  }
  return status;
}
