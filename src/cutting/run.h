// SPDX-License-Identifier: MIT
// The conversion run.
#pragma once

#include "cutting/run_setup.h"
#include "platform/types.h"

// Set while a run is under way: the main window ignores commands, drops and
// closing meanwhile (the run's boxes have no owner).
extern int RunUnderWay;

// Every cel, twin and palette file the run tries is told to the setup's
// observer (cutting/observer.h), and each is written only inside the list's
// folder (cutting/confinement.h). The run holds an advisory lock on its list
// for its whole length, to after the observer's `finishing`: a second run
// on the same list waits for it.
int MakeCels(HWND window, HDC dc, const BYTE* header, HPALETTE palette, const RunSetup& setup = {});
