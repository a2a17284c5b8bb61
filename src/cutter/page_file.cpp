// SPDX-License-Identifier: MIT
// The set's page beside the list (--page): read from the configuration that
// stands there after the cut, the one just written or the builder's own,
// and created as every file the set names is (CreateSetFile: inside the
// list's folder, over a regular file only, a temporary file renamed into
// place), which a dry run checks and discards.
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
#include "page/problems.h"
#include "platform/cutter_switches.h"
#include "platform/kernel.h"

int WriteListPage(const std::vector<CutFile>& files) {
  std::string listName;
  const std::string configuration = ListConfigurationPath(&listName);
  const std::string page = configuration.substr(0, configuration.size() - 4) + ".html";
  const std::string cnfNative = NativeName(configuration.c_str());
  const std::string pageNative = NativeName(page.c_str());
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
      if (!told) Complain(pageNative, Said(TEXT_PAGE_NOT_WRITTEN));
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
  const std::string title = std::filesystem::path(cnfNative).filename().string();
  int told = 0;
  if (!WritePageStream(CreateSetFile(page.c_str(), &told), PageHtml(set, title))) {
    if (!told) Complain(pageNative, Said(TEXT_PAGE_NOT_WRITTEN));
    return 0;
  }
  PrintWrittenPath(pageNative);
  std::fflush(stdout);
  return problems.empty();
}
