// SPDX-License-Identifier: MIT
// pictrim-page: writes one self-contained HTML page that plays a KiSS set.
// Reads the configuration and every file it names (src/kiss), writes the
// page (src/page) through a "w+b" stream, and says on standard error each
// file left out and each FKiSS command that does not run.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "kiss/kiss_set.h"
#include "page/page.h"
#include "page/problems.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "resources/texts.h"

#ifndef PICTRIM_VERSION
#define PICTRIM_VERSION "unknown"
#endif

namespace {

struct PageOptions {
  std::string configuration;  // native, as given
  std::string page;           // native; empty: beside the configuration
};

const char Usage[] = "Usage: pictrim-page [-o PAGE.html] SET.cnf\n";

const char Help[] =
    "Writes one HTML page that holds a KiSS set whole, its cels and palettes\n"
    "inside it, and plays it in a web browser: nothing is loaded at view time,\n"
    "so it opens from file:// offline.\n"
    "\n"
    "  -o, --output PAGE.html  the page to write (default: SET.html beside the\n"
    "                          configuration)\n"
    "  --help, --version\n"
    "\n"
    "The page draws the playfield 1:1 in one canvas as a KiSS viewer does;\n"
    "objects are dragged with mouse or touch, keys 0-9 and the buttons switch\n"
    "sets, and the set's FKiSS runs (its sounds once the page is pressed).\n"
    "Each FKiSS command the page does not run is named with its line, here\n"
    "and on the page. Every file the configuration names must lie in its\n"
    "folder. Messages go to standard error.\n"
    "\n"
    "Exit status: 0 when the whole set is in the page (FKiSS not run\n"
    "included), 1 when a file was left out or no page was written, 2 for a\n"
    "usage error.\n";

void Say(const std::string& subject, const std::string& why) {
  std::fprintf(stderr, "pictrim-page: %s: %s\n", EscapeControls(subject).c_str(),
               EscapeControls(why).c_str());
}

int UsageError(const std::string& why) {
  std::fprintf(stderr, "pictrim-page: %s\n%s", EscapeControls(why).c_str(), Usage);
  return 2;
}

// 0 to go on; otherwise main's exit status plus one.
int ParseArguments(int argc, char** argv, PageOptions* options) {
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
      std::printf("pictrim-page %s\n", PICTRIM_VERSION);
      return 1;
    } else if (!optionsEnd && (arg == "-o" || arg == "--output")) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0')
        return 1 + UsageError(Said(TEXT_PAGE_OUTPUT_NAME));
      options->page = argv[++i];
    } else if (!optionsEnd && arg.rfind("--output=", 0) == 0) {
      options->page = arg.substr(9);
      if (options->page.empty()) return 1 + UsageError(Said(TEXT_PAGE_OUTPUT_NAME));
    } else if (!optionsEnd && arg.size() > 1 && arg[0] == '-') {
      return 1 + UsageError(Said(TEXT_PAGE_UNKNOWN_OPTION, {arg}));
    } else if (!options->configuration.empty()) {
      return 1 + UsageError(Said(TEXT_PAGE_TWO_SETS));
    } else {
      options->configuration = arg;
    }
  }
  if (options->configuration.empty()) return 1 + UsageError(Said(TEXT_PAGE_NO_SET));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  PageOptions options;
  if (int stop = ParseArguments(argc, argv, &options)) return stop - 1;
  if (options.page.empty())
    options.page = std::filesystem::path(options.configuration).replace_extension(".html").string();
  KissSet set;
  std::vector<KissProblem> problems;
  const int read = ReadKissSet(options.configuration, &set, &problems);
  for (const KissProblem& problem : problems) Say(problem.subject, KissProblemText(problem));
  if (!read) return 1;
  // What of its FKiSS does not run: named, and no failure.
  for (const FkissNote& note : set.fkiss.notes)
    Say(options.configuration + ":" + std::to_string(note.line),
        FkissNoteCommand(note) + ": " + FkissNoteText(note));
  // The page never takes the place of a file the set is made of.
  struct stat standing;
  if (stat(options.page.c_str(), &standing) == 0 &&
      IsSetFile(set,
                {static_cast<uint64_t>(standing.st_dev), static_cast<uint64_t>(standing.st_ino)})) {
    Say(options.page, Said(TEXT_PAGE_OVER_SET));
    return 1;
  }
  const std::string title = std::filesystem::path(options.configuration).filename().string();
  std::string program;
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(options.page, error).string();
  if (error || !SystemPathToProgram(absolute, program) ||
      !WritePageStream(StreamOpen(program.c_str(), "w+b"), PageHtml(set, title))) {
    Say(options.page, Said(TEXT_PAGE_NOT_WRITTEN));
    return 1;
  }
  std::printf("%s\n", EscapeControls(options.page).c_str());
  return problems.empty() ? 0 : 1;
}
