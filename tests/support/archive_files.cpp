// SPDX-License-Identifier: MIT
// LHA level-0 headers and ZIP's local headers, central directory and end
// record, as their formats lay them out; zeros deflated with zlib once per
// mebibyte (a full flush makes every mebibyte's deflated bytes the same).
#include "support/archive_files.h"

#include <zlib.h>

#include "platform/bytes.h"

namespace archives {

namespace {

uint32_t Crc16(const std::string& bytes) {
  uint32_t crc = 0;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

uint32_t Crc32(const std::string& bytes) {
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

struct ZipEntry {
  std::string name;
  std::string data;  // as stored
  int method;        // 0 stored, 8 deflated
  uint32_t crc;
  uint32_t size;  // declared, uncompressed
  uint32_t mode;
};

std::string ZipOf(const std::vector<ZipEntry>& entries) {
  std::string out, central;
  for (const ZipEntry& e : entries) {
    const uint32_t offset = static_cast<uint32_t>(out.size());
    AppendLe32(out, 0x04034b50);
    for (uint32_t v : {20u, 0u, static_cast<uint32_t>(e.method), 0u, 0x21u}) AppendLe16(out, v);
    AppendLe32(out, e.crc);
    AppendLe32(out, static_cast<uint32_t>(e.data.size()));
    AppendLe32(out, e.size);
    AppendLe16(out, static_cast<uint32_t>(e.name.size()));
    AppendLe16(out, 0);
    out += e.name + e.data;
    AppendLe32(central, 0x02014b50);
    for (uint32_t v : {(3u << 8) | 20u, 20u, 0u, static_cast<uint32_t>(e.method), 0u, 0x21u})
      AppendLe16(central, v);
    AppendLe32(central, e.crc);
    AppendLe32(central, static_cast<uint32_t>(e.data.size()));
    AppendLe32(central, e.size);
    AppendLe16(central, static_cast<uint32_t>(e.name.size()));
    for (int i = 0; i < 4; ++i) AppendLe16(central, 0);  // extra, comment, disk, internal
    AppendLe32(central, e.mode << 16);
    AppendLe32(central, offset);
    central += e.name;
  }
  const uint32_t at = static_cast<uint32_t>(out.size());
  out += central;
  AppendLe32(out, 0x06054b50);
  AppendLe16(out, 0);
  AppendLe16(out, 0);
  AppendLe16(out, static_cast<uint32_t>(entries.size()));
  AppendLe16(out, static_cast<uint32_t>(entries.size()));
  AppendLe32(out, static_cast<uint32_t>(central.size()));
  AppendLe32(out, at);
  AppendLe16(out, 0);
  return out;
}

}  // namespace

std::string Lzh(const std::vector<Member>& members) {
  std::string out;
  for (const Member& m : members) {
    std::string header = "-lh0-";
    AppendLe32(header, static_cast<uint32_t>(m.bytes.size()));
    AppendLe32(header, static_cast<uint32_t>(m.bytes.size()));
    AppendLe32(header, 0x2F210000);  // an MS-DOS time and date
    header.push_back(0x20);          // attribute: archive
    header.push_back(0);             // level 0
    header.push_back(static_cast<char>(m.name.size()));
    header += m.name;
    AppendLe16(header, Crc16(m.bytes));
    unsigned sum = 0;
    for (unsigned char c : header) sum += c;
    out.push_back(static_cast<char>(header.size()));
    out.push_back(static_cast<char>(sum & 0xFF));
    out += header + m.bytes;
  }
  out.push_back('\0');
  return out;
}

std::string Zip(const std::vector<Member>& members) {
  std::vector<ZipEntry> entries;
  for (const Member& m : members)
    entries.push_back(
        {m.name, m.bytes, 0, Crc32(m.bytes), static_cast<uint32_t>(m.bytes.size()), m.mode});
  return ZipOf(entries);
}

std::string ZipOfZeros(const std::string& name, uint64_t mebibytes, uint64_t declared) {
  const std::string zeros(1 << 20, '\0');
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::string once(1 << 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
  z.avail_in = static_cast<uInt>(zeros.size());
  z.next_out = reinterpret_cast<Bytef*>(once.data());
  z.avail_out = static_cast<uInt>(once.size());
  deflate(&z, Z_FULL_FLUSH);
  once.resize(once.size() - z.avail_out);
  deflateEnd(&z);
  std::string data;
  uLong crc = crc32(0, Z_NULL, 0);
  const uLong crcOnce = static_cast<uLong>(Crc32(zeros));
  for (uint64_t i = 0; i < mebibytes; ++i) {
    data += once;
    crc = crc32_combine(crc, crcOnce, static_cast<z_off_t>(zeros.size()));
  }
  data += std::string("\x03\x00", 2);  // the last block, empty
  const uint64_t size = declared != 0 ? declared : mebibytes << 20;
  return ZipOf({{name, data, 8, static_cast<uint32_t>(crc),
                 static_cast<uint32_t>(size > 0xFFFFFFFFu ? 0xFFFFFFFFu : size), 0100644}});
}

}  // namespace archives
