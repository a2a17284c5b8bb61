// SPDX-License-Identifier: MIT
// The picture file loader: the bytes after a bitmap file's 14-byte file
// header, read into one movable block in chunks of at most 32,767 bytes.
//
// Only the declared file size is looked at; the bitmap header is left to
// the display.
#include "picture/loader.h"

#include "platform/bytes.h"
#include "platform/kernel.h"

namespace {

constexpr int FileHeaderSize = 14;
constexpr DWORD SmallestFile = 58;  // file header + bitmap header + one colour
constexpr DWORD LargestChunk = 32767;

}  // namespace

SHORT LoadPictureFile(HGLOBAL* block, const char* fileName) {
  HFILE file = _lopen(fileName, OF_READ);
  if (file == HFILE_ERROR) return 1;
  BYTE fileHeader[FileHeaderSize];
  if (_lread(file, fileHeader, FileHeaderSize) < FileHeaderSize) {
    _lclose(file);
    return 2;
  }
  DWORD declaredSize = ReadLe32(fileHeader + 2);  // bfSize
  if (declaredSize < SmallestFile) {
    _lclose(file);
    return 3;
  }
  DWORD blockSize = declaredSize - FileHeaderSize;
  GlobalCompact(blockSize);
  *block = GlobalAlloc(GMEM_MOVEABLE, blockSize);
  if (*block == 0) {
    _lclose(file);
    return 4;
  }
  BYTE* position = static_cast<BYTE*>(GlobalLock(*block));
  DWORD remaining = blockSize;
  while (remaining > 0) {
    DWORD chunk = remaining <= LargestChunk ? remaining : LargestChunk;
    if (!position || _lread(file, position, chunk) < static_cast<int>(chunk)) {
      _lclose(file);
      GlobalUnlock(*block);
      GlobalFree(*block);
      *block = 0;
      return 5;
    }
    position += chunk;
    remaining -= chunk;
  }
  _lclose(file);
  GlobalUnlock(*block);
  return 0;
}
