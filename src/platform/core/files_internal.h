// Inside the layer: the current folder and the way program paths meet the
// file system, shared by files, streams, profiles and the encoding edge.
#pragma once

#include <string>

#include "platform/types.h"

namespace files {

// The folder relative program paths are taken from (native, absolute, no
// trailing "/" except for the root).
const std::string& CurrentFolder();

// An absolute native path with each component that does not exist as written
// replaced by the folder's entry that matches it in ASCII letter case, if any.
std::string MatchLetterCase(const std::string& absolute);

// A program path as an existing or new native file path; false when it cannot
// be converted or is empty.
bool NativeFilePath(const char* path, std::string& native);

// With PNG pictures on (cutter_switches.h) and `fd` a PNG: a descriptor of
// the bitmap file of the same picture, held in memory, or -1 when the PNG
// cannot be cut; `fd` is closed either way. Otherwise `fd` itself.
int PngAsBitmapFile(int fd);
// The file a write to `native` replaces: a symbolic link's target (every
// link followed), else `native` itself. Empty when a link cannot be
// resolved.
std::string WriteTarget(const std::string& native);

// A "w+b" stream on an absolute native path (a picture the backend saves):
// written to a temporary file and renamed into place at the close, as
// StreamOpen's are. 0 on failure.
HSTREAM OpenNativeOutput(const std::string& native);

}  // namespace files

// Temporary files being written, kept where a signal handler finds them: on
// SIGINT, SIGTERM or SIGHUP each is removed before the signal takes its
// default course (the exit status 128 + the signal).
namespace tempfiles {

// mkostemp on `pattern` (its XXXXXX filled in), the file registered for
// removal on a signal. The descriptor, or -1.
int Make(std::string& pattern);
// Renames the file over `target`, or with an empty target removes it, and
// forgets it. False when the rename failed (the file is removed then).
bool Finish(const std::string& temporary, const std::string& target);
// Installs the handler for the three signals the program does not ignore;
// once per process.
void InstallSignalCleanup();

}  // namespace tempfiles
