// SPDX-License-Identifier: MIT
// The common Open dialog: the record's filter pairs, title and file buffer
// handed to the backend, and the chosen path written back as the program
// holds paths (CP932, "\"). A path the program cannot hold is refused, with
// the reason kept for CommDlgExtendedError, as Windows 3.1 keeps it.
#include <cstring>

#include "platform/core/text/text_internal.h"
#include "platform/core/windows/window_core.h"
#include "platform/encoding.h"
#include "platform/kernel.h"

namespace {

// Pairs of NUL-ended texts, ended by an empty one; a pattern missing at the
// end makes no pair.
std::vector<std::pair<std::string, std::string>> FilterPairs(const char* filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  while (filter != nullptr && filter[0] != '\0') {
    std::string description = filter;
    filter += description.size() + 1;
    if (filter[0] == '\0') break;
    std::string patterns = filter;
    filter += patterns.size() + 1;
    pairs.emplace_back(description, patterns);
  }
  return pairs;
}

OpenDialogRequest MakeRequest(const OPENFILENAME* record) {
  OpenDialogRequest request;
  request.owner = IsWindow(record->hwndOwner) ? record->hwndOwner : 0;
  request.title = record->lpstrTitle ? record->lpstrTitle : "";
  request.filters = FilterPairs(record->lpstrFilter);
  request.filterIndex = static_cast<int>(record->nFilterIndex);
  request.initialDir = record->lpstrInitialDir ? record->lpstrInitialDir : "";
  request.initialName.assign(record->lpstrFile, strnlen(record->lpstrFile, record->nMaxFile));
  request.flags = record->Flags;
  return request;
}

// Offsets of the file name and of its extension (the NUL when it has none).
void SetOffsets(OPENFILENAME* record, const std::string& path) {
  const char* slash = FindLastChar(path.c_str(), '\\');
  size_t name = slash ? static_cast<size_t>(slash - path.c_str()) + 1 : 0;
  const char* dot = FindLastChar(path.c_str() + name, '.');
  size_t extension = dot ? static_cast<size_t>(dot - path.c_str()) + 1 : path.size();
  record->nFileOffset = static_cast<WORD>(name);
  record->nFileExtension = static_cast<WORD>(extension);
  if (record->lpstrFileTitle != nullptr && record->nMaxFileTitle > 0) {
    CopyText(record->lpstrFileTitle, static_cast<int>(record->nMaxFileTitle), path.c_str() + name);
  }
}

// Like the Windows dialog, a chosen file makes its folder current.
void EnterFolderOf(const std::string& path, size_t nameOffset) {
  if (nameOffset == 0) return;
  std::string folder = path.substr(0, nameOffset > 1 ? nameOffset - 1 : 1);
  ChangeDirectory(folder.c_str());
}

// Why the last dialog gave 0, and the path it refused (as shown).
DWORD LastError = 0;
std::string RefusedPath;

BOOL Refuse(DWORD error, const std::string& shownPath) {
  LastError = error;
  RefusedPath = shownPath;
  return FALSE;
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* record) {
  LastError = 0;
  RefusedPath.clear();
  if (record == nullptr || record->lpstrFile == nullptr || record->nMaxFile == 0) return FALSE;
  OpenDialogRequest request = MakeRequest(record);
  std::string nativePath;
  bool chosen;
  {
    wincore::ModalOwner disabled(request.owner);
    chosen = backend::RunOpenDialog(request, &nativePath);
  }
  if (!chosen) return FALSE;
  std::string path;
  if (!SystemPathToProgram(nativePath, path))
    return Refuse(FNERR_INVALIDFILENAME, ShownProgramPath(nativePath));
  // A path that does not fit the buffer, or that the system could not open
  // (PATH_MAX), is refused, not cut short.
  if (path.size() + 1 > record->nMaxFile || path.size() > 0xFFFF || !FitsFullPath(path.c_str()))
    return Refuse(FNERR_BUFFERTOOSMALL, path);
  std::memcpy(record->lpstrFile, path.c_str(), path.size() + 1);
  SetOffsets(record, path);
  if (!(record->Flags & OFN_NOCHANGEDIR)) EnterFolderOf(path, record->nFileOffset);
  return TRUE;
}

DWORD CommDlgExtendedError() {
  return LastError;
}

int GetRefusedFileName(char* buffer, int size) {
  if (buffer == nullptr) return static_cast<int>(RefusedPath.size());
  return CopyText(buffer, size, RefusedPath.c_str());
}
