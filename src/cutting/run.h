// SPDX-License-Identifier: MIT
// The conversion run and the Make cels command.
#pragma once

#include "platform/types.h"

// Set while a run is under way: the main window ignores commands, drops and
// closing meanwhile (the run's boxes have no owner).
extern int RunUnderWay;

// Whether the run marks each frame it cut in the picture (1 unless the
// caller turns it off): pictrim-cut marks only when its preview shows them.
// The run reads the whole picture back before the first mark, so the cels
// are the same either way.
extern int RunDrawsMarks;

// Every cel, twin and palette file the run tries is told to the run's
// observer (cutting/observer.h), and each is written only inside the list's
// folder (cutting/confinement.h). The run holds an advisory lock on its list
// for its whole length: a second run on the same list waits for it.
int MakeCels(HWND window, HDC dc, const BYTE* header, HPALETTE palette);
void MakeCelsCommand(HWND window);  // menu command 3

// Set by pictrim-cut, none by default. Each name the list holds beyond the
// picture's frames, as the run reads the rest of the list (CP932, with its
// default extension), in order.
extern void (*RunNameUnused)(const char* name);
// Called after the palette file was told (`written`: its result), while the
// list is still locked and the run's folders are held: what belongs with the
// run's files (pictrim-cut's configuration) is written here, so that a
// second run on the list cannot come between.
extern void (*RunFinishing)(int written);
