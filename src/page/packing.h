// SPDX-License-Identifier: MIT
// The page's data packed small: the set's data (page_data.h) with its
// cels' pixels as bytes rather than base64, and the reader's data
// (reader_data.h), compressed in the zlib format and written in base 85
// (packing.cpp's digits), which the page's packed.js unpacks with the
// browser's own DecompressionStream. Unpacked, the bytes are: the JSON's length (32
// bits, little-endian), the JSON {"set": ..., "reader": ...}, then the
// bytes its [offset, length] pairs point into.
#pragma once

#include <string>

#include "kiss/kiss_set.h"

struct PackedData {
  std::string text;      // what the page carries
  std::string unpacked;  // the bytes before compression
  std::string digest;    // of the set's data: 16 hex digits
  bool compressed = true;
  std::string why;  // when not compressed
};

// `title`: the set's name as valid UTF-8.
PackedData PackPageData(const KissSet& set, const std::string& title);
