// SPDX-License-Identifier: MIT
// pictrim-cut's command line. Every option is one row of the table below,
// read as every program reads its table (base/options.h), which also makes
// the usage line and the help: an option is added by a row and the routine
// that takes its value. Anything that is not an option, or comes after "--",
// is a list to cut.
#include "cutter/command_line.h"

#include <cerrno>
#include <cstdlib>

#include "base/options.h"
#include "cutter/report.h"
#include "platform/case_fold.h"

CutOptions CutterOptions;

namespace {

constexpr size_t HelpColumn = 23;  // where an option's help starts
constexpr size_t HelpWidth = 80;   // no help line is longer

// ---- Taking the options' values -------------------------------------------

// An optional sign and decimal digits, nothing else.
bool ParseInteger(const std::string& text, long* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  *value = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && text.find_first_of(" \t") == std::string::npos;
}

// Like the window's command line: blanks, a sign, then at least one digit.
bool LooksLikeProfile(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  if (i != std::string::npos && (text[i] == '+' || text[i] == '-')) ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// The settings store's flags that a run reads: "A, B, C" + `last` + "D".
std::string RunSettingKeys(const char* last) {
  std::vector<const char*> keys;
  for (const SettingFlag& flag : SettingFlags)
    if (flag.readByRun) keys.push_back(flag.name);
  std::string text;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) text += i + 1 == keys.size() ? last : ", ";
    text += keys[i];
  }
  return text;
}

CutOptions& Of(void* options) {
  return *static_cast<CutOptions*>(options);
}

OptionOutcome TakeProfile(const std::string& value, void* options, std::string* error) {
  if (!LooksLikeProfile(value)) {
    *error = Said(TEXT_CUT_PROFILE_NOT_NUMBER, {value});
    return OptionOutcome::Error;
  }
  Of(options).profile = value;
  return OptionOutcome::Go;
}

OptionOutcome TakeSet(const std::string& value, void* options, std::string* error) {
  size_t equals = value.find('=');
  const SettingFlag* flag = FindSettingFlag(value.substr(0, equals).c_str());
  if (flag == nullptr || !flag->readByRun) {
    *error = Said(TEXT_CUT_SET_KEY, {value, RunSettingKeys(", ")});
    return OptionOutcome::Error;
  }
  long number = 0;
  if (equals == std::string::npos || !ParseInteger(value.substr(equals + 1), &number)) {
    *error = Said(TEXT_CUT_SET_VALUE, {value});
    return OptionOutcome::Error;
  }
  Of(options).overrides.push_back({flag->field, static_cast<SHORT>(number != 0)});
  return OptionOutcome::Go;
}

OptionOutcome TakePreview(const std::string& value, void* options, std::string*) {
  Of(options).preview = value;
  return OptionOutcome::Go;
}

// An option without a value that turns its flag on.
template <bool CutOptions::*Flag>
OptionOutcome TakeSwitch(const std::string&, void* options, std::string*) {
  Of(options).*Flag = true;
  return OptionOutcome::Go;
}

// --page: the configuration, then the page made from it.
OptionOutcome TakePage(const std::string&, void* options, std::string*) {
  Of(options).configuration = true;
  Of(options).page = true;
  return OptionOutcome::Go;
}

OptionOutcome TakeListEncoding(const std::string& value, void* options, std::string* error) {
  const bool utf8 = EqualIgnoringAsciiCase(value, "utf-8");
  if (!utf8 && !EqualIgnoringAsciiCase(value, "cp932")) {
    *error = Said(TEXT_CUT_LIST_ENCODING, {value});
    return OptionOutcome::Error;
  }
  Of(options).utf8Lists = utf8;
  return OptionOutcome::Go;
}

// ---- The table ---------------------------------------------------------------

// The usage and the help are made from the rows that have a help.
const ProgramOption Options[] = {
    {"--profile", nullptr, "N", TakeProfile,
     "take the settings of profile N (default 0) from the window's settings file; "
     "nothing is saved"},
    {"--set", nullptr, "KEY=VALUE", TakeSet,
     "change one setting for this call only: {keys}; VALUE is an integer, non-zero "
     "for on",
     true},
    {"--preview", nullptr, "FILE.bmp", TakePreview,
     "after the last list, write its picture with the window's marks to FILE.bmp "
     "(a relative name starts from the current folder)"},
    {"--cnf", nullptr, nullptr, TakeSwitch<&CutOptions::configuration>,
     "after each list, also write the set's KiSS configuration beside it (the list's "
     "name with .cnf), which shows every cel where it was painted, a later name of the "
     "list above an earlier one; an existing one is replaced only when its first line "
     "is the one pictrim-cut wrote for this list"},
    {"--page", nullptr, nullptr, TakePage,
     "after each list's configuration (implies --cnf), also write the set's playable "
     "page beside the list (the list's name with .html): one HTML file that holds the "
     "set and plays it in a web browser, made from the configuration that stands there "
     "(see pictrim-page(1))"},
    {"--layout", nullptr, nullptr, TakeSwitch<&CutOptions::layout>,
     "cut each list with the layout beside it (the list's name with .json, as "
     "pictrim-sheet(1) writes it): each cel it names is written with its offsets, "
     "bits, form and header bytes and each pixel's index as the picture stores it, "
     "and the palette file in its form with its groups; pictures may be taller than "
     "600 rows"},
    {"--dry-run", nullptr, nullptr, TakeSwitch<&CutOptions::dryRun>,
     "do the whole run but write nothing; list each file that would be written "
     "(see below)"},
    {"--list-encoding", nullptr, "ENC", TakeListEncoding,
     "the lists' character encoding: cp932 (Shift-JIS, the default) or utf-8; a list "
     "that begins with UTF-8's byte-order mark is read as UTF-8 either way"},
    {"--allow-outside", nullptr, nullptr, TakeSwitch<&CutOptions::allowOutside>,
     "let a list write outside its own folder; without it a cel, twin, palette "
     "file or configuration that would land outside (an absolute name, \"..\", a "
     "symbolic link leading out) is refused and not written"},
    {"--help", "-h", nullptr, AskForHelp},
    {"--version", nullptr, nullptr, AskForVersion},
};

const char HelpIntro[] =
    "Cuts the framed cels of each list's picture into KiSS cel files and writes\n"
    "the set's palette file, as the Pictrim window's Make cels command does.\n"
    "\n";

const char HelpOutro[] =
    "  --help, --version    print this help, or the version, and exit\n"
    "\n"
    "Each list's picture is its last \"<\" line, else the list's name with .DIB,\n"
    "then .BMP, then .PNG. A picture is a BMP or DIB file, or a PNG of a palette\n"
    "or of at most 8-bit greys (interlaced or not). Messages go to standard error\n"
    "as \"Pictrim: TEXT\"; each file written is printed on standard output.\n"
    "\n"
    "With --dry-run each file that would be written is printed instead, one per line,\n"
    "as tab-separated fields: its path, then what it is and where it comes from:\n"
    "  PATH  cel  frame=L,T,R,B  cells=L,T,R,B  size=WxH  offset=X,Y\n"
    "  PATH  twin  frame=L,T,R,B  cells=L,T,R,B  size=WxH  offset=X,Y  first=PATH\n"
    "  PATH  palette\n"
    "  PATH  configuration\n"
    "  PATH  page\n"
    "  PATH  preview\n"
    "frame is the frame's border lines in the picture (left and right columns, top\n"
    "and bottom rows), cells the picture's pixels the cel holds (a twin: where its\n"
    "pixels are in its own frame), size and offset those of the cel's header, and\n"
    "first a twin's first cel.\n"
    "\n"
    "Exit status: 0 when every list was cut and every file it asked for was\n"
    "written, 1 when any list or file was not, 2 for a usage error.\n";

// One option's help: its name and value, then its text from HelpColumn on,
// wrapped at HelpWidth.
void PrintOptionHelp(std::FILE* out, const ProgramOption& option) {
  std::string line = std::string("  ") + option.name;
  if (option.valueName != nullptr) line += std::string(" ") + option.valueName;
  line.append(line.size() + 1 < HelpColumn ? HelpColumn - line.size() : 2, ' ');
  std::string text = option.help;
  const size_t keys = text.find("{keys}");
  if (keys != std::string::npos) text.replace(keys, 6, RunSettingKeys(" or "));
  size_t start = 0;
  bool lineHasWord = false;
  while (start <= text.size()) {
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (lineHasWord && line.size() + 1 + word.size() > HelpWidth) {
      std::fprintf(out, "%s\n", line.c_str());
      line = std::string(HelpColumn, ' ');
      lineHasWord = false;
    }
    line += (lineHasWord ? " " : "") + word;
    lineHasWord = true;
    if (end < text.size() && text[end] == '\n') {
      std::fprintf(out, "%s\n", line.c_str());
      line = std::string(HelpColumn, ' ');
      lineHasWord = false;
    }
    start = end + 1;
  }
  std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv, CutOptions* options, std::string* error) {
  const OptionTable table = {Options, sizeof Options / sizeof Options[0]};
  switch (ReadCommandLine(argc, argv, table, options, &options->lists, error)) {
    case OptionOutcome::Help:
      return CommandLine::Help;
    case OptionOutcome::Version:
      return CommandLine::Version;
    case OptionOutcome::Error:
      return CommandLine::Error;
    case OptionOutcome::Go:
      break;
  }
  if (options->lists.empty()) {
    *error = Said(TEXT_CUT_NO_LIST);
    return CommandLine::Error;
  }
  // A layout's cut takes the picture's own indices, and draws nothing.
  if (options->layout && !options->preview.empty()) {
    *error = Said(TEXT_CUT_LAYOUT_PREVIEW);
    return CommandLine::Error;
  }
  return CommandLine::Run;
}

// The usage line, wrapped at HelpWidth under the program's name.
void PrintUsage(std::FILE* out) {
  const std::string head = "Usage: pictrim-cut";
  std::vector<std::string> words;
  for (const ProgramOption& option : Options) {
    if (option.help == nullptr) continue;
    std::string word = std::string("[") + option.name;
    if (option.valueName != nullptr) word += std::string(" ") + option.valueName;
    words.push_back(word + (option.repeatable ? "]..." : "]"));
  }
  words.push_back("LIST.CPN...");
  std::string line = head;
  for (const std::string& word : words) {
    if (line.size() + 1 + word.size() > HelpWidth) {
      std::fprintf(out, "%s\n", line.c_str());
      line = std::string(head.size(), ' ');
    }
    line += " " + word;
  }
  std::fprintf(out, "%s\n", line.c_str());
}

void PrintHelp(std::FILE* out) {
  PrintUsage(out);
  std::fputs(HelpIntro, out);
  for (const ProgramOption& option : Options)
    if (option.help != nullptr) PrintOptionHelp(out, option);
  std::fputs(HelpOutro, out);
}
