// SPDX-License-Identifier: MIT
// Movable memory blocks: handles into a table of malloc'ed blocks, a lock
// count per block, and a limit on the bytes alive at once so that tests can
// make memory run out. Blocks never actually move.
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/core/task/accounting.h"
#include "platform/core/task/memory_internal.h"
#include "platform/kernel.h"

namespace {

struct Block {
  BYTE* bytes = nullptr;  // nullptr marks a free slot
  DWORD size = 0;
  int locks = 0;
};

struct BlockTable {
  std::vector<Block> blocks;  // handle - 1
  std::deque<HGLOBAL> freed;  // oldest first
  size_t liveBytes = 0;
};

// A freed handle waits behind this many others before it is given out again,
// so that a stale handle is refused rather than meeting a new block.
constexpr size_t ReuseDelay = 16;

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

// A handle for a new block; 0 when every handle is in use.
HGLOBAL TakeHandle() {
  BlockTable& t = Table();
  if (t.freed.size() > ReuseDelay || (t.blocks.size() >= 0xFFFF && !t.freed.empty())) {
    HGLOBAL handle = t.freed.front();
    t.freed.pop_front();
    return handle;
  }
  if (t.blocks.size() >= 0xFFFF) return 0;
  t.blocks.emplace_back();
  return static_cast<HGLOBAL>(t.blocks.size());
}

}  // namespace

// Freed memory stays with the process for the next block: on a virtual
// machine each page the system hands out costs more than filling it, and a
// picture's block is freed just before the run's grid, nearly as large, is
// had. Big blocks therefore come from the heap, which keeps what is freed.
void KeepFreedMemory() {
  static const bool kept = [] {
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    // The heap grows 8 MiB at a time, untouched until used: a run's blocks
    // come of few system calls.
    mallopt(M_TOP_PAD, 8 << 20);
    return true;
  }();
  (void)kept;
}

HGLOBAL GlobalAlloc(UINT, DWORD bytes) {
  KeepFreedMemory();
  BlockTable& t = Table();
  size_t limit = GetAllocationLimit();
  if (t.liveBytes > limit || bytes > limit - t.liveBytes) return 0;
  BYTE* data = static_cast<BYTE*>(std::malloc(bytes > 0 ? bytes : 1));
  if (data == nullptr) return 0;
  HGLOBAL handle = TakeHandle();
  if (handle == 0) {
    std::free(data);
    return 0;
  }
  Block& block = t.blocks[handle - 1];
  block.bytes = data;
  block.size = bytes;
  block.locks = 0;
  t.liveBytes += bytes;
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
  Table().freed.push_back(handle);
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
