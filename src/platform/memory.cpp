// Movable memory blocks: handles into a table of malloc'ed blocks, a lock
// count per block, and a limit on the bytes alive at once so that tests can
// make memory run out. Blocks never actually move.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/accounting.h"
#include "platform/kernel.h"
#include "platform/memory_internal.h"

namespace {

struct Block {
  BYTE* bytes = nullptr;  // nullptr marks a free slot
  DWORD size = 0;
  int locks = 0;
};

struct BlockTable {
  std::vector<Block> blocks;  // handle - 1
  size_t liveBytes = 0;
  size_t lastHandle = 0;  // new handles go round the table, so a stale one is not reused at once
};

BlockTable& Table() {
  static BlockTable table;
  return table;
}

Block* FindBlock(HGLOBAL handle) {
  BlockTable& t = Table();
  if (handle == 0 || handle > t.blocks.size()) return nullptr;
  Block* block = &t.blocks[handle - 1];
  return block->bytes ? block : nullptr;
}

// A free slot's handle, growing the table when it is full; 0 when no handle is left.
HGLOBAL FreeHandle() {
  BlockTable& t = Table();
  for (size_t step = 1; step <= t.blocks.size(); ++step) {
    size_t index = (t.lastHandle + step - 1) % t.blocks.size();
    if (t.blocks[index].bytes == nullptr) return static_cast<HGLOBAL>(index + 1);
  }
  if (t.blocks.size() >= 0xFFFF) return 0;
  t.blocks.emplace_back();
  return static_cast<HGLOBAL>(t.blocks.size());
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, DWORD bytes) {
  BlockTable& t = Table();
  size_t limit = GetAllocationLimit();
  if (t.liveBytes > limit || bytes > limit - t.liveBytes) return 0;
  HGLOBAL handle = FreeHandle();
  if (handle == 0) return 0;
  BYTE* data = static_cast<BYTE*>(std::malloc(bytes > 0 ? bytes : 1));
  if (data == nullptr) return 0;
  Block& block = t.blocks[handle - 1];
  block.bytes = data;
  block.size = bytes;
  block.locks = 0;
  t.liveBytes += bytes;
  t.lastHandle = handle;
  Live().blocks++;
  return handle;
}

void* GlobalLock(HGLOBAL handle) {
  Block* block = FindBlock(handle);
  if (block == nullptr) return nullptr;
  block->locks++;
  Live().locks++;
  return block->bytes;
}

BOOL GlobalUnlock(HGLOBAL handle) {
  Block* block = FindBlock(handle);
  if (block == nullptr || block->locks == 0) return FALSE;
  block->locks--;
  Live().locks--;
  return block->locks > 0 ? TRUE : FALSE;
}

// A locked block is not freed (the handle comes back): pointers into it may
// still be in use.
HGLOBAL GlobalFree(HGLOBAL handle) {
  Block* block = FindBlock(handle);
  if (block == nullptr || block->locks > 0) return handle;
  std::free(block->bytes);
  Table().liveBytes -= block->size;
  *block = Block{};
  Live().blocks--;
  return 0;
}

DWORD GlobalSize(HGLOBAL handle) {
  Block* block = FindBlock(handle);
  return block ? block->size : 0;
}

DWORD GlobalCompact(DWORD) {
  size_t limit = GetAllocationLimit();
  size_t live = Table().liveBytes;
  size_t room = live < limit ? limit - live : 0;
  return room > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(room);
}

void hmemcpy(void* dst, const void* src, long bytes) {
  if (bytes > 0 && dst != nullptr && src != nullptr) std::memmove(dst, src, bytes);
}

bool FindLockedBlock(const void* p, const BYTE** start, const BYTE** end) {
  uintptr_t address = reinterpret_cast<uintptr_t>(p);
  for (const Block& block : Table().blocks) {
    if (block.bytes == nullptr || block.locks == 0) continue;
    uintptr_t first = reinterpret_cast<uintptr_t>(block.bytes);
    if (address >= first && address - first < block.size) {
      if (start) *start = block.bytes;
      if (end) *end = block.bytes + block.size;
      return true;
    }
  }
  return false;
}
