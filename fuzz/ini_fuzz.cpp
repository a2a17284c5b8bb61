// SPDX-License-Identifier: MIT
// Profile (INI) reading and writing on arbitrary file bytes: every read must
// finish inside its buffers, and a write must change at most one line of the
// old bytes (or only insert), then read back as written.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_support.h"
#include "platform/encoding.h"
#include "platform/kernel.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "ini_fuzz: %s\n", what);
    std::abort();
  }
}

void ReadSome(const char* file) {
  const char* sections[] = {"0", "5", "-3", "S", ""};
  const char* entries[] = {"bEraseFrame", "CelNameFile", "k", "="};
  for (const char* section : sections) {
    for (const char* entry : entries) {
      char buffer[81];
      int n = GetPrivateProfileString(section, entry, "NoNo.", buffer, sizeof buffer, file);
      Check(n >= 0 && n <= 80 && buffer[n] == '\0', "value overruns its buffer");
      char path[FullPathSize];  // as the settings store reads CelNameFile
      n = GetPrivateProfileString(section, entry, "", path, sizeof path, file);
      Check(n >= 0 && n < FullPathSize && path[n] == '\0', "value overruns a path's buffer");
      char tiny[2];
      GetPrivateProfileString(section, entry, "", tiny, sizeof tiny, file);
      Check(tiny[0] == '\0' || tiny[1] == '\0', "value overruns a small buffer");
      GetPrivateProfileInt(section, entry, 1, file);
    }
  }
}

// Only the bytes of one line may differ: what the write took away from the
// old file lies within one line.
void CheckOneLineChanged(const std::string& before, const std::string& after) {
  size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
    ++prefix;
  size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  std::string removed = before.substr(prefix, before.size() - prefix - suffix);
  Check(removed.find('\n') == std::string::npos, "a write changed more than its own line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The work folder is removed at exit, so no run leaves one behind.
  std::string native = (fuzz_support::WorkFolder() / "fuzz.ini").string();
  std::string before(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(native, std::ios::binary | std::ios::trunc);
    out << before;
  }
  std::string file;
  if (!SystemPathToProgram(native, file)) std::abort();
  ReadSome(file.c_str());
  if (WritePrivateProfileString("0", "bEraseFrame", "1", file.c_str())) {
    CheckOneLineChanged(before, ReadAll(native));
    char value[81];
    GetPrivateProfileString("0", "bEraseFrame", "", value, sizeof value, file.c_str());
    Check(std::strcmp(value, "1") == 0, "the written value does not read back");
    ReadSome(file.c_str());
  }
  std::remove(native.c_str());
  return 0;
}
