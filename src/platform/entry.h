// SPDX-License-Identifier: MIT
// The task entry: what a program's main() hands over to the layer.
#pragma once

#include "platform/types.h"
#include "platform/user.h"

// The program's start-up routine, called with the values a starting task gets.
typedef int (*AppEntry)(HINSTANCE instance, HINSTANCE previous, const char* commandLine,
                        int showState);

// Loads what the layer needs (the default font), chooses the interface
// language (language.h), registers the resources and runs the entry with the
// command line (UTF-8 arguments joined by blanks and converted to CP932).
// Returns the entry's exit code; a start-up failure is printed to standard
// error and gives 1.
int RunTask(const ResourceTable* resources, AppEntry entry, const char* commandLineUtf8,
            int showState);
