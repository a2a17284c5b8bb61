// SPDX-License-Identifier: MIT
// UTF-8 lists (--list-encoding utf-8). The platform's text streams convert
// each line of a list to CP932 as it is read (cutter_switches.h), so the
// program reads the names it always reads; a line that does not convert
// reads as an empty line, and a name on it gets the program's message for a
// name with a character CP932 lacks.
#pragma once

// Lists are read as UTF-8 from now on (or, with 0, as CP932 again, but for
// a list that begins with UTF-8's byte-order mark, which is read as UTF-8
// and its names told alike).
void ReadListsAsUtf8(int on);
// While on, each name that does not convert is told; a list is read twice
// (for its picture, then by the run), and only its first reading tells.
void TellUnconvertedNames(int on);
// The names told since the last call.
int TakeUnconvertedCount();
