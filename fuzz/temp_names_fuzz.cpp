// SPDX-License-Identifier: MIT
// A run's first write into a folder removes the temporary files that killed
// runs left there: on folders of arbitrary names, only a regular file named
// ".NAME.pictrim-PID-XXXXXX" of a process that is gone may go, and every
// other entry stays. The input is the folder's names, split at "/" and NUL.
#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "fuzz_support.h"
#include "platform/kernel.h"

namespace {

namespace fs = std::filesystem;

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "temp_names_fuzz: %s\n", what);
    std::abort();
  }
}

bool Alnum(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The pattern, spelt again from the other end: ".", a name of at least one
// byte, ".pictrim-", a number of 1 to 10 digits without a leading zero
// below 2^31, "-", six letters or digits; its process gone.
bool MayGo(const std::string& name) {
  if (name.size() < 1 + 1 + 9 + 1 + 1 + 6 || name[0] != '.') return false;
  for (size_t i = name.size() - 6; i < name.size(); ++i)
    if (!Alnum(name[i])) return false;
  if (name[name.size() - 7] != '-') return false;
  size_t start = name.size() - 7;
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  const std::string digits = name.substr(start, name.size() - 7 - start);
  if (digits.empty() || digits.size() > 10 || digits[0] == '0') return false;
  if (std::stoll(digits) > 0x7fffffff) return false;
  if (start < 1 + 1 + 9 || name.compare(start - 9, 9, ".pictrim-") != 0) return false;
  const pid_t pid = static_cast<pid_t>(std::stoll(digits));
  return kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path folder = fuzz_support::WorkFolder() / "names";
  std::error_code error;
  fs::remove_all(folder, error);
  fs::create_directory(folder);
  std::set<std::string> names;
  std::string name;
  for (size_t i = 0; i <= size; ++i) {
    if (i < size && data[i] != '/' && data[i] != '\0') {
      name += static_cast<char>(data[i]);
      continue;
    }
    if (!name.empty() && name != "." && name != ".." && name.size() <= 255 && name != "x.cel")
      names.insert(name);
    name.clear();
  }
  for (const std::string& entry : names) fuzz_support::WriteBytes(folder / entry, "x", 1);
  BeginFileRun();
  HSTREAM stream = StreamOpen((folder.string() + "\\x.cel").c_str(), "w+b");
  Check(stream != 0, "the folder takes no file");
  StreamClose(stream);
  EndFileRun();
  for (const std::string& entry : names) {
    const bool stays = fs::exists(folder / entry, error);
    Check(stays || MayGo(entry), "an entry that is no temporary file was removed");
  }
  return 0;
}
