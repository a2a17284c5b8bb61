// SPDX-License-Identifier: MIT
// The cel name list (CPN file): cel names in order, the palette and picture
// names, then numbered names.
#pragma once

#include "platform/types.h"

extern HSTREAM CelNameListStream;  // none when no list is open
extern char CelName[81];
extern char PaletteFileName[81];
extern SHORT CelCounter;
// Set while a list is read only for its picture (FindListPicture): a name
// that does not fit is left out without a message, which the run shows.
extern int CelNameListQuiet;
// The last piece read did not end its line: the next piece goes on with it.
extern int ListLineOpen;
// The list line being read has shown TEXT_NAME_TOO_LONG: its other pieces
// show nothing.
extern int ListLineTold;

// 0 for a list that cannot be opened for reading, or that holds a NUL byte:
// a list is text, and a picture taken for one would give names of its bytes.
// `heldNul`, when given, tells the second from the first.
int OpenCelNameList(int* heldNul = nullptr);
// 1 when the list in Settings.CelNameFile opens and holds a NUL byte.
int CelNameListHoldsNul();
// 0 after TEXT_NAME_INVALID with the name when the name holds a control
// byte other than a tab or a line-end byte (0x01-0x08, 0x0E-0x1F, 0x7F): no
// file is written under such a name.
int UsableName(const char* name);
int NextCelName();  // 1 for a name from the list, 0 for a numbered name
void CloseCelNameList();
const char* SkipBlanks(const char* text);
char* SkipBlanks(char* text);
// `name` is an 81-byte buffer.
void AddDefaultExtension(char* name, const char* extension);
