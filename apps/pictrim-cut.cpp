// pictrim-cut: the command-line cutter. Cuts each list's picture as the
// window's Make cels does, on the headless backend and through the same code:
// the list's picture is found as for a dropped list, opened with the opening
// sequence and cut with MakeCels. Message boxes become lines on standard
// error; the files written are listed on standard output.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cutting/names.h"
#include "cutting/run.h"
#include "picture/display.h"
#include "picture/loader.h"
#include "platform/encoding.h"
#include "platform/entry.h"
#include "platform/headless/headless.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/resources.h"
#include "resources/texts.h"
#include "settings/store.h"
#include "shell/app.h"
#include "shell/drop.h"

#ifndef PICTRIM_VERSION
#define PICTRIM_VERSION "unknown"
#endif

namespace {

const char UsageText[] =
    "Usage: pictrim-cut [--profile N] [--set KEY=VALUE]... [--preview FILE.bmp] LIST.CPN...\n";

const char HelpText[] =
    "Cuts the framed cels of each list's picture into KiSS cel files and writes\n"
    "the set's palette file, as the Pictrim window's Make cels command does.\n"
    "\n"
    "  --profile N         the settings profile N (default 0) of the window's\n"
    "                      settings file; nothing is saved\n"
    "  --set KEY=VALUE     one setting for this run only: bEraseFrame, bWriteCelName,\n"
    "                      bAddExtn or bOffsetUse; VALUE an integer, non-zero is on\n"
    "  --preview FILE.bmp  after the last run, the picture with the window's marks\n"
    "  --help, --version\n"
    "\n"
    "Each list's picture is its last \"<\" line, else the list's name with .DIB,\n"
    "then .BMP. Messages go to standard error as \"Pictrim: TEXT\"; each file\n"
    "written is printed on standard output.\n"
    "Exit status: 0 when every list was cut, 1 when any was not, 2 for a usage error.\n";

// The settings that --set may change.
struct RunSetting {
  const char* key;
  SHORT SettingsRecord::*field;
};
const RunSetting RunSettings[] = {
    {"bEraseFrame", &SettingsRecord::bEraseFrame},
    {"bWriteCelName", &SettingsRecord::bWriteCelName},
    {"bAddExtn", &SettingsRecord::bAddExtn},
    {"bOffsetUse", &SettingsRecord::bOffsetUse},
};

struct Override {
  SHORT SettingsRecord::*field;
  SHORT value;
};

struct CutOptions {
  std::string profile = "0";
  std::vector<Override> overrides;
  std::string preview;             // native, absolute; empty for none
  std::vector<std::string> lists;  // native, absolute
};

CutOptions Options;

// ---- The command line -------------------------------------------------------

bool SameKey(const char* a, const std::string& b) {
  if (std::strlen(a) != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i)
    if (AnsiUpperChar(a[i]) != AnsiUpperChar(b[i])) return false;
  return true;
}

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

bool ParseSet(const std::string& text, std::string* error) {
  size_t equals = text.find('=');
  std::string key = text.substr(0, equals);
  for (const RunSetting& setting : RunSettings) {
    if (!SameKey(setting.key, key)) continue;
    long value = 0;
    if (equals == std::string::npos || !ParseInteger(text.substr(equals + 1), &value)) {
      *error = "--set " + text + ": VALUE must be an integer";
      return false;
    }
    Options.overrides.push_back({setting.field, static_cast<SHORT>(value != 0)});
    return true;
  }
  *error =
      "--set " + text + ": KEY must be one of bEraseFrame, bWriteCelName, bAddExtn, bOffsetUse";
  return false;
}

std::string Absolute(const std::string& path) {
  return std::filesystem::absolute(path).lexically_normal().string();
}

enum class Parsed { Run, Help, Version, Error };

// "--name VALUE" or "--name=VALUE"; advances `i` past what it takes.
bool TakeValue(int argc, char** argv, int* i, const std::string& name, std::string* value) {
  std::string arg = argv[*i];
  if (arg.rfind(name + "=", 0) == 0) {
    *value = arg.substr(name.size() + 1);
    return true;
  }
  if (arg != name || *i + 1 >= argc) return false;
  *value = argv[++*i];
  return true;
}

Parsed ParseArguments(int argc, char** argv, std::string* error) {
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
      Options.lists.push_back(Absolute(arg));
    } else if (arg == "--") {
      optionsEnd = true;
    } else if (arg == "--help" || arg == "-h") {
      return Parsed::Help;
    } else if (arg == "--version") {
      return Parsed::Version;
    } else if (arg.rfind("--profile", 0) == 0 && TakeValue(argc, argv, &i, "--profile", &value)) {
      if (!LooksLikeProfile(value)) {
        *error = "--profile " + value + ": N must be a number";
        return Parsed::Error;
      }
      Options.profile = value;
    } else if (arg.rfind("--set", 0) == 0 && TakeValue(argc, argv, &i, "--set", &value)) {
      if (!ParseSet(value, error)) return Parsed::Error;
    } else if (arg.rfind("--preview", 0) == 0 && TakeValue(argc, argv, &i, "--preview", &value)) {
      if (value.empty()) {
        *error = "--preview needs a file name";
        return Parsed::Error;
      }
      Options.preview = Absolute(value);
    } else {
      *error = "unknown option or missing value: " + arg;
      return Parsed::Error;
    }
  }
  if (Options.lists.empty()) {
    *error = "no cel name list given";
    return Parsed::Error;
  }
  return Parsed::Run;
}

// ---- What the user is told --------------------------------------------------

void Complain(const std::string& subject, const std::string& why) {
  std::fprintf(stderr, "pictrim-cut: %s: %s\n", subject.c_str(), why.c_str());
}

std::string NativeName(const char* programPath) {
  std::string native;
  if (!ProgramPathToNative(programPath, native)) native = DisplayText(programPath);
  return native;
}

// Frames too small to cut take no name from the list; their one message
// tells them apart.
int TooSmallShown;

// The list read again after a run has told its messages already.
int ReplayingList;

int AnswerBox(HWND, const char* text, const char*, UINT type) {
  if (ReplayingList) return IDOK;
  std::fprintf(stderr, "Pictrim: %s\n", DisplayText(text).c_str());
  if (std::strcmp(text, JText(TEXT_CEL_TOO_SMALL)) == 0) TooSmallShown = 1;
  return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
}

// ---- The files a run wrote --------------------------------------------------

struct FrameNote {
  WORD count;            // cels written: 0, 1 or 2
  int tookName;          // the frame asked the list for a name
  std::string lastName;  // CelName afterwards: the twin's name when there is one
};

std::vector<FrameNote> FrameNotes;
std::string PaletteWritten;  // native path, empty when not written

void NoteFrameCut(WORD count) {
  FrameNotes.push_back({count, !TooSmallShown, CelName});
  TooSmallShown = 0;
}

void NotePaletteWritten() {
  PaletteWritten = NativeName(PaletteFileName);
}

const RunObserver CutterObserver = {NoteFrameCut, NotePaletteWritten};

// A twin's first cel is named before its twin renames CelName; the names are
// asked of the list once more, in the run's order, one for each frame that
// took one. The same calls as the run's leave the list's state as it was.
// Without such a frame there is nothing to ask, and a run that never opened
// the list is not made to read it.
bool ReplayCelNames(std::vector<std::string>* names) {
  bool named = false;
  for (const FrameNote& note : FrameNotes) named = named || note.tookName;
  if (!named) return true;
  if (!OpenCelNameList()) return false;
  ReplayingList = 1;
  for (const FrameNote& note : FrameNotes) {
    if (!note.tookName) continue;
    NextCelName();
    names->push_back(CelName);
  }
  while (NextCelName()) {
  }
  ReplayingList = 0;
  CloseCelNameList();
  return true;
}

void PrintFilesWritten(const std::string& list) {
  std::vector<std::string> names;
  const bool replayed = ReplayCelNames(&names);
  if (!replayed) Complain(list, "cannot be read again; the cels are listed as far as known");
  size_t next = 0;
  for (const FrameNote& note : FrameNotes) {
    std::string first = replayed && note.tookName ? names[next++] : note.lastName;
    if (note.count >= 1) std::printf("%s\n", NativeName(first.c_str()).c_str());
    if (note.count == 2) std::printf("%s\n", NativeName(note.lastName.c_str()).c_str());
  }
  if (!PaletteWritten.empty()) std::printf("%s\n", PaletteWritten.c_str());
  std::fflush(stdout);
}

// ---- One list ---------------------------------------------------------------

// The batch's candidate: everything from the path's last "." (wherever it
// stands) replaced by the extension.
std::string Candidate(const std::string& list, const char* extension) {
  size_t dot = list.rfind('.');
  return (dot == std::string::npos ? list : list.substr(0, dot)) + extension;
}

void ExplainMissingPicture(const std::string& list) {
  std::string why = "no picture: ";
  if (PictureFileName[0] != '\0') why += "the named " + NativeName(PictureFileName) + ", ";
  why += Candidate(list, ".DIB") + " and " + Candidate(list, ".BMP") +
         " cannot be opened for reading and writing";
  Complain(list, why);
}

void ExplainUnreadablePicture() {
  static const char* const Reasons[] = {
      "its colour table cannot be made into a palette",
      "it cannot be opened",
      "its file header is short",
      "its declared size is below 58 bytes",
      "there is not enough memory for it",
      "it is shorter than its header says",
  };
  HGLOBAL block = 0;
  SHORT code = LoadPictureFile(&block, PictureFileName);
  if (code == 0) GlobalFree(block);
  const char* why = code >= 0 && code <= 5 ? Reasons[code] : "it cannot be read";
  Complain(NativeName(PictureFileName), std::string("not a picture that can be cut: ") + why);
}

// Puts the list's path where the window's lists go, as a drop does.
bool TakeListPath(const std::string& list) {
  std::string path;
  if (!SystemPathToProgram(list, path)) {
    Complain(list, "the path cannot be written in the program's code page (CP932)");
    return false;
  }
  if (path.size() > sizeof Settings.CelNameFile - 1) {
    Complain(list, "the path is longer than 80 bytes");
    return false;
  }
  lstrcpy(Settings.CelNameFile, path.c_str());
  return true;
}

// 1 when the list's run gave 1.
int CutList(HWND window, const std::string& list) {
  if (!TakeListPath(list)) return 0;
  if (!FindListPicture(window)) {
    ExplainMissingPicture(list);
    return 0;
  }
  if (!OpenPicture(window)) {
    ExplainUnreadablePicture();
    return 0;
  }
  if (OffscreenPicture.memoryDC == 0) {
    Complain(NativeName(PictureFileName), "the picture cannot be shown to be cut");
    return 0;
  }
  FrameNotes.clear();
  PaletteWritten.clear();
  TooSmallShown = 0;
  int made = MakeCels(window, OffscreenPicture.memoryDC, PictureHeader, PicturePalette);
  if (made) CelsMade = 1;
  PrintFilesWritten(list);
  if (!made) Complain(list, "the cels were not all made (see the messages above)");
  return made;
}

int SavePreview() {
  if (OffscreenPicture.bitmap == 0) {
    Complain(Options.preview, "no picture is shown to be saved");
    return 0;
  }
  if (!headless::SaveBitmapImage(OffscreenPicture.bitmap, Options.preview)) {
    Complain(Options.preview, "cannot be written");
    return 0;
  }
  std::printf("%s\n", Options.preview.c_str());
  return 1;
}

// The profile's settings as the window reads them, with --set on top.
void ReadRunSettings(HINSTANCE instance) {
  ParseProfileNumber(Options.profile.c_str());
  MakeSettingsPath(SettingsPath, sizeof SettingsPath, instance);
  ReadSettings();
  for (const Override& o : Options.overrides) Settings.*o.field = o.value;
}

int CutterEntry(HINSTANCE instance, HINSTANCE, const char*, int showState) {
  AppInstance = instance;
  headless::SetBoxHandler(AnswerBox);
  ReadRunSettings(instance);
  RegisterMainClass(instance);
  HWND window = CreateWindow("Pictrim", "Pictrim", MainWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, instance, nullptr);
  if (window == 0) {
    std::fprintf(stderr, "pictrim-cut: the main window cannot be made\n");
    return 1;
  }
  ShowWindow(window, showState);
  RunFileObserver = &CutterObserver;
  int status = 0;
  for (const std::string& list : Options.lists)
    if (!CutList(window, list)) status = 1;
  if (!Options.preview.empty() && !SavePreview()) status = 1;
  RunFileObserver = nullptr;
  ReleasePicture(&OffscreenPicture, &PicturePalette);
  DestroyWindow(window);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  switch (ParseArguments(argc, argv, &error)) {
    case Parsed::Help:
      std::fputs(UsageText, stdout);
      std::fputs(HelpText, stdout);
      return 0;
    case Parsed::Version:
      std::printf("pictrim-cut %s\n", PICTRIM_VERSION);
      return 0;
    case Parsed::Error:
      std::fprintf(stderr, "pictrim-cut: %s\n%s", error.c_str(), UsageText);
      return 2;
    case Parsed::Run:
      break;
  }
  return RunTask(GetPictrimResources(), CutterEntry, "", SW_SHOWNORMAL);
}
