// SPDX-License-Identifier: MIT
// What the window program and the scripted driver do with their command line
// before anything starts: --help and --version print and end the process,
// needing no display; a command line they cannot take prints the usage on
// standard error.
#pragma once

// The process's exit status when main() must end at once (0 after --help or
// --version, 2 after a usage error), or -1 when the program should start.
int CheckWindowCommandLine(int argc, char** argv);
int CheckScriptCommandLine(int argc, char** argv);
