// SPDX-License-Identifier: MIT
// How pictrim-page and pictrim-cut --page word what a set's reading left
// out (kiss/reasons.h), in the interface's language.
#pragma once

#include <string>

#include "kiss/reasons.h"

// The text after "PROGRAM: SUBJECT: " (UTF-8).
std::string KissProblemText(const KissProblem& problem);
