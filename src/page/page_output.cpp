// SPDX-License-Identifier: MIT
// What stands where a page is to go, and why a page was not written.
#include "page/page_output.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/case_fold.h"
#include "platform/kernel.h"
#include "resources/texts.h"

namespace {

bool IdentityAt(const std::string& native, ReadIdentity* identity) {
  struct stat info;
  if (stat(native.c_str(), &info) != 0) return false;
  *identity = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
  return true;
}

}  // namespace

bool IsSetFileAt(const KissSet& set, const std::string& native) {
  ReadIdentity identity;
  return IdentityAt(native, &identity) && IsSetFile(set, identity);
}

bool IsFileAt(const ReadIdentity& identity, const std::string& native) {
  ReadIdentity at;
  return IdentityAt(native, &at) && at == identity;
}

bool SameFileAt(const std::string& a, const std::string& b) {
  if (EqualIgnoringAsciiCase(a, b)) return true;
  ReadIdentity first, second;
  return IdentityAt(a, &first) && IdentityAt(b, &second) && first == second;
}

std::string PageNotWrittenText(int refusal) {
  if (refusal == OUTPUT_OUTSIDE) return Said(TEXT_PAGE_WRITE_OUTSIDE);
  const int error = OutputError();
  // Refused by the rules themselves: what stands there is not a regular file.
  if (error == 0 && refusal != OUTPUT_TAKEN) return Said(TEXT_PAGE_OVER_OTHER);
  return Said(TEXT_PAGE_NOT_WRITTEN, {std::strerror(error != 0 ? error : EIO)});
}
