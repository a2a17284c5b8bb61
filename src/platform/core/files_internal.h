// Inside the layer: the current folder and the way program paths meet the
// file system, shared by files, streams, profiles and the encoding edge.
#pragma once

#include <string>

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

}  // namespace files
