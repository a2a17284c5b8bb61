// SPDX-License-Identifier: MIT
// The little-endian helpers: each width read back as it was put, at any
// place, and the bytes in the order the files hold them.
#include "platform/bytes.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST(Bytes, LittleEndianInBothDirections) {
  unsigned char bytes[7] = {0xEE, 0, 0, 0, 0, 0, 0xEE};
  PutLe32(bytes + 1, 0x89ABCDEFu);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 7), "\xEE\xEF\xCD\xAB\x89\0\xEE"s);
  EXPECT_EQ(ReadLe32(bytes + 1), 0x89ABCDEFu);
  EXPECT_EQ(ReadLe16(bytes + 2), 0xABCDu);  // an odd place, and bytes above 0x7F
  PutLe16(bytes + 5, 0x12345u);             // the low 16 bits only
  EXPECT_EQ(bytes[5], 0x45);
  EXPECT_EQ(bytes[6], 0x23);

  std::string out = "BM";
  AppendLe16(out, 0xFF01u);
  AppendLe32(out, 40);
  EXPECT_EQ(out, "BM\x01\xFF\x28\0\0\0"s);
  EXPECT_EQ(ReadLe16(out.data() + 2), 0xFF01u);
  EXPECT_EQ(ReadLe32(out.data() + 4), 40u);
}
