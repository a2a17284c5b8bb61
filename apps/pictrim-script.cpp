// SPDX-License-Identifier: MIT
// pictrim-script SCRIPT: runs the whole program on the headless backend and
// prints what a user would have seen, one event a line.
#include <iostream>

#include "launch.h"
#include "platform/headless/script.h"
#include "resources/resources.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  const int status = CheckScriptCommandLine(argc, argv);
  if (status >= 0) return status;
  return headless::RunScriptFile(argv[1], GetPictrimResources(), RunApplication, std::cout,
                                 std::cerr);
}
