// SPDX-License-Identifier: MIT
// Where a run may write: inside the list's folder. A set found on the net
// names its files itself, so every writer asks here before it creates one.
#pragma once

// Set by pictrim-cut's --allow-outside: writes may land anywhere.
extern int WriteOutsideAllowed;

// 1 when a file of this name (CP932, as the list gave it) may be created or
// replaced: it lands, every symbolic link followed, in the list's folder
// (current during a run) or below it, or WriteOutsideAllowed is set.
// Otherwise the box "フォルダの外には書き込めません: NAME" and 0, which the
// writer takes as a file that cannot be created.
int MayCreateFile(const char* name);
