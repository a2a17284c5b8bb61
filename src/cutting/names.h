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
// The list line being read has shown "名前が長過ぎます": its other pieces
// show nothing.
extern int ListLineTold;

int OpenCelNameList();
int NextCelName();  // 1 for a name from the list, 0 for a numbered name
void CloseCelNameList();
const char* SkipBlanks(const char* text);
char* SkipBlanks(char* text);
// `name` is an 81-byte buffer.
void AddDefaultExtension(char* name, const char* extension);
