// SPDX-License-Identifier: MIT
// What pictrim-cut prints: the program's boxes as lines on standard error,
// its own complaints, and the files written on standard output.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "cutter/cut_file.h"
#include "cutting/grid.h"
#include "platform/types.h"
#include "resources/texts.h"

// "pictrim-cut: SUBJECT: WHY" on standard error.
void Complain(const std::string& subject, const std::string& why);
// "pictrim-cut: WHY" on standard error: a line with no subject.
void Complain(const std::string& why);
// The box handler: "Pictrim: TEXT" on standard error, answered Yes or OK.
int TellBox(HWND owner, const char* text, const char* caption, UINT type);
// A box's line as TellBox prints it, for a text already in UTF-8.
void PrintBox(const std::string& text);
// Every written file's path, one a line, in the order given.
void PrintWrittenFiles(const std::vector<CutFile>& files);
// One written file's path (native), escaped, as PrintWrittenFiles prints each;
// the caller flushes standard output.
void PrintWrittenPath(const std::string& native);
// Why a list has no picture, or its picture cannot be cut (`failure`: the
// opening sequence's code).
void ExplainMissingPicture(const std::string& list);
void ExplainUnreadablePicture(SHORT failure);
// 1 when the list (native) can be opened for reading; else its reason is
// printed.
int CheckListReadable(const std::string& list);
// After the box of a picture past the run's limits: its rows and colours and
// the limits. Nothing for a picture within them. `picture` is native.
void ExplainPictureLimits(const std::string& picture);
// After the box of a spot too small for a frame: where it is and its size.
void ExplainSmallSpot(const std::string& picture, const GridBox* spot);
// After the box of a file not written (a program path): the system's reason,
// as its folder and what stands at its name show it now; nothing when they
// show none.
void ExplainNotWritten(const char* programPath);
