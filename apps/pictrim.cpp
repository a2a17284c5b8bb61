// SPDX-License-Identifier: MIT
// pictrim: the desktop program on the Qt backend. Its command line is only
// the profile number; --help, --version and a usage error are answered
// before Qt starts, so they need no display.
#include <QApplication>
#include <string>

#include "launch.h"
#include "platform/entry.h"
#include "resources/resources.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  const int status = CheckWindowCommandLine(argc, argv);
  if (status >= 0) return status;
  QApplication application(argc, argv);  // takes Qt's own options out of argv
  QApplication::setApplicationName(QStringLiteral("pictrim"));
  QApplication::setDesktopFileName(QStringLiteral("pictrim"));
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return RunTask(GetPictrimResources(), RunApplication, commandLine.c_str(), SW_SHOWNORMAL);
}
