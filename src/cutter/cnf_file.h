// SPDX-License-Identifier: MIT
// The set's configuration file beside the list (--cnf).
#pragma once

#include <string>
#include <vector>

#include "cutter/cut_file.h"

// After a list's run (`files` as CutList kept them, `list` the native path
// as given): its configuration, written or, in a dry run, listed. 1 when it
// was written; 0 after a complaint.
int WriteListConfiguration(const std::string& list, const std::vector<CutFile>& files);

// The configuration's program path beside the list being cut
// (Settings.CelNameFile with the extension of its last part replaced by,
// or without one followed by, ".cnf"); `listName` gets that last part.
std::string ListConfigurationPath(std::string* listName);
