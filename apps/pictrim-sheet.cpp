// SPDX-License-Identifier: MIT
// pictrim-sheet: lays a KiSS set out into framed palette sheets, each with
// its cel name list and its layout, which pictrim-cut --layout cuts back
// into the set's cels and palette files byte for byte.
#include <cstdio>
#include <string>

#include "platform/encoding.h"
#include "resources/texts.h"
#include "sheet/sheet_run.h"

#ifndef PICTRIM_VERSION
#define PICTRIM_VERSION "unknown"
#endif

namespace {

const char Usage[] = "Usage: pictrim-sheet [-o FOLDER] SET.cnf\n";

const char Help[] =
    "Lays a KiSS set out into sheets: for each palette file, indexed PNG\n"
    "pictures of at most 600 rows and 2,048 columns whose colour table is the\n"
    "palette's first group, each cel in a one-pixel frame with the offset\n"
    "mark set. Beside each sheet go its cel name list (SHEET.cpn) and its\n"
    "layout (SHEET.json: sprite tools' JSON hash with a kiss member, which\n"
    "keeps each cel's offsets, bits, form and header bytes and every group\n"
    "of the palette), so that pictrim-cut --layout SHEET.cpn writes the set's\n"
    "cels and palette file back byte for byte. A sheet of at most 600 rows is\n"
    "also cut in the window, or by pictrim-cut, as any other.\n"
    "\n"
    "  -o, --output FOLDER  where the sheets go (default: SET-sheets beside\n"
    "                       the configuration)\n"
    "  --help, --version\n"
    "\n"
    "A cel taller than 594 rows or wider than 2,042 columns gets a sheet of\n"
    "its own. 32-bit cels and files that do not open are named on standard\n"
    "error and left out; the set's own files are never written.\n"
    "\n"
    "Exit status: 0 when every cel is in a sheet, 1 when something was left\n"
    "out or not written, 2 for a usage error.\n";

int UsageError(const std::string& why) {
  std::fprintf(stderr, "pictrim-sheet: %s\n%s", EscapeControls(why).c_str(), Usage);
  return 2;
}

// 0 to go on; otherwise main's exit status plus one.
int ParseArguments(int argc, char** argv, SheetOptions* options) {
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!optionsEnd && arg == "--") {
      optionsEnd = true;
    } else if (!optionsEnd && (arg == "--help" || arg == "-h")) {
      std::fputs(Usage, stdout);
      std::fputs(Help, stdout);
      return 1;
    } else if (!optionsEnd && arg == "--version") {
      std::printf("pictrim-sheet %s\n", PICTRIM_VERSION);
      return 1;
    } else if (!optionsEnd && (arg == "-o" || arg == "--output")) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0')
        return 1 + UsageError(Said(TEXT_SHEET_OUTPUT_NAME));
      options->folder = argv[++i];
    } else if (!optionsEnd && arg.rfind("--output=", 0) == 0) {
      options->folder = arg.substr(9);
      if (options->folder.empty()) return 1 + UsageError(Said(TEXT_SHEET_OUTPUT_NAME));
    } else if (!optionsEnd && arg.size() > 1 && arg[0] == '-') {
      return 1 + UsageError(Said(TEXT_SHEET_UNKNOWN_OPTION, {arg}));
    } else if (!options->configuration.empty()) {
      return 1 + UsageError(Said(TEXT_SHEET_TWO_SETS));
    } else {
      options->configuration = arg;
    }
  }
  if (options->configuration.empty()) return 1 + UsageError(Said(TEXT_SHEET_NO_SET));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SheetOptions options;
  if (int stop = ParseArguments(argc, argv, &options)) return stop - 1;
  return MakeSheets(options, PICTRIM_VERSION);
}
