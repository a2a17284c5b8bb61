// SPDX-License-Identifier: MIT
// The settings store: the profile number, the settings file's path and the
// seven settings of one profile section.
#pragma once

#include "platform/types.h"

struct SettingsRecord {
  char CelNameFile[FullPathSize];  // path of the cel name list, CP932, as long as a full path
  SHORT bEraseFrame;               // paint each cut frame over in the background colour
  SHORT bWriteCelName;             // write the cel's name above its frame
  SHORT bAddExtn;                  // ... with its extension
  SHORT bOffsetUse;                // offset mark: crop and record offsets
  SHORT bCPNDropMake;              // make cels when a list is dropped
  SHORT bDropMakeDlg;              // ask before and pause after each dropped run
};

// The six flags in their fixed order (check boxes 103 to 108).
struct SettingFlag {
  const char* name;  // the settings file's entry name
  SHORT SettingsRecord::*field;
  SHORT defaultValue;
  int readByRun;  // the conversion run reads it (pictrim-cut's --set may change it)
};
extern const SettingFlag SettingFlags[6];
// The flag of that entry name, in any ASCII letter case; nullptr for none.
const SettingFlag* FindSettingFlag(const char* name);

extern SHORT ProfileNumber;
extern char SettingsPath[FullPathSize];  // as long as a full path; "" when none fits
extern SettingsRecord Settings;

void ParseProfileNumber(const char* commandLine);
// `buffer` holds `size` bytes (FullPathSize, as SettingsPath does). 0 when
// the executable's path does not fit, or nothing fits ("" then).
int MakeSettingsPath(char* buffer, int size, HINSTANCE instance);
int ReadSettings();  // 1 when the profile is new
// SettingsPath made for the executable, then ReadSettings: what start-up
// reads. 1 when the profile is new.
int LoadSettings(HINSTANCE instance);
int WriteSettings();  // 1 when every entry was written, 0 when the file could not be
BOOL WriteSettingInt(const char* section, const char* entry, SHORT value, const char* file);
