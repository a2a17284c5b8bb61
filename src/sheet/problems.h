// SPDX-License-Identifier: MIT
// How pictrim-sheet words what a set's reading left out (kiss/reasons.h)
// and what its sheets leave out (sheet/sheets.h), in the interface's
// language.
#pragma once

#include <string>

#include "kiss/reasons.h"
#include "sheet/sheets.h"

// The text after "pictrim-sheet: SUBJECT: " (UTF-8).
std::string SheetProblemText(const KissProblem& problem);
std::string SheetNoteText(const SheetNote& note);
