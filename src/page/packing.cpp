// SPDX-License-Identifier: MIT
// Packing the page's data: the set's data with its pixels in one run of
// bytes, a digest of it for the pose's key (64-bit FNV-1a: it tells one
// set's page from another's, it guards nothing), the reader's data, then
// zlib and base 85 (a quarter more bytes, where base64 is a third).
#include "page/packing.h"

#include <algorithm>
#include <cstdint>

#include "page/page_data.h"
#include "page/reader_data.h"
#include "platform/bytes.h"
#include "platform/deflate.h"

namespace {

// 85 digits, none of which means anything inside a <script> element or to
// the page's marks ("<", ">", "&", "@", quotes and "\\" are left out).
const char Base85Digits[] =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%()*+,-./:;=?[]^_{|}";
static_assert(sizeof Base85Digits == 86);

// Each four bytes (big-endian) as five digits, the highest first; a last
// group of 1 to 3 bytes as that many digits and one.
std::string Base85(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() / 4 * 5 + 5);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < bytes.size(); i += 4) {
    const size_t n = std::min<size_t>(4, bytes.size() - i);
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) v = v << 8 | (k < n ? data[i + k] : 0);
    char group[5];
    for (int k = 4; k >= 0; --k) {
      group[k] = Base85Digits[v % 85];
      v /= 85;
    }
    out.append(group, n + 1);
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
  packed.text = Base85(deflated);
  return packed;
}
