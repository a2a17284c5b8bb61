// SPDX-License-Identifier: MIT
// Inside the layer: the current folder and the way program paths meet the
// file system, shared by files, streams, profiles and the encoding edge.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/types.h"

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
// A folder's descriptor (O_PATH) opened in this run, by how it was opened
// and its path; -1 when none is kept. KeepFolder hands `fd` to the memory
// (false, and the caller keeps it, when no run is under way).
int KeptFolder(const std::string& key);
bool KeepFolder(const std::string& key, int fd);
// A kept descriptor lent to a place or a stream for as long as it writes
// (no dup and close a file); -1 when none is kept. The memory closes no lent
// descriptor, even when it forgets its folder meanwhile: the last
// ReturnFolder does then.
int LendFolder(const std::string& key);
void ReturnFolder(int fd);
// A place's or a stream's folder descriptor let go of: returned when lent,
// else closed.
void ReleaseFolder(int fd, bool lent);
// The layer made or replaced the file at this native path.
void NoteCreated(const std::string& path);
// Drops everything remembered (a folder was made, or the user had control).
void ForgetFolders();

// With PNG pictures on (png_pictures.h) and `fd` a PNG: a descriptor of
// the bitmap file of the same picture, held in memory, or -1 when the PNG
// cannot be cut; `fd` is closed either way. Otherwise `fd` itself.
int PngAsBitmapFile(int fd);
// Where an output lands (output_place.cpp): the folder that takes it, held
// open, and its name there; what stands there now; or the user's own device.
struct OutputPlace {
  int folder = -1;      // O_PATH descriptor: owned, or lent by the run's memory
  bool lent = false;    // `folder` goes back with ReturnFolder, not close
  std::string name;     // the file's name in `folder` (a link's target's, once followed)
  std::string native;   // the path as written, letter case matched
  bool exists = false;  // `info` describes what stands there
  struct stat info = {};
  std::string device;  // a device or pipe the user named: its native path, written in place
  OutputPlace() = default;
  OutputPlace(const OutputPlace&) = delete;
  OutputPlace& operator=(const OutputPlace&) = delete;
  ~OutputPlace();
};
// Finds the place of a write to the absolute native path by `rules`
// (OutputRules), resolving every name once: OUTPUT_TAKEN, or the refusal,
// with the system's reason noted for OutputError. `presence` as
// MatchLetterCase gave it: a name the run knows is new is not looked at.
// OUTPUT_INSIDE confines it to `confinedTo` (native, absolute), or to the
// current folder without one.
int FindOutputPlace(const std::string& native, Presence presence, int rules, OutputPlace* place,
                    const std::string* confinedTo = nullptr);
// What OutputError gives (output_place.cpp): set by every output's place
// and stream.
extern int OutputErrno;

// The folder `relative` names beneath `root` (a folder descriptor), opened
// O_PATH into `fd`: OUTPUT_TAKEN, OUTPUT_OUTSIDE when it leads out (".."
// above the start, a link out, an absolute link), else OUTPUT_CANNOT. As
// the kernel resolves it: openat2 with RESOLVE_BENEATH, or a walk of one
// component at a time (also for a path too long for the kernel whole).
int OpenBeneath(int root, const std::string& relative, int* fd);
// Whether openat2 is tried: cleared when the kernel lacks it, or by a test.
extern bool UseOpenat2;

// A "w+b" stream on an absolute native path (a picture the backend saves,
// the user's own path: StreamCreate with no rules): written to a temporary
// file and renamed into place at the close. 0 on failure.
HSTREAM OpenNativeOutput(const std::string& native);

}  // namespace files

// Temporary files being written, kept where a signal handler finds them: on
// SIGINT, SIGTERM or SIGHUP each is removed before the signal takes its
// default course (the exit status 128 + the signal). Each is named for its
// owner and locked while written, so that what a killed run left is known
// for abandoned and removed by a later run.
namespace tempfiles {

// The start of a temporary name for `target` (a name in its folder):
// ".NAME.pictrim-PID-", the name cut to 200 bytes; six letters or digits
// follow it, in room the stem has already.
std::string Stem(const std::string& target);
// True when `name` is such a temporary name, with its process in `owner`.
bool IsTemporaryName(const char* name, pid_t* owner);
// Locks a temporary file just made (flock, held until it is closed).
void Lock(int fd);
// Removes `name` in `folder` when it is a temporary file another process
// made and left: a regular file of such a name whose lock can be taken and
// whose process is gone. True when it was removed.
bool RemoveAbandoned(int folder, const char* name);
// The same for every entry of `folder` (a descriptor, O_PATH will do).
void RemoveAbandonedIn(int folder);

// Notes a temporary file (its folder's descriptor, which stays open until
// Finish, and its name there) before the file is made: false when the table
// is full (16 streams at once) or the name too long. Forget drops one whose
// file could not be made.
bool Note(int folder, const std::string& name);
void Forget(int folder, const std::string& name);
// Renames the file over `target` in the same folder, or with an empty target
// removes it, and forgets it. False when the rename failed (the file is
// removed then, and errno says why).
bool Finish(int folder, const std::string& temporary, const std::string& target);
// Installs the handler for the three signals the program does not ignore;
// once per process.
void InstallSignalCleanup();

}  // namespace tempfiles
