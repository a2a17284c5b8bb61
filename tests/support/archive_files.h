// SPDX-License-Identifier: MIT
// Small LHA and ZIP archives for tests, built byte by byte: names stored as
// given (CP932, "..", absolute), links, and a ZIP member of many zeros
// deflated, whose declared size may lie, for an archive bomb.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace archives {

struct Member {
  std::string name;         // as stored
  std::string bytes;        // stored as they are; a link's target
  uint32_t mode = 0100644;  // a ZIP member's Unix mode (0120777: a symbolic link)
};

// An LHA archive of level-0 headers, each member stored (-lh0-) with its CRC.
std::string Lzh(const std::vector<Member>& members);

// A ZIP archive, each member stored, made on Unix (its mode kept).
std::string Zip(const std::vector<Member>& members);

// A ZIP archive of one member `name`: `mebibytes` MiB of zeros, deflated
// (about a thousandth of that), declared as `declared` bytes (0: the truth).
std::string ZipOfZeros(const std::string& name, uint64_t mebibytes, uint64_t declared = 0);

}  // namespace archives
