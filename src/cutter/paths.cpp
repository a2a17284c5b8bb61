// SPDX-License-Identifier: MIT
// The paths pictrim-cut prints and takes.
#include "cutter/paths.h"

#include <filesystem>

#include "platform/encoding.h"
#include "resources/texts.h"

bool AbsolutePath(const std::string& path, std::string* absolute, std::string* why) {
  if (path.empty()) {
    *why = Said(TEXT_CUT_EMPTY_NAME);
    return false;
  }
  std::error_code error;
  std::filesystem::path made = std::filesystem::absolute(path, error);
  if (error) {
    *why = Said(TEXT_CUT_NO_CURRENT_FOLDER, {error.message()});
    return false;
  }
  *absolute = made.lexically_normal().string();
  return true;
}

std::string NativeName(const char* programPath) {
  std::string native;
  if (!ProgramPathToNative(programPath, native)) native = DisplayText(programPath);
  return native;
}
