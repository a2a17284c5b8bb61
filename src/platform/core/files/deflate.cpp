// SPDX-License-Identifier: MIT
// The zlib format for the page's data: compressed by zlib, loaded at the
// first call (as libpng is: mapping and relocating it costs a run of
// pictrim-cut that writes no page about a tenth of a millisecond), or, when
// it cannot be loaded, the bytes in stored blocks with their Adler-32.
#include "platform/deflate.h"

#include <dlfcn.h>
#include <zlib.h>

#include <algorithm>

#include "platform/bytes.h"

namespace {

constexpr char LibraryName[] = "libz.so.1";

struct Zlib {
  decltype(&::compressBound) bound = nullptr;
  decltype(&::compress2) compress = nullptr;
  std::string error;  // why it could not be loaded
};

const Zlib& LoadZlib() {
  static const Zlib library = [] {
    Zlib table;
    void* handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* error = dlerror();
      table.error = error != nullptr ? error : LibraryName;
      return table;
    }
    table.bound = reinterpret_cast<decltype(table.bound)>(dlsym(handle, "compressBound"));
    table.compress = reinterpret_cast<decltype(table.compress)>(dlsym(handle, "compress2"));
    if (table.bound == nullptr || table.compress == nullptr) {
      table.bound = nullptr;
      table.compress = nullptr;
      table.error = std::string(LibraryName) + ": a function is missing";
    }
    return table;
  }();
  return library;
}

// The zlib format with every block stored: a header, blocks of at most
// 65,535 bytes, the Adler-32 of the bytes.
void Stored(const std::string& bytes, std::string* out) {
  out->assign("\x78\x01", 2);
  size_t at = 0;
  do {
    const size_t n = std::min<size_t>(bytes.size() - at, 65535);
    out->push_back(at + n == bytes.size() ? 1 : 0);
    AppendLe16(*out, static_cast<uint32_t>(n));
    AppendLe16(*out, static_cast<uint32_t>(~n & 0xFFFF));
    out->append(bytes, at, n);
    at += n;
  } while (at < bytes.size());
  uint32_t a = 1, b = 0;
  for (unsigned char c : bytes) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  const uint32_t adler = b << 16 | a;
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(adler >> shift));
}

}  // namespace

bool DeflateBytes(const std::string& bytes, std::string* out, std::string* why) {
  const Zlib& zlib = LoadZlib();
  if (zlib.compress != nullptr && bytes.size() <= 0xFFFFFFFFu) {
    uLongf size = zlib.bound(static_cast<uLong>(bytes.size()));
    out->resize(size);
    const int result = zlib.compress(reinterpret_cast<Bytef*>(out->data()), &size,
                                     reinterpret_cast<const Bytef*>(bytes.data()),
                                     static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    if (result == Z_OK) {
      out->resize(size);
      return true;
    }
    *why = std::string("zlib: ") + (result == Z_MEM_ERROR ? "out of memory" : "failed");
  } else {
    *why = zlib.error.empty() ? "zlib: too many bytes" : zlib.error;
  }
  Stored(bytes, out);
  return false;
}
