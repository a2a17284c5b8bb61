// SPDX-License-Identifier: MIT
// The paths pictrim-cut prints and takes: native ones made absolute, and the
// program's own (CP932) shown as native.
#pragma once

#include <string>

// `path` (native) made absolute and lexically normal against the process's
// current folder; false with `why` when it cannot be: an empty name, or a
// relative one when the current folder is gone.
bool AbsolutePath(const std::string& path, std::string* absolute, std::string* why);
// A program path (CP932) as a native path; shown as text when it does not
// convert.
std::string NativeName(const char* programPath);
