// Inside the layer: the current folder and the way program paths meet the
// file system, shared by files, streams, profiles and the encoding edge.
#pragma once

#include <string>

namespace files {

// The folder relative program paths are taken from (native, absolute, no
// trailing "/" except for the root).
const std::string& CurrentFolder();

// What a run's memory of a folder knows of a name (folder_index.cpp).
enum class Presence {
  Unknown,  // no memory, or the folder cannot be listed
  Present,  // the entry exists (as written or in another letter case)
  Absent,   // no entry matches, in any letter case
};

// A program path (CP932, "\") as a native path (UTF-8, "/"), made absolute
// from the current folder; letter case as written. False when it does not
// convert.
bool AbsoluteNativePath(const char* cp932, std::string& absolute);

// An absolute native path with each component that does not exist as written
// replaced by the folder's entry that matches it in ASCII letter case, if any.
// For a file about to be written, `presence` (during a run) tells what the
// memory of its folder knows of it; the folder is listed for that if need be.
// Other paths use a folder's memory only when it is already there.
std::string MatchLetterCase(const std::string& absolute, Presence* presence = nullptr);

// A program path as an existing or new native file path; false when it cannot
// be converted or is empty. `presence` as for MatchLetterCase.
bool NativeFilePath(const char* path, std::string& native, Presence* presence = nullptr);

// ---- A run's memory of folders (folder_index.cpp) ----------------------------

bool FolderMemoryActive();
// A folder path as written and what it was resolved to in this run.
bool RememberedFolder(const std::string& written, std::string* resolved, bool* matched);
void RememberFolder(const std::string& written, const std::string& resolved, bool matched);
// The entry of a resolved folder named `name`, as written or but for letter
// case (the first in byte order), in `found`. `list`: the folder is read when
// it is not remembered yet; otherwise such a folder gives Unknown.
Presence LookUpEntry(const std::string& folder, const std::string& name, bool list,
                     std::string* found);
// The layer made or replaced the file at this native path.
void NoteCreated(const std::string& path);
// Drops everything remembered (a folder was made, or the user had control).
void ForgetFolders();

}  // namespace files
