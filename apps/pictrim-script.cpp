// pictrim-script SCRIPT: runs the whole program on the headless backend and
// prints what a user would have seen, one event a line.
#include <iostream>

#include "platform/headless/script.h"
#include "resources/resources.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pictrim-script SCRIPT\n";
    return 2;
  }
  return headless::RunScriptFile(argv[1], GetPictrimResources(), RunApplication, std::cout,
                                 std::cerr);
}
