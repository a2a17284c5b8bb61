// SPDX-License-Identifier: MIT
// The configuration's file: beside the list, named as the list with .cnf,
// written only when the run wrote its palette file, and through a "w+b"
// stream like every file a set names (a temporary file renamed into place).
// A file of that name is replaced only when its first line is the marker
// this run would write; any other may hold the builder's edits and is left
// alone. Only that line's bytes are read, from a regular file only.
#include "cutter/cnf_file.h"

#include <cstdio>
#include <filesystem>

#include "cutter/cnf.h"
#include "cutter/dry_run.h"
#include "cutter/paths.h"
#include "cutter/report.h"
#include "cutting/confinement.h"
#include "platform/case_fold.h"
#include "platform/cutter_switches.h"
#include "platform/kernel.h"
#include "settings/store.h"

namespace {

bool IsConfigurationName(const std::string& listName) {
  return EndsWithIgnoringAsciiCase(listName, ".cnf");
}

// 1 when the configuration may be written over what is there: nothing, or
// a regular file whose first line is the marker. A place outside is left to
// the write, which refuses it with its own box.
int MayReplace(const std::string& path, const std::string& native, const std::string& marker) {
  std::string head(MarkerLineBytes(marker), '\0');
  int count = 0;
  switch (PeekOutput(path.c_str(), SetFileRules(), head.data(), static_cast<int>(head.size()),
                     &count)) {
    case OUTPUT_STANDS_NOTHING:
    case OUTPUT_STANDS_OUTSIDE:
      return 1;
    case OUTPUT_STANDS_FOLDER:
      Complain(native, Said(TEXT_CUT_CNF_FOLDER));
      return 0;
    case OUTPUT_STANDS_FILE:
      head.resize(static_cast<size_t>(count));
      if (BeginsWithMarker(head, marker)) return 1;
      break;
    case OUTPUT_STANDS_OTHER:
      break;
    default:
      Complain(native, Said(TEXT_CUT_CNF_UNREADABLE));
      return 0;
  }
  Complain(native, Said(TEXT_CUT_CNF_EDITED));
  return 0;
}

// The configuration is created as every file a set names: it lands inside
// the set's folder (a symbolic link of that name may lead out) and replaces
// only a regular file; a dry run checks and discards.
int WriteText(const std::string& path, const std::string& text) {
  int told = 0;
  HSTREAM stream = CreateSetFile(path.c_str(), &told);
  if (stream == 0) return 0;
  int written = StreamWrite(text.data(), 1, text.size(), stream) == text.size();
  if (StreamClose(stream) != 0) written = 0;
  return written;
}

bool WrittenByTheRun(const std::vector<CutFile>& files, const std::string& native) {
  for (const CutFile& file : files)
    if (file.written && file.native == native) return true;
  return false;
}

}  // namespace

std::string ListConfigurationPath(std::string* listName) {
  const char* path = Settings.CelNameFile;
  const char* slash = FindLastChar(path, '\\');
  const char* name = slash != nullptr ? slash + 1 : path;
  *listName = name;
  const char* dot = FindLastChar(name, '.');
  const size_t stem = static_cast<size_t>((dot != nullptr ? dot : name + lstrlen(name)) - path);
  return std::string(path, stem) + ".cnf";
}

int WriteListConfiguration(const std::string& list, const std::vector<CutFile>& files) {
  std::string listName;
  const std::string path = ListConfigurationPath(&listName);
  const std::string native = NativeName(path.c_str());
  if (IsConfigurationName(listName)) {
    Complain(list, Said(TEXT_CUT_CNF_OF_CNF_LIST));
    return 0;
  }
  if (!PaletteWritten(files)) {
    Complain(native, Said(TEXT_CUT_CNF_NO_PALETTE));
    return 0;
  }
  if (WrittenByTheRun(files, native)) {
    Complain(native, Said(TEXT_CUT_CNF_NAME_TAKEN));
    return 0;
  }
  SetLayout layout;
  const std::string folder = std::filesystem::path(native).parent_path().string();
  int complete = LayOutSet(files, folder, &layout);
  if (layout.palette.empty()) {
    Complain(native, Said(TEXT_CUT_CNF_PALETTE_NAME));
    return 0;
  }
  const std::string marker = ConfigurationMarker(listName);
  if (!MayReplace(path, native, marker)) return 0;
  if (!WriteText(path, ConfigurationText(marker, layout))) {
    Complain(native, Said(TEXT_CUT_NOT_WRITTEN));
    return 0;
  }
  if (OutputDiscarded()) {
    PrintWouldWrite(native, "configuration", "");
  } else {
    PrintWrittenPath(native);
    std::fflush(stdout);
  }
  return complete;
}
