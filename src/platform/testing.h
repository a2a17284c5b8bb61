// SPDX-License-Identifier: MIT
// Hooks for tests: what the layer holds alive, and faults to inject.
#pragma once

#include <cstddef>
#include <string>

struct LiveCounts {
  int blocks;          // movable blocks allocated
  int locks;           // outstanding GlobalLock calls
  int deviceContexts;  // memory and window device contexts
  int bitmaps;
  int palettes;
  int pens;  // stock objects are not counted
  int streams;
  int files;     // _lopen handles
  int selected;  // non-stock objects selected into a live device context
  bool operator==(const LiveCounts&) const = default;
};

LiveCounts GetLiveCounts();
// Text like "blocks=0 locks=0 ..." for assertion messages.
std::string DescribeLiveCounts(const LiveCounts& counts);

// Total bytes that movable blocks may hold at once (default 256 MiB).
void SetAllocationLimit(size_t bytes);
size_t GetAllocationLimit();

enum class FaultKind { MemoryDC, Bitmap, Palette };
// The next creation of that kind fails (once).
void FailNextCreate(FaultKind kind);
void ClearInjectedFaults();

// What a test asks of a program path (CP932, "\"): whether it names a file
// (not a folder), and whether that file is read-only (its permission bits
// grant no write, mode & 0222 == 0).
bool FileExists(const char* path);
bool IsReadOnlyFile(const char* path);

// Overrides the executable's path (native UTF-8 path); empty restores /proc/self/exe.
void SetModulePathOverride(const std::string& nativePath);
// The current folder starts as the process's; tests may set it (native path).
void ResetCurrentDirectory(const std::string& nativePath);

// Confined writes resolve their folders with a walk of one component at a
// time, as on a kernel without openat2 (off: openat2 where the kernel has it).
void UseComponentWalk(bool on);

// Reads the locale variables again and chooses the interface language from
// them, as start-up does; for tests that set a locale of their own.
void ChooseInterfaceLanguage();
