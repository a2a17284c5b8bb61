// SPDX-License-Identifier: MIT
// Packing the page's data: the set's data with its pixels in one run of
// bytes, a digest of it for the pose's key (64-bit FNV-1a: it tells one
// set's page from another's, it guards nothing), the reader's data, then
// zlib and base64.
#include "page/packing.h"

#include <cstdint>

#include "page/page_data.h"
#include "page/reader_data.h"
#include "platform/bytes.h"
#include "platform/deflate.h"

namespace {

const char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  for (size_t i = 0; i < size; i += 3) {
    const unsigned v =
        data[i] << 16 | (i + 1 < size ? data[i + 1] << 8 : 0) | (i + 2 < size ? data[i + 2] : 0);
    out += Base64Digits[v >> 18 & 63];
    out += Base64Digits[v >> 12 & 63];
    out += i + 1 < size ? Base64Digits[v >> 6 & 63] : '=';
    out += i + 2 < size ? Base64Digits[v & 63] : '=';
  }
  return out;
}

void Fnv1a(const std::string& bytes, uint64_t* hash) {
  for (unsigned char c : bytes) *hash = (*hash ^ c) * 0x100000001B3u;
}

}  // namespace

PackedData PackPageData(const KissSet& set, const std::string& title) {
  PackedData packed;
  std::string blob;
  const std::string setJson = PageData(set, &blob);
  uint64_t hash = 0xCBF29CE484222325u;
  Fnv1a(setJson, &hash);
  Fnv1a(blob, &hash);
  Fnv1a(set.configurationBytes, &hash);
  const char digits[] = "0123456789abcdef";
  for (int shift = 60; shift >= 0; shift -= 4) packed.digest += digits[hash >> shift & 15];
  const std::string json =
      "{\"set\":" + setJson + ",\n\"reader\":" + ReaderData(set, title, packed.digest, &blob) + "}";
  packed.unpacked.resize(4);
  PutLe32(packed.unpacked.data(), static_cast<uint32_t>(json.size()));
  packed.unpacked += json;
  packed.unpacked += blob;
  std::string deflated;
  packed.compressed = DeflateBytes(packed.unpacked, &deflated, &packed.why);
  packed.base64 = Base64(deflated);
  return packed;
}
