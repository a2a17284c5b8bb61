// SPDX-License-Identifier: MIT
// The set's page beside the list (--page).
#pragma once

#include <vector>

#include "cutter/cut_file.h"

// After a list's configuration: the set's page beside the list, named as
// the list with .html, made from the configuration that stands there, or
// in a dry run listed. 1 when the whole set is in the page; 0 after a
// complaint.
int WriteListPage(const std::vector<CutFile>& files);
