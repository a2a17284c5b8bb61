// SPDX-License-Identifier: MIT
// The page's data packed: zlib that unpacks to the JSON's length, the JSON
// and the bytes its pairs point into (each cel's pixels, the configuration
// as read); the reader's data beside the set's; a key of the set's own.
#include "page/packing.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

#include "kiss/kiss_files.h"
#include "page/reader_data.h"
#include "platform/bytes.h"
#include "support/fixtures.h"

namespace {

using fixtures::Bytes;

// Base 85 with packing.cpp's digits, the short last group padded with the
// highest digit.
std::string Unbase85(const std::string& text) {
  const std::string digits =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%()*+,-./:;=?[]^_{|}";
  std::string out;
  for (size_t i = 0; i < text.size(); i += 5) {
    const size_t n = std::min<size_t>(5, text.size() - i);
    uint64_t v = 0;
    for (size_t k = 0; k < 5; ++k) v = v * 85 + (k < n ? digits.find(text[i + k]) : 84);
    for (size_t k = 0; k + 1 < n; ++k) out.push_back(static_cast<char>(v >> (24 - 8 * k) & 0xFF));
  }
  return out;
}

std::string Inflated(const std::string& deflated, size_t size) {
  std::string out(size, '\0');
  uLongf length = size;
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                       reinterpret_cast<const Bytef*>(deflated.data()), deflated.size()),
            Z_OK);
  out.resize(length);
  return out;
}

struct PackedSet {
  fixtures::TempDir dir;
  KissSet set;
  PackedData packed;
  explicit PackedSet(const std::string& cnf, const std::string& cel = Bytes({7, 8, 9, 10})) {
    fixtures::WriteFile(dir.file("a.kcf"), kissfiles::GreyPalette(16));
    fixtures::WriteFile(dir.file("c.cel"), kissfiles::CelHeader(8, 2, 2) + cel);
    fixtures::WriteFile(dir.file("set.cnf"), cnf);
    std::vector<KissProblem> problems;
    EXPECT_EQ(ReadKissSet(dir.file("set.cnf"), &set, &problems), 1);
    packed = PackPageData(set, "set.cnf");
  }
};

TEST(PackingTest, UnpacksToTheJsonAndTheBytesItPointsInto) {
  const std::string cnf = "(20,10)\r\n%a.kcf\r\n#0 c.cel ; the cel\r\n$0 3,4 *\r\n";
  PackedSet s(cnf);
  EXPECT_TRUE(s.packed.compressed) << s.packed.why;
  const std::string bytes = Inflated(Unbase85(s.packed.text), s.packed.unpacked.size());
  ASSERT_EQ(bytes, s.packed.unpacked);
  ASSERT_GT(bytes.size(), 4u);
  const uint32_t length = ReadLe32(bytes.data());
  const std::string json = bytes.substr(4, length), rest = bytes.substr(4 + length);
  EXPECT_EQ(json.rfind("{\"set\":{", 0), 0u);
  // The pixels first, then the configuration as read, each where its pair says.
  EXPECT_NE(json.find("\"pixels\":[0,4]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"configuration\":[4," + std::to_string(cnf.size()) + "]"),
            std::string::npos);
  EXPECT_EQ(rest, Bytes({7, 8, 9, 10}) + cnf);
  EXPECT_NE(json.find("\"key\":\"pictrim-pose:set.cnf:" + s.packed.digest + "\""),
            std::string::npos);
  EXPECT_NE(json.find("\"names\":[\"c.cel\"]"), std::string::npos);
  EXPECT_NE(json.find("\"lineEnd\":\"\\u000d\\u000a\""), std::string::npos) << json;
  // 3,4 and * as their distances from the point before, then the tail.
  const size_t point = cnf.find("3,4"), star = cnf.find('*');
  const std::string places = "\"places\":[{\"points\":[" + std::to_string(point) + ",3," +
                             std::to_string(star - point - 3) + ",1],\"tail\":0}]";
  EXPECT_NE(json.find(places), std::string::npos) << json;
}

TEST(PackingTest, TheKeyIsTheSetsOwn) {
  PackedSet a("%a.kcf\n#0 c.cel\n"), same("%a.kcf\n#0 c.cel\n"),
      otherCel("%a.kcf\n#0 c.cel\n", Bytes({7, 8, 9, 11})),
      otherLines("%a.kcf\n#0 c.cel\n$0 1,1\n");
  EXPECT_EQ(a.packed.digest.size(), 16u);
  EXPECT_EQ(a.packed.digest, same.packed.digest);
  EXPECT_NE(a.packed.digest, otherCel.packed.digest);
  EXPECT_NE(a.packed.digest, otherLines.packed.digest);
}

TEST(PackingTest, BothLanguagesWordsAreCarried) {
  const std::string words = PageWords();
  EXPECT_EQ(words.rfind("{\"ja\":{\"sets\":\"", 0), 0u) << words;
  for (const char* word : {"\"save\":\"Save\"", "\"set\":\"Set %s\"", "\"save\":\"保存\"",
                           "\"put\":\"%s put at %s, %s\""})
    EXPECT_NE(words.find(word), std::string::npos) << word;
  EXPECT_EQ(words.find_first_of("<>&@"), std::string::npos);
}

}  // namespace
