// The conversion run and the Make cels command.
#pragma once

#include "platform/types.h"

// Set while a run is under way: the main window ignores commands, drops and
// closing meanwhile (the run's boxes have no owner).
extern int RunUnderWay;

int MakeCels(HWND window, HDC dc, const BYTE* header, HPALETTE palette);
void MakeCelsCommand(HWND window);  // menu command 3

// Told what a run wrote, for the command-line cutter's list of files; none
// by default. FrameCut follows every CutFrame with the count it gave (CelName
// then holds the last name used); PaletteWritten follows a palette file that
// was written (PaletteFileName names it).
struct RunObserver {
  void (*FrameCut)(WORD count);
  void (*PaletteWritten)();
};
extern const RunObserver* RunFileObserver;
