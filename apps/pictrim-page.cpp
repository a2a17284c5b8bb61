// SPDX-License-Identifier: MIT
// pictrim-page: writes one self-contained HTML page that plays a KiSS set.
// Reads the configuration and every file it names (src/kiss), from its
// folder or straight from the set's LHA or ZIP archive, writes the page
// (src/page) through a "w+b" stream, and says on standard error each file
// left out and each FKiSS command that does not run. The default page is
// the set's own file, kept inside the folder of the configuration or the
// archive; -o is the user's own path, any name the system takes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/options.h"
#include "kiss/archive.h"
#include "kiss/kiss_set.h"
#include "page/page.h"
#include "page/page_output.h"
#include "page/problems.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "resources/texts.h"

#ifndef PICTRIM_VERSION
// Stands in when the build defines no version, so --version then prints "pictrim-page unknown".
#define PICTRIM_VERSION "unknown"
#endif

namespace {

struct PageOptions {
  std::string configuration;  // native, as given: a configuration or an archive
  std::string member;         // the archive's configuration to read; empty: chosen
  std::string page;           // native; empty: beside the configuration
};

const char Usage[] =
    "Usage: pictrim-page [-o PAGE.html] SET.cnf\n"
    "       pictrim-page [-o PAGE.html] [--member NAME.cnf] SET.lzh|SET.zip\n";

const char Help[] =
    "Writes one HTML page that holds a KiSS set whole, its cels and palettes\n"
    "inside it, and plays it in a web browser: nothing is loaded at view time,\n"
    "so it opens from file:// offline.\n"
    "\n"
    "  -o, --output PAGE.html  the page to write (default: SET.html beside the\n"
    "                          configuration or the archive)\n"
    "  --member NAME.cnf       the archive's configuration to play (default: its\n"
    "                          only .cnf, else the one named like the archive)\n"
    "  --help, --version\n"
    "\n"
    "The page draws the playfield 1:1 in one canvas as a KiSS viewer does;\n"
    "objects are dragged with mouse or touch, or chosen with Tab and moved\n"
    "with the arrow keys, keys 0-9 and the buttons switch sets, Save downloads\n"
    "the configuration with the pose in it, and the set's FKiSS runs (its\n"
    "sounds once the page is pressed). Each FKiSS command the page does not\n"
    "run is named with its line, here and on the page. The page speaks its\n"
    "reader's language. Every file the configuration names must lie in its\n"
    "folder. An LHA or ZIP archive is read as it is, nothing extracted; a\n"
    "member named with \"..\" or a link refuses it. Messages go to standard\n"
    "error.\n"
    "\n"
    "Exit status: 0 when the whole set is in the page (FKiSS not run\n"
    "included), 1 when a file was left out or no page was written, 2 for a\n"
    "usage error.\n";

void Say(const std::string& subject, const std::string& why) {
  std::fprintf(stderr, "pictrim-page: %s: %s\n", EscapeControls(subject).c_str(),
               EscapeControls(why).c_str());
}

PageOptions& Of(void* options) {
  return *static_cast<PageOptions*>(options);
}

OptionOutcome TakeOutput(const std::string& value, void* options, std::string*) {
  Of(options).page = value;
  return OptionOutcome::Go;
}

OptionOutcome TakeMember(const std::string& value, void* options, std::string*) {
  Of(options).member = value;
  return OptionOutcome::Go;
}

// Read as every program reads its table (base/options.h).
const ProgramOption Options[] = {
    {"--output", "-o", "PAGE.html", TakeOutput},
    {"--member", nullptr, "NAME.cnf", TakeMember},
    {"--help", "-h", nullptr, AskForHelp},
    {"--version", nullptr, nullptr, AskForVersion},
};

// 0 to go on; otherwise main's exit status plus one.
int ParseArguments(int argc, char** argv, PageOptions* options) {
  std::vector<std::string> sets;
  std::string why;
  const OptionOutcome outcome = ReadCommandLine(
      argc, argv, {Options, sizeof Options / sizeof Options[0]}, options, &sets, &why);
  const int answered =
      AnswerCommandLine(outcome, why, {"pictrim-page", PICTRIM_VERSION, Usage, Help});
  if (answered >= 0) return 1 + answered;
  if (sets.empty()) return 1 + TellUsageError("pictrim-page", Said(TEXT_PAGE_NO_SET), Usage);
  if (sets.size() > 1) return 1 + TellUsageError("pictrim-page", Said(TEXT_PAGE_TWO_SETS), Usage);
  options->configuration = sets[0];
  if (!options->member.empty() && !IsSetArchiveName(options->configuration))
    return 1 + TellUsageError("pictrim-page", Said(TEXT_PAGE_MEMBER_NOT_ARCHIVE), Usage);
  return 0;
}

// Where the page goes: the user's own path, taken as given, or the set's
// own name beside its configuration, written as a file of the set (inside
// its folder, over a regular file only).
struct PagePlace {
  std::string folder;  // native: what the name is taken from and, for the set's name, kept in
  std::string name;    // native
  std::string shown;   // the page's path as printed and told
  int rules;
};

PagePlace WherePageGoes(const PageOptions& options) {
  if (!options.page.empty()) return {"", options.page, options.page, OUTPUT_ANY_FILE};
  const std::filesystem::path configuration(options.configuration);
  std::filesystem::path page = configuration.filename();
  page.replace_extension(".html");
  std::filesystem::path shown = configuration;
  shown.replace_extension(".html");
  return {configuration.parent_path().string(), page.string(), shown.string(),
          OUTPUT_INSIDE | OUTPUT_REGULAR_ONLY};
}

// The page's bytes written where it goes: 1, or 0 after saying why not.
int WritePage(const PagePlace& place, const std::string& html) {
  int refusal = OUTPUT_TAKEN;
  HSTREAM stream =
      StreamCreateNative(place.folder.c_str(), place.name.c_str(), place.rules, &refusal);
  if (stream == 0 || !WritePageStream(stream, html)) {
    Say(place.shown, PageNotWrittenText(stream == 0 ? refusal : OUTPUT_TAKEN));
    return 0;
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  PageOptions options;
  if (int stop = ParseArguments(argc, argv, &options)) return stop - 1;
  KissSet set;
  std::vector<KissProblem> problems;
  const bool archive = IsSetArchiveName(options.configuration);
  ReadIdentity archiveIdentity;
  std::string title = std::filesystem::path(options.configuration).filename().string();
  const int read = archive ? ReadKissArchive(options.configuration, options.member, &set, &problems,
                                             &archiveIdentity, &title)
                           : ReadKissSet(options.configuration, &set, &problems);
  if (archive) title = std::filesystem::path(title).filename().string();
  for (const KissProblem& problem : problems) Say(problem.subject, KissProblemText(problem));
  if (!read) return 1;
  // What of its FKiSS does not run: named, and no failure.
  const std::string configuration =
      archive ? options.configuration + "/" + title : options.configuration;
  for (const FkissNote& note : set.fkiss.notes)
    Say(configuration + ":" + std::to_string(note.line),
        FkissNoteCommand(note) + ": " + FkissNoteText(note));
  const PagePlace place = WherePageGoes(options);
  // The page never takes the place of a file the set is made of.
  const std::string path = place.folder.empty() || place.name[0] == '/'
                               ? place.name
                               : (std::filesystem::path(place.folder) / place.name).string();
  if (archive ? IsFileAt(archiveIdentity, path) : IsSetFileAt(set, path)) {
    Say(place.shown, Said(TEXT_PAGE_OVER_SET));
    return 1;
  }
  if (!WritePage(place, PageHtml(set, title))) return 1;
  std::printf("%s\n", EscapeControls(place.shown).c_str());
  return problems.empty() ? 0 : 1;
}
