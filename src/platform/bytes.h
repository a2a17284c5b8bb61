// SPDX-License-Identifier: MIT
// Little-endian numbers in bytes, as BMP and DIB files, KiSS cels and
// palettes and the Windows structures hold them: the one spelling every
// reader and writer of those bytes uses. A reader checks its bounds first;
// these only take the bytes at the place given.
#pragma once

#include <cstdint>
#include <string>

inline uint16_t ReadLe16(const void* at) {
  const auto* p = static_cast<const unsigned char*>(at);
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t ReadLe32(const void* at) {
  const auto* p = static_cast<const unsigned char*>(at);
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// The low 16 bits of `value`.
inline void PutLe16(void* at, uint32_t value) {
  auto* p = static_cast<unsigned char*>(at);
  p[0] = static_cast<unsigned char>(value & 0xFF);
  p[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

inline void PutLe32(void* at, uint32_t value) {
  auto* p = static_cast<unsigned char*>(at);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

// The low 16 bits of `value`, after what `out` holds.
inline void AppendLe16(std::string& out, uint32_t value) {
  char bytes[2];
  PutLe16(bytes, value);
  out.append(bytes, sizeof bytes);
}

inline void AppendLe32(std::string& out, uint32_t value) {
  char bytes[4];
  PutLe32(bytes, value);
  out.append(bytes, sizeof bytes);
}
