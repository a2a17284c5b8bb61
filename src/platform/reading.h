// SPDX-License-Identifier: MIT
// Reading the files of a set beneath its folder. The folder is opened once
// and held; every name is resolved beneath that descriptor as the kernel
// resolves it (openat2 with RESOLVE_BENEATH, or a walk of one component at
// a time where the kernel lacks it), so neither a link nor ".." leads out,
// and a folder swapped for a link meanwhile cannot bring in a file from
// outside. Each file is opened once, without blocking, and read only when
// fstat says it is a regular file within its cap: a FIFO or a device
// cannot hang the reader. Paths here are native (UTF-8 bytes as the file
// system holds them, "/" between folders), relative to the held folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum ReadResult {
  READ_TAKEN,
  READ_OUTSIDE,      // the name leads out of the folder
  READ_MISSING,      // nothing stands by that name
  READ_NOT_REGULAR,  // a folder, FIFO, device or socket
  READ_TOO_LARGE,    // more bytes than the cap
  READ_FAILED,       // the system refused; its errno in `error`
  READ_NO_MEMORY,    // the bytes do not fit in memory
};

// Which file a descriptor reached: two names of one file (a hard link, a
// link inside the folder, another letter case) give the same identity.
struct ReadIdentity {
  uint64_t device = 0, inode = 0;
  bool operator<(const ReadIdentity& other) const {
    return device != other.device ? device < other.device : inode < other.inode;
  }
  bool operator==(const ReadIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
};

// The folder at `native` held for reading beneath it: a descriptor, or -1
// with errno in `error`.
int OpenReadFolder(const std::string& native, int* error);
void CloseReadFolder(int folder);

// The entries of the folder `relative` beneath `folder` ("" for itself),
// without "." and "..": READ_TAKEN, or why not.
int ListBeneath(int folder, const std::string& relative, std::vector<std::string>* names,
                int* error);

// A regular file beneath a folder, open for reading: its identity and size
// as fstat gave them.
struct BeneathFile {
  int fd = -1;
  ReadIdentity identity;
  uint64_t size = 0;
};

// Opens the file `relative` beneath `folder` (O_NONBLOCK, links inside
// followed) and checks it: READ_TAKEN with `file` open, else why not, with
// nothing left open.
int OpenBeneathFile(int folder, const std::string& relative, BeneathFile* file, int* error);
// Reads the opened file whole into `bytes` when it holds at most `cap`
// bytes, and closes it either way.
int ReadBeneathFile(BeneathFile* file, uint64_t cap, std::string* bytes, int* error);
void CloseBeneathFile(BeneathFile* file);
