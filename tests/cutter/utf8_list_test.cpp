// SPDX-License-Identifier: MIT
// --list-encoding utf-8, or a list's byte-order mark: a list written in
// UTF-8 cuts into exactly the files its CP932 twin cuts into, Japanese names
// and folders included; a name CP932 cannot hold gets the program's message
// and fails the list; CP932 stays the default.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cutter/cutter_support.h"
#include "platform/encoding.h"
#include "support/locale.h"

namespace {

using cutter_test::CutterTest;
using cutter_test::Lines;
using cutter_test::Painting;

// Three plain frames.
Painting ThreeFrames() {
  Painting p(50, 16, 0, fixtures::DistinctColors(4));
  for (int left : {2, 18, 34}) {
    p.Frame(left, 2, left + 12, 12, 1);
    p.Fill(left + 4, 5, left + 8, 9, static_cast<uint8_t>(2 + left % 2));
  }
  return p;
}

const std::string JapaneseList = "# 人形の部品\n<絵.bmp\n体\n髪.cel\nパーツ\\脚\n%パレット\n";

// Every file under the folder, by its path from there, with its bytes.
std::map<std::string, std::string> Tree(const std::string& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      tree[entry.path().lexically_relative(folder).string()] =
          fixtures::ReadFile(entry.path().string());
  return tree;
}

void MakeSet(const fixtures::TempDir& dir, const std::string& list) {
  fixtures::WriteFile(dir.file("絵.bmp"), ThreeFrames().Bmp());
  std::filesystem::create_directory(dir.file("パーツ"));
  fixtures::WriteFile(dir.file("set.cpn"), list);
}

// With its mark (as many editors save it) a list is UTF-8 whatever
// --list-encoding says.
TEST_F(CutterTest, Utf8ListCutsAsItsCp932Twin) {
  std::string cp932List;
  ASSERT_TRUE(Utf8ToCp932(JapaneseList, cp932List));
  fixtures::TempDir cp932Set;
  MakeSet(cp932Set, cp932List);
  const fixtures::ProgramResult fromCp932 =
      fixtures::RunProgram(PICTRIM_CUT_EXE, {"--cnf", "set.cpn"}, cp932Set.path());
  ASSERT_EQ(fromCp932.status, 0) << fromCp932.err;
  auto cp932Files = Tree(cp932Set.path());
  cp932Files.erase("set.cpn");

  const struct {
    const char* mark;
    std::vector<std::string> options;
  } cases[] = {
      {"", {"--list-encoding", "utf-8"}},
      {"\xEF\xBB\xBF", {"--list-encoding", "utf-8"}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF", {"--list-encoding", "cp932"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mark).empty() ? "no mark" : "the mark");
    SCOPED_TRACE(c.options.empty() ? "no option" : c.options[1]);
    fixtures::TempDir utf8Set;
    MakeSet(utf8Set, c.mark + JapaneseList);
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"--cnf", "set.cpn"});
    const fixtures::ProgramResult fromUtf8 =
        fixtures::RunProgram(PICTRIM_CUT_EXE, arguments, utf8Set.path());
    EXPECT_EQ(fromUtf8.status, 0) << fromUtf8.err;
    EXPECT_EQ(fromUtf8.err, "");
    EXPECT_EQ(Lines(fromUtf8.out),
              (std::vector<std::string>{utf8Set.file("体.Cel"), utf8Set.file("髪.cel"),
                                        utf8Set.file("パーツ/脚.Cel"),
                                        utf8Set.file("パレット.Kcf"), utf8Set.file("set.cnf")}));
    auto utf8Files = Tree(utf8Set.path());
    utf8Files.erase("set.cpn");
    EXPECT_EQ(utf8Files, cp932Files);
  }
}

TEST_F(CutterTest, Utf8NameThatCp932LacksIsToldAndFailsTheList) {
  const std::string list = "<絵.bmp\n帽子🎩\n# 🎩 is fine in a comment\n体\n髪\n";
  const struct {
    const char* lang;
    std::vector<std::string> errLines;
  } cases[] = {
      {"ja_JP.UTF-8",
       {"Pictrim: この名前には使えない文字があります: 帽子🎩",
        "pictrim-cut: " + set.file("set.cpn") +
            ": CP932 で書けない名前は使いませんでした (上のメッセージを見て下さい)"}},
      {"en_US.UTF-8",
       {"Pictrim: The name contains a character that cannot be used: 帽子🎩",
        "pictrim-cut: " + set.file("set.cpn") +
            ": names that CP932 cannot hold were left out (see the messages above)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    fixtures::ScopedLocale locale(c.lang);
    // Asked for, or said by the list's byte-order mark.
    for (const bool marked : {false, true}) {
      SCOPED_TRACE(marked ? "the mark" : "the option");
      MakeSet(set, (marked ? "\xEF\xBB\xBF" : "") + list);
      const fixtures::ProgramResult r =
          marked ? Cut({"set.cpn"}) : Cut({"--list-encoding=UTF-8", "set.cpn"});
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(Lines(r.err), c.errLines);
      // The frames take the names that follow, as for any name left out.
      EXPECT_EQ(Lines(r.out),
                (std::vector<std::string>{set.file("体.Cel"), set.file("髪.Cel"),
                                          set.file("Kiss0000.Cel"), set.file("Kiss.Kcf")}));
    }
  }
}

// The name is told as every name pictrim-cut prints: its control
// characters escaped, so that the list cannot drive the terminal.
TEST_F(CutterTest, Utf8NameIsToldWithItsControlsEscaped) {
  MakeSet(set, "<絵.bmp\n\x1B[2J🎩\n体\n");
  const fixtures::ProgramResult r = Cut({"--list-encoding", "utf-8", "set.cpn"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << r.err;
  EXPECT_EQ(Lines(r.err).front(), "Pictrim: この名前には使えない文字があります: \\033[2J🎩");
}

// Without the option the list is CP932: its UTF-8 bytes name other files.
TEST_F(CutterTest, ListsAreCp932ByDefault) {
  MakeSet(set, "<絵.bmp\n体\n");
  const fixtures::ProgramResult r = Cut({"set.cpn"});
  EXPECT_FALSE(fixtures::Exists(set.file("体.Cel"))) << r.out << r.err;
}

}  // namespace
