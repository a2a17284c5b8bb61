// SPDX-License-Identifier: MIT
// Where a set's files come from, and how a name in its configuration finds
// one: the set's folder on disk, read beneath the folder's descriptor
// (platform/reading.h), or an archive's members held in memory. A name is
// matched as a viewer on Linux matches it (letter case ignored, "\" or "/"
// between folders) against one index of each folder, built once, so that
// many lines cost no walk of the folder each; it never leads outside the
// set. The distinct bytes taken from one set are capped.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kiss/reasons.h"
#include "platform/reading.h"

constexpr uint64_t KissSetByteCap = 64u << 20;  // the largest real set measured is 0.8 MB

// One member of an archive, read whole: its path as stored ("/" between
// folders, no "..", not absolute) and its bytes.
struct KissArchiveMember {
  std::string name;
  std::string bytes;
};

// The entries of one folder of the set, listed once.
struct KissFolderIndex {
  int listed = READ_TAKEN;                              // ReadResult of the listing
  std::unordered_set<std::string> names;                // every entry as spelt
  std::unordered_map<std::string, std::string> folded;  // AsciiUpperText -> first by bytes
};

struct KissSource {
  int folder = -1;       // a folder's set: held for reading beneath
  bool archive = false;  // an archive's set: `members`
  std::vector<KissArchiveMember> members;
  std::unordered_map<std::string, size_t> memberAt;  // by name
  std::map<std::string, KissFolderIndex> indexes;    // by folder, relative ("" the set's own)
  uint64_t bytesTaken = 0;                           // distinct bytes taken from the set so far
  uint64_t byteCap = KissSetByteCap;
};

// The set in the folder at `native`: false when the folder cannot be
// opened, with errno in `error`.
bool OpenSetFolder(const std::string& native, KissSource* source, int* error);
// The set held by an archive's members, already read (their bytes counted
// in `bytesTaken` by whoever read them).
void UseSetArchive(std::vector<KissArchiveMember> members, uint64_t bytesTaken, KissSource* source);
void CloseSetSource(KissSource* source);

// The file a configuration names (CP932, "\" or "/" between folders) as a
// path relative to the set (native): KISS_READ, KISS_FILE_OUTSIDE for an
// absolute name, a drive, "..", or a folder that leads out; else
// KISS_FILE_MISSING.
KissReason FindSetFile(KissSource* source, const std::string& name, std::string* relative);

// A file of the set, open: which file it is, and its size.
struct KissOpenFile {
  BeneathFile file;  // a folder's file
  int member = -1;   // an archive's member
  ReadIdentity identity;
  uint64_t size = 0;
};

// Opens the file at `relative` (as FindSetFile gave it), never by path
// twice and never blocking: KISS_READ, or why not (`detail`: the system's
// reason).
KissReason OpenSetFile(KissSource* source, const std::string& relative, KissOpenFile* file,
                       std::string* detail);
// Takes the opened file's bytes when it holds at most `cap` of them and the
// set's cap still has room, and closes it: KISS_READ, KISS_FILE_TOO_LARGE,
// KISS_SET_TOO_LARGE, KISS_NO_MEMORY or KISS_FILE_UNREADABLE (`detail`).
KissReason TakeSetFile(KissSource* source, KissOpenFile* file, uint64_t cap, std::string* bytes,
                       std::string* detail);
void CloseSetFile(KissOpenFile* file);
