// SPDX-License-Identifier: MIT
// The settings store: the profile number from the command line, the settings
// file's path, and the seven settings of the profile's section.
#include "settings/store.h"

#include "platform/case_fold.h"
#include "platform/kernel.h"

SHORT ProfileNumber;
char SettingsPath[FullPathSize];
SettingsRecord Settings;

// The six flags, in the order of the dialog's check boxes and of the file.
const SettingFlag SettingFlags[6] = {
    {"bEraseFrame", &SettingsRecord::bEraseFrame, 1, 1},      // paint a cut frame over
    {"bWriteCelName", &SettingsRecord::bWriteCelName, 1, 1},  // write the cel's name above it
    {"bAddExtn", &SettingsRecord::bAddExtn, 0, 1},            // that name keeps its extension
    {"bOffsetUse", &SettingsRecord::bOffsetUse, 1, 1},        // offset mark: crop, record offsets
    {"bCPNDropMake", &SettingsRecord::bCPNDropMake, 1, 0},    // a dropped list is cut at once
    {"bDropMakeDlg", &SettingsRecord::bDropMakeDlg, 1, 0},    // ask before, pause after each run
};

namespace {

// Text that no stored bEraseFrame holds: its coming back means no entry.
const char NewProfileProbe[] = "NoNo.";

void MakeSectionName(char* section, size_t size) {
  wsprintf(section, size, "%d", ProfileNumber);
}

// The extension of the executable's file name to replace by "Ini", or
// nullptr: for none (a name beginning with "." has none), for "Ini" itself
// (the executable must never be its own settings file), and when "Ini" would
// take the path past the size - 1 bytes its buffer holds.
char* ExtensionToReplace(char* path, int size) {
  char* dot = FindLastChar(path, '.');
  char* slash = FindLastChar(path, '\\');
  char* name = slash ? slash + 1 : path;
  if (dot == nullptr || dot <= name) return nullptr;
  char* old = dot + 1;
  if (EqualIgnoringAsciiCase(old, "Ini") || (old - path) + 3 > size - 1) return nullptr;
  return old;
}

}  // namespace

const SettingFlag* FindSettingFlag(const char* name) {
  for (const SettingFlag& flag : SettingFlags)
    if (EqualIgnoringAsciiCase(flag.name, name)) return &flag;
  return nullptr;
}

void ParseProfileNumber(const char* commandLine) {
  const char* p = commandLine ? commandLine : "";
  while (IsBlankChar(*p)) ++p;
  bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  unsigned number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) number = (number * 10 + (*p - '0')) & 0xFFFF;
  ProfileNumber = static_cast<SHORT>(static_cast<WORD>(negative ? 0u - number : number));
}

// Beside the executable when its name has an extension; otherwise, and when
// the executable's path does not fit, the user's settings file.
int MakeSettingsPath(char* buffer, int size, HINSTANCE instance) {
  int length = GetModuleFileName(instance, buffer, size);
  if (length >= size) {
    GetUserSettingsPath(buffer, size);
    return 0;
  }
  char* extension = ExtensionToReplace(buffer, size);
  if (extension == nullptr) return GetUserSettingsPath(buffer, size) > 0 ? 1 : 0;
  lstrcpy(extension, "Ini");
  return 1;
}

int LoadSettings(HINSTANCE instance) {
  MakeSettingsPath(SettingsPath, sizeof SettingsPath, instance);
  return ReadSettings();
}

int ReadSettings() {
  char section[16];
  char probe[80];
  MakeSectionName(section, sizeof section);
  // The eight reads take the file as it is at the first: one look at it.
  BeginProfileReads();
  GetPrivateProfileString(section, "bEraseFrame", NewProfileProbe, probe, sizeof probe,
                          SettingsPath);
  int isNew = lstrcmp(probe, NewProfileProbe) == 0;
  GetPrivateProfileString(section, "CelNameFile", "", Settings.CelNameFile,
                          sizeof Settings.CelNameFile, SettingsPath);
  for (const SettingFlag& flag : SettingFlags)
    Settings.*flag.field = static_cast<SHORT>(
        GetPrivateProfileInt(section, flag.name, flag.defaultValue, SettingsPath));
  EndProfileReads();
  return isNew;
}

// Every entry is written whatever the earlier ones gave; the result tells
// whether all of them were.
int WriteSettings() {
  char section[16];
  MakeSectionName(section, sizeof section);
  MakeFolderFor(SettingsPath);
  int written =
      WritePrivateProfileString(section, "CelNameFile", Settings.CelNameFile, SettingsPath) != 0;
  for (const SettingFlag& flag : SettingFlags)
    if (!WriteSettingInt(section, flag.name, Settings.*flag.field, SettingsPath)) written = 0;
  return written;
}

BOOL WriteSettingInt(const char* section, const char* entry, SHORT value, const char* file) {
  char text[8];
  wsprintf(text, sizeof text, "%d", value);
  return WritePrivateProfileString(section, entry, text, file);
}
