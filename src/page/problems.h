// SPDX-License-Identifier: MIT
// How pictrim-page and pictrim-cut --page word what a set's reading left
// out (kiss/reasons.h) and which FKiSS commands do not run (kiss/fkiss.h),
// in the interface's language.
#pragma once

#include <string>

#include "kiss/fkiss.h"
#include "kiss/reasons.h"

// The text after "PROGRAM: SUBJECT: " (UTF-8).
std::string KissProblemText(const KissProblem& problem);

// Why an FKiSS command does not run: the text after "COMMAND: " (UTF-8).
std::string FkissNoteText(const FkissNote& note);

// The command as the note shows it (UTF-8, from the CNF's CP932).
std::string FkissNoteCommand(const FkissNote& note);
