// SPDX-License-Identifier: MIT
// The command lines of pictrim and pictrim-script, checked before anything
// starts. pictrim takes its profile number as the window's command line (a
// leading number, "-5" too) and leaves Qt's own options to QApplication;
// any other argument that starts with "-" is a usage error.
#include "launch.h"

#include <cstdio>
#include <cstring>
#include <string>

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

// The options QApplication takes out of argv (Qt 6's documented ones), and
// whether each takes the next argument as its value. Qt also takes them
// with two dashes.
struct QtOption {
  const char* name;
  bool takesValue;
};

const QtOption QtOptions[] = {
    {"-platform", true},        {"-platformpluginpath", true},
    {"-platformtheme", true},   {"-plugin", true},
    {"-qwindowgeometry", true}, {"-qwindowicon", true},
    {"-qwindowtitle", true},    {"-session", true},
    {"-display", true},         {"-geometry", true},
    {"-style", true},           {"-stylesheet", true},
    {"-reverse", false},        {"-widgetcount", false},
};

// Qt's option, or nullptr; "-style=NAME" and the like carry their value.
const QtOption* FindQtOption(const char* argument, bool* valueInside) {
  std::string name = argument;
  if (name.rfind("--", 0) == 0) name.erase(0, 1);
  const size_t equals = name.find('=');
  *valueInside = equals != std::string::npos;
  if (*valueInside) name.erase(equals);
  for (const QtOption& option : QtOptions)
    if (name == option.name) return &option;
  return nullptr;
}

// A profile number as the window reads it, when it starts with a minus.
bool IsNegativeNumber(const char* argument) {
  return argument[0] == '-' && argument[1] >= '0' && argument[1] <= '9';
}

int Help(const char* usage, const char* help) {
  std::fputs(usage, stdout);
  std::fputs(help, stdout);
  return 0;
}

int Version(const char* name) {
  std::printf("%s %s\n", name, PICTRIM_VERSION);
  return 0;
}

int UsageError(const char* name, const char* problem, const char* usage) {
  std::fprintf(stderr, "%s: %s\n", name, problem);
  std::fputs(usage, stderr);
  return 2;
}

}  // namespace

int CheckWindowCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)
      return Help(WindowUsage, WindowHelp);
    if (std::strcmp(argument, "--version") == 0) return Version("pictrim");
    if (argument[0] != '-' || IsNegativeNumber(argument)) continue;
    bool valueInside = false;
    const QtOption* option = FindQtOption(argument, &valueInside);
    if (option == nullptr || (valueInside && !option->takesValue)) {
      const std::string problem = std::string("unknown option ") + argument;
      return UsageError("pictrim", problem.c_str(), WindowUsage);
    }
    if (option->takesValue && !valueInside && ++i >= argc) {
      const std::string problem = std::string(argument) + " needs a value";
      return UsageError("pictrim", problem.c_str(), WindowUsage);
    }
  }
  return -1;
}

int CheckScriptCommandLine(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
    return Help(ScriptUsage, ScriptHelp);
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) return Version("pictrim-script");
  if (argc < 2) return UsageError("pictrim-script", "no script given", ScriptUsage);
  if (argc > 2) return UsageError("pictrim-script", "one script at a time", ScriptUsage);
  if (argv[1][0] == '-' && argv[1][1] != '\0') {
    const std::string problem = std::string("unknown option ") + argv[1];
    return UsageError("pictrim-script", problem.c_str(), ScriptUsage);
  }
  return -1;
}
