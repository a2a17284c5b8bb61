// SPDX-License-Identifier: MIT
// The set archive reader on arbitrary bytes, taken as an LHA or ZIP
// archive with a cap of 1 MiB: a refusal always names its reason; a
// read set holds at most the cap, every member's name is relative, "/"
// between parts, with no empty, "." or ".." part; and the configuration
// chosen, when there is one, reads as a set whose page stays within a size
// that grows with the members.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kiss/archive.h"
#include "page/page.h"

namespace {

constexpr uint64_t FuzzCap = 1 << 20;

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "archive_fuzz: %s\n", what);
    std::abort();
  }
}

void CheckName(const std::string& name) {
  Check(!name.empty() && name[0] != '/' && name.find('\\') == std::string::npos &&
            !(name.size() > 1 && name[1] == ':'),
        "a member's name is not relative with / between its parts");
  size_t start = 0;
  while (true) {
    const size_t slash = name.find('/', start);
    const std::string part = name.substr(start, slash - start);
    Check(!part.empty() && part != "." && part != "..", "an empty, . or .. part");
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  KissSource source;
  KissProblem problem;
  const KissReason read = ReadArchiveBytes(input, "set.lzh", FuzzCap, &source, &problem);
  if (read != KISS_READ) {
    Check(problem.why == read && IsFatalKissReason(read), "a refusal without its reason");
    Check(source.members.empty(), "members kept after a refusal");
    return 0;
  }
  uint64_t held = 0;
  for (const KissArchiveMember& member : source.members) {
    CheckName(member.name);
    held += member.bytes.size();
  }
  Check(held == source.bytesTaken && held <= FuzzCap, "the members pass the cap");
  std::string relative, detail;
  if (ChooseArchiveConfiguration(&source, "set.lzh", "", &relative, &detail) != KISS_READ) return 0;
  KissSet set;
  std::vector<KissProblem> problems;
  if (!ReadKissSetFrom(&source, relative, &set, &problems)) {
    Check(!problems.empty() && IsFatalKissReason(problems.back().why), "no set, no reason");
    return 0;
  }
  const std::string page = PageHtml(set, relative);
  Check(page.size() <= (1u << 20) + 64 * set.configurationBytes.size() + 4 * held,
        "the page grows past its input");
  return 0;
}
