// SPDX-License-Identifier: MIT
// The command lines of pictrim and pictrim-script, checked before anything
// starts, each through its table as every program reads it. pictrim takes
// its profile number as the window's command line (a leading number, "-5"
// too) and leaves Qt's own options to QApplication; any other argument that
// starts with "-" is a usage error, worded in the interface's language.
#include "launch.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/options.h"
#include "resources/texts.h"

#ifndef PICTRIM_VERSION
#define PICTRIM_VERSION "unknown"
#endif

namespace {

const char WindowUsage[] = "Usage: pictrim [PROFILE]\n";

const char WindowHelp[] =
    "Shows a palette picture and cuts its framed cels into KiSS cel files and the\n"
    "set's palette file, from its menu or from cel name lists dropped on it.\n"
    "\n"
    "  PROFILE     the number of the settings profile (default 0), a section of\n"
    "              $XDG_CONFIG_HOME/pictrim/Pictrim.Ini (~/.config/pictrim/)\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "Qt's own options (-platform, -style, -display, ...) are taken by Qt.\n"
    "The command-line cutter is pictrim-cut; see pictrim(1) and pictrim-cut(1).\n";

const char ScriptUsage[] = "Usage: pictrim-script SCRIPT\n";

const char ScriptHelp[] =
    "Runs the Pictrim window program without a display, from a script of user\n"
    "actions (menu choices, drops, answers to boxes and dialogs), and prints what\n"
    "the user would have seen, one event per line. See pictrim-script(1).\n"
    "\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "Exit status: the program's own, 2 for a script or usage error, 3 when a box\n"
    "or dialog found no answer queued.\n";

OptionOutcome TakeQtOption(const std::string&, void*, std::string*) {
  return OptionOutcome::Go;  // QApplication takes it
}

// The options QApplication takes out of argv (Qt 6's documented ones), with
// one dash or two, each with or without a value: Qt takes them, so they are
// let through. Read as every program reads its table (base/options.h).
const ProgramOption WindowOptions[] = {
    {"--help", "-h", nullptr, AskForHelp},
    {"--version", nullptr, nullptr, AskForVersion},
    {"-platform", "--platform", "NAME", TakeQtOption},
    {"-platformpluginpath", "--platformpluginpath", "PATH", TakeQtOption},
    {"-platformtheme", "--platformtheme", "NAME", TakeQtOption},
    {"-plugin", "--plugin", "NAME", TakeQtOption},
    {"-qwindowgeometry", "--qwindowgeometry", "GEOMETRY", TakeQtOption},
    {"-qwindowicon", "--qwindowicon", "ICON", TakeQtOption},
    {"-qwindowtitle", "--qwindowtitle", "TITLE", TakeQtOption},
    {"-session", "--session", "NAME", TakeQtOption},
    {"-display", "--display", "DISPLAY", TakeQtOption},
    {"-geometry", "--geometry", "GEOMETRY", TakeQtOption},
    {"-style", "--style", "STYLE", TakeQtOption},
    {"-stylesheet", "--stylesheet", "FILE", TakeQtOption},
    {"-reverse", "--reverse", nullptr, TakeQtOption},
    {"-widgetcount", "--widgetcount", nullptr, TakeQtOption},
};

const ProgramOption ScriptOptions[] = {
    {"--help", "-h", nullptr, AskForHelp},
    {"--version", nullptr, nullptr, AskForVersion},
};

}  // namespace

int CheckWindowCommandLine(int argc, char** argv) {
  // The profile number may be negative: "-5" is the window's command line.
  const OptionTable table = {WindowOptions, sizeof WindowOptions / sizeof WindowOptions[0], true};
  std::vector<std::string> operands;
  std::string why;
  const int answered =
      AnswerCommandLine(ReadCommandLine(argc, argv, table, nullptr, &operands, &why), why,
                        {"pictrim", PICTRIM_VERSION, WindowUsage, WindowHelp});
  if (answered >= 0) return answered;
  // A dash alone is no profile and no option of Qt's.
  for (const std::string& operand : operands)
    if (operand == "-")
      return TellUsageError("pictrim", Said(TEXT_OPTION_UNKNOWN, {operand}), WindowUsage);
  return -1;
}

int CheckScriptCommandLine(int argc, char** argv) {
  const OptionTable table = {ScriptOptions, sizeof ScriptOptions / sizeof ScriptOptions[0]};
  std::vector<std::string> scripts;
  std::string why;
  const int answered =
      AnswerCommandLine(ReadCommandLine(argc, argv, table, nullptr, &scripts, &why), why,
                        {"pictrim-script", PICTRIM_VERSION, ScriptUsage, ScriptHelp});
  if (answered >= 0) return answered;
  if (scripts.empty())
    return TellUsageError("pictrim-script", Said(TEXT_SCRIPT_NO_SCRIPT), ScriptUsage);
  if (scripts.size() > 1)
    return TellUsageError("pictrim-script", Said(TEXT_SCRIPT_TWO_SCRIPTS), ScriptUsage);
  return -1;
}
