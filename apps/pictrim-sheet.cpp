// SPDX-License-Identifier: MIT
// pictrim-sheet: lays a KiSS set out into framed palette sheets, each with
// its cel name list and its layout, which pictrim-cut --layout cuts back
// into the set's cels and palette files byte for byte.
#include <string>
#include <vector>

#include "base/options.h"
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

SheetOptions& Of(void* options) {
  return *static_cast<SheetOptions*>(options);
}

OptionOutcome TakeFolder(const std::string& value, void* options, std::string*) {
  Of(options).folder = value;
  return OptionOutcome::Go;
}

// Read as every program reads its table (base/options.h).
const ProgramOption Options[] = {
    {"--output", "-o", "FOLDER", TakeFolder},
    {"--help", "-h", nullptr, AskForHelp},
    {"--version", nullptr, nullptr, AskForVersion},
};

// 0 to go on; otherwise main's exit status plus one.
int ParseArguments(int argc, char** argv, SheetOptions* options) {
  std::vector<std::string> sets;
  std::string why;
  const OptionOutcome outcome = ReadCommandLine(
      argc, argv, {Options, sizeof Options / sizeof Options[0]}, options, &sets, &why);
  const int answered =
      AnswerCommandLine(outcome, why, {"pictrim-sheet", PICTRIM_VERSION, Usage, Help});
  if (answered >= 0) return 1 + answered;
  if (sets.empty()) return 1 + TellUsageError("pictrim-sheet", Said(TEXT_SHEET_NO_SET), Usage);
  if (sets.size() > 1) return 1 + TellUsageError("pictrim-sheet", Said(TEXT_SHEET_TWO_SETS), Usage);
  options->configuration = sets[0];
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SheetOptions options;
  if (int stop = ParseArguments(argc, argv, &options)) return stop - 1;
  return MakeSheets(options, PICTRIM_VERSION);
}
