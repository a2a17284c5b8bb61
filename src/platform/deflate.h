// SPDX-License-Identifier: MIT
// Bytes compressed in the zlib format (RFC 1950), which a browser's own
// DecompressionStream("deflate") unpacks: the page carries its set's data
// so. zlib is loaded (dlopen) at the first call, so that a program that
// writes no page never maps it.
#pragma once

#include <string>

// `bytes` compressed at zlib's best into `out`. When zlib cannot be loaded
// or fails, `out` holds the same bytes in stored blocks (the format still,
// only not smaller) and `why` says why; true when they were compressed.
bool DeflateBytes(const std::string& bytes, std::string* out, std::string* why);
