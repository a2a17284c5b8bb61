// SPDX-License-Identifier: MIT
// pictrim-cut: the command-line cutter. Cuts each list's picture as the
// window's Make cels does, on the headless backend and through the same
// code; the cutter itself lives in src/cutter.
#include <cstdio>
#include <string>

#include "cutter/command_line.h"
#include "cutter/cutter.h"
#include "cutter/report.h"
#include "platform/entry.h"
#include "resources/resources.h"

#ifndef PICTRIM_VERSION
#define PICTRIM_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  std::string error;
  switch (ParseCommandLine(argc, argv, &CutterOptions, &error)) {
    case CommandLine::Help:
      PrintHelp(stdout);
      return 0;
    case CommandLine::Version:
      std::printf("pictrim-cut %s\n", PICTRIM_VERSION);
      return 0;
    case CommandLine::Error:
      Complain(error);
      PrintUsage(stderr);
      return 2;
    case CommandLine::Run:
      break;
  }
  return RunTask(GetPictrimResources(), CutterEntry, "", SW_SHOWNORMAL);
}
