// SPDX-License-Identifier: MIT
// The configuration's file: beside the list, named as the list with .cnf,
// written only when the run wrote its palette file, and through a "w+b"
// stream like every output (a temporary file renamed into place). A file of
// that name is replaced only when its first line is the marker this run
// would write; any other may hold the builder's edits and is left alone.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cutter/cnf.h"
#include "cutter/dry_run.h"
#include "cutter/report.h"
#include "cutting/confinement.h"
#include "platform/cutter_switches.h"
#include "platform/kernel.h"
#include "settings/store.h"

namespace {

// The list's program path with the extension of its last part replaced by
// (or, without one, followed by) ".cnf"; `listName` gets that last part.
std::string ConfigurationPath(std::string* listName) {
  const char* path = Settings.CelNameFile;
  const char* slash = FindLastChar(path, '\\');
  const char* name = slash != nullptr ? slash + 1 : path;
  *listName = name;
  const char* dot = FindLastChar(name, '.');
  const size_t stem = static_cast<size_t>((dot != nullptr ? dot : name + lstrlen(name)) - path);
  return std::string(path, stem) + ".cnf";
}

bool IsConfigurationName(const std::string& listName) {
  const size_t dot = listName.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = listName.substr(dot);
  for (char& c : extension) c = AnsiUpperChar(c);
  return extension == ".CNF";
}

// The file's first line, without its line end.
std::string FirstLine(std::ifstream& in) {
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// 1 when the configuration may be written over what is there.
int MayReplace(const std::string& native, const std::string& marker) {
  std::error_code error;
  const auto status = std::filesystem::status(native, error);
  if (status.type() == std::filesystem::file_type::not_found) return 1;
  if (std::filesystem::is_directory(status)) {
    Complain(native, Said(TEXT_CUT_CNF_FOLDER));
    return 0;
  }
  std::ifstream in(native, std::ios::binary);
  if (!in) {
    Complain(native, Said(TEXT_CUT_CNF_UNREADABLE));
    return 0;
  }
  if (FirstLine(in) == marker) return 1;
  Complain(native, Said(TEXT_CUT_CNF_EDITED));
  return 0;
}

// Every configuration is created here, as the run's files are: asked first
// whether it lands inside the set's folder (a symbolic link of that name may
// lead out), then through a "w+b" stream, which a dry run checks and
// discards.
HSTREAM CreateConfigurationStream(const std::string& path) {
  if (!MayCreateFile(path.c_str())) return 0;
  return StreamOpen(path.c_str(), "w+b");
}

int WriteText(const std::string& path, const std::string& text) {
  HSTREAM stream = CreateConfigurationStream(path);
  if (stream == 0) return 0;
  int written = StreamWrite(text.data(), 1, text.size(), stream) == text.size();
  if (StreamClose(stream) != 0) written = 0;
  return written;
}

bool PaletteWritten(const std::vector<CutFile>& files) {
  for (const CutFile& file : files)
    if (file.told.kind == RUN_PALETTE && file.written) return true;
  return false;
}

bool WrittenByTheRun(const std::vector<CutFile>& files, const std::string& native) {
  for (const CutFile& file : files)
    if (file.written && file.native == native) return true;
  return false;
}

}  // namespace

std::string ListConfigurationPath(std::string* listName) {
  return ConfigurationPath(listName);
}

int WriteListConfiguration(const std::string& list, const std::vector<CutFile>& files) {
  std::string listName;
  const std::string path = ConfigurationPath(&listName);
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
  if (!MayReplace(native, marker)) return 0;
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
