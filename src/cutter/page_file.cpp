// SPDX-License-Identifier: MIT
// The set's page beside the list (--page): read from the configuration that
// stands there after the cut, the one just written or the builder's own,
// and created as every file the set names is (CreateSetFile: inside the
// list's folder, over a regular file only, a temporary file renamed into
// place), which a dry run checks and discards. It never takes the place of
// the list, a file the cut wrote or a file of the set.
#include "cutter/page_file.h"

#include <cstdio>
#include <filesystem>

#include "cutter/cnf_file.h"
#include "cutter/dry_run.h"
#include "cutter/paths.h"
#include "cutter/report.h"
#include "cutting/confinement.h"
#include "kiss/kiss_set.h"
#include "page/page.h"
#include "page/page_output.h"
#include "page/problems.h"
#include "platform/cutter_switches.h"
#include "platform/kernel.h"

namespace {

// True when the page would take the place of the list or of a file the
// cut told of (written or not: a real run writes the page after it).
bool OverTheRun(const std::string& pageNative, const std::string& listNative,
                const std::vector<CutFile>& files) {
  if (SameFileAt(pageNative, listNative)) return true;
  for (const CutFile& file : files)
    if (SameFileAt(pageNative, file.native)) return true;
  return false;
}

}  // namespace

int WriteListPage(const std::vector<CutFile>& files) {
  std::string listName;
  const std::string configuration = ListConfigurationPath(&listName);
  const std::string page = configuration.substr(0, configuration.size() - 4) + ".html";
  const std::string cnfNative = NativeName(configuration.c_str());
  const std::string pageNative = NativeName(page.c_str());
  // The list stands beside its configuration.
  const char* slash = FindLastChar(page.c_str(), '\\');
  const size_t folder = slash != nullptr ? static_cast<size_t>(slash + 1 - page.c_str()) : 0;
  const std::string listNative = NativeName((page.substr(0, folder) + listName).c_str());
  if (OverTheRun(pageNative, listNative, files)) {
    Complain(pageNative, Said(TEXT_PAGE_OVER_RUN));
    return 0;
  }
  std::error_code error;
  const bool stands = std::filesystem::is_regular_file(cnfNative, error);
  if (OutputDiscarded()) {
    // Nothing was written: the page would be made from the configuration
    // the run would write, or from the one that stands there.
    if (!stands && !PaletteWritten(files)) {
      Complain(pageNative, Said(TEXT_PAGE_NO_CNF));
      return 0;
    }
    int told = 0;
    HSTREAM stream = CreateSetFile(page.c_str(), &told);
    if (stream == 0) {
      if (!told) Complain(pageNative, PageNotWrittenText(OUTPUT_CANNOT));
      return 0;
    }
    StreamClose(stream);
    PrintWouldWrite(pageNative, "page", "");
    return 1;
  }
  if (!stands) {
    Complain(pageNative, Said(TEXT_PAGE_NO_CNF));
    return 0;
  }
  KissSet set;
  std::vector<KissProblem> problems;
  const int read = ReadKissSet(cnfNative, &set, &problems);
  for (const KissProblem& problem : problems) Complain(problem.subject, KissProblemText(problem));
  if (!read) return 0;
  // A builder's own configuration may carry FKiSS: what does not run is
  // named as pictrim-page names it, and is no failure.
  for (const FkissNote& note : set.fkiss.notes)
    Complain(cnfNative + ":" + std::to_string(note.line),
             FkissNoteCommand(note) + ": " + FkissNoteText(note));
  if (IsSetFileAt(set, pageNative)) {
    Complain(pageNative, Said(TEXT_PAGE_OVER_SET));
    return 0;
  }
  const std::string title = std::filesystem::path(cnfNative).filename().string();
  const std::string html = PageHtml(set, title);
  int told = 0;
  HSTREAM stream = CreateSetFile(page.c_str(), &told);
  if (stream == 0 || !WritePageStream(stream, html)) {
    if (!told) Complain(pageNative, PageNotWrittenText(stream == 0 ? OUTPUT_CANNOT : OUTPUT_TAKEN));
    return 0;
  }
  PrintWrittenPath(pageNative);
  std::fflush(stdout);
  return problems.empty();
}
