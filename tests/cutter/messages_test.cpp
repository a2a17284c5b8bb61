// SPDX-License-Identifier: MIT
// pictrim-cut's own messages in the interface's language: each case makes a
// set that draws one message, and runs pictrim-cut on it in the C locale
// (Japanese) and in en_US (English); the whole line is checked in both.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cutter/cutter_support.h"
#include "support/locale.h"
#include "support/text_lines.h"

namespace {

using cutter_test::CutterTest;
using cutter_test::Lines;
using cutter_test::Painting;

// Two plain frames, set.bmp, and the list set.cpn.
void TwoFrameSet(const fixtures::TempDir& set, const std::string& list) {
  Painting p(30, 14, 0, fixtures::DistinctColors(3));
  for (int left : {2, 16}) {
    p.Frame(left, 2, left + 10, 11, 1);
    p.At(left + 4, 6) = 2;
  }
  fixtures::WriteFile(set.file("set.bmp"), p.Bmp());
  fixtures::WriteFile(set.file("set.cpn"), list);
}

struct MessageCase {
  const char* name;
  void (*make)(const fixtures::TempDir& set);
  std::vector<std::string> args;
  const char* prelude;  // shell commands run first in the set's folder, or nullptr
  int status;
  // What the line is about: "SET/" stands for the set's folder; nullptr for a
  // usage error, whose line has no subject.
  const char* subject;
  const char* japanese;
  const char* english;
};
// Cases show by their names in test listings.
void PrintTo(const MessageCase& c, std::ostream* os) {
  *os << c.name;
}

class MessageTest : public CutterTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageTest, SpeaksTheInterfaceLanguage) {
  const MessageCase& c = GetParam();
  c.make(set);
  std::string head = "pictrim-cut: ";
  if (c.subject != nullptr) {
    std::string subject = c.subject;
    if (subject.rfind("SET/", 0) == 0) subject = set.file(subject.substr(4));
    head += subject + ": ";
  }
  const struct {
    const char* lang;
    const char* why;
  } languages[] = {{"C.UTF-8", c.japanese}, {"en_US.UTF-8", c.english}};
  for (const auto& language : languages) {
    SCOPED_TRACE(language.lang);
    fixtures::ScopedLocale locale(language.lang);
    fixtures::ProgramResult r;
    if (c.prelude != nullptr) {
      std::vector<std::string> shell = {"-c", std::string(c.prelude) + "; exec \"$0\" \"$@\"",
                                        PICTRIM_CUT_EXE};
      shell.insert(shell.end(), c.args.begin(), c.args.end());
      r = fixtures::RunProgram("/bin/sh", shell, set.path());
    } else {
      r = Cut(c.args);
    }
    EXPECT_EQ(r.status, c.status) << r.err;
    const std::vector<std::string> lines = Lines(r.err);
    EXPECT_NE(std::find(lines.begin(), lines.end(), head + language.why), lines.end()) << r.err;
  }
}

void PlainSet(const fixtures::TempDir& set) {
  TwoFrameSet(set, "a\nb\n");
}

// Four names for the two frames.
void LeftOverSet(const fixtures::TempDir& set) {
  TwoFrameSet(set, "a\nb\nc\nd\n");
}

// The plain set's picture with 0 bits per pixel, which the loader takes and
// nothing draws.
void DrawsNothingSet(const fixtures::TempDir& set) {
  TwoFrameSet(set, "a\nb\n");
  std::string bmp = fixtures::ReadFile(set.file("set.bmp"));
  bmp[28] = 0;
  fixtures::WriteFile(set.file("set.bmp"), bmp);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageTest,
    ::testing::Values(
        MessageCase{"ListEncoding",
                    PlainSet,
                    {"--list-encoding", "latin1", "set.cpn"},
                    nullptr,
                    2,
                    nullptr,
                    "--list-encoding latin1: ENC は cp932 か utf-8 です",
                    "--list-encoding latin1: ENC must be cp932 or utf-8"},
        MessageCase{"EmptyName",
                    PlainSet,
                    {""},
                    nullptr,
                    1,
                    "\"\"",
                    "名前が空なのでファイルが分かりません",
                    "an empty name does not name a file"},
        MessageCase{"NoCurrentFolder",
                    PlainSet,
                    {"set.cpn"},
                    "mkdir gone && cd gone && rmdir \"$PWD\"",
                    1,
                    "set.cpn",
                    "カレントフォルダが見つからないので相対パスは使えません (No such file or "
                    "directory)",
                    "a relative name needs the current folder, which cannot be found (No such "
                    "file or directory)"},
        MessageCase{"FilesNotWritten",
                    [](const fixtures::TempDir& set) {
                      PlainSet(set);
                      for (const char* cel : {"a.Cel", "b.Cel"})
                        std::filesystem::create_directory(set.file(cel));
                    },
                    {"set.cpn"},
                    nullptr,
                    1,
                    "SET/set.cpn",
                    "書き込めなかったファイルが 2 個あります (上のメッセージを見て下さい)",
                    "2 files of the list were not written (see the messages above)"},
        MessageCase{"CelNameConfigurationCannotHold",
                    [](const fixtures::TempDir& set) { TwoFrameSet(set, "my body\nb\n"); },
                    {"--cnf", "set.cpn"},
                    nullptr,
                    1,
                    "SET/my body.Cel",
                    "CNF ファイルに書けない名前なので省きました (空白と「;」は使えず、"
                    "行の長さにも限りがあります)",
                    "left out of the configuration: a KiSS configuration cannot hold this name "
                    "(it allows no blanks or \";\", and its lines have a length limit)"},
        MessageCase{"ListNamedCnf",
                    [](const fixtures::TempDir& set) {
                      TwoFrameSet(set, "<set.bmp\na\nb\n");
                      std::filesystem::rename(set.file("set.cpn"), set.file("own.cnf"));
                    },
                    {"--cnf", "own.cnf"},
                    nullptr,
                    1,
                    "SET/own.cnf",
                    "CNF ファイルは作りませんでした: 拡張子が .cnf のリストは自分の CNF "
                    "ファイルで上書きされてしまいます",
                    "no configuration written: a list whose name ends in .cnf "
                    "would be overwritten by it"},
        MessageCase{"NoPaletteFile",
                    [](const fixtures::TempDir& set) {
                      PlainSet(set);
                      std::filesystem::create_directory(set.file("Kiss.Kcf"));
                    },
                    {"--cnf", "set.cpn"},
                    nullptr,
                    1,
                    "SET/set.cnf",
                    "書き込みませんでした: パレットファイルが書き込まれていません",
                    "not written: the run wrote no palette file"},
        MessageCase{"CelOfTheSameName",
                    [](const fixtures::TempDir& set) { TwoFrameSet(set, "set.cnf\nb\n"); },
                    {"--cnf", "set.cpn"},
                    nullptr,
                    1,
                    "SET/set.cnf",
                    "書き込みませんでした: 同じ名前のセルかパレットファイルを書き込みました",
                    "not written: the run wrote a cel or palette file of that name"},
        MessageCase{"PaletteNameConfigurationCannotHold",
                    [](const fixtures::TempDir& set) { TwoFrameSet(set, "a\nb\n%my pal\n"); },
                    {"--cnf", "set.cpn"},
                    nullptr,
                    1,
                    "SET/set.cnf",
                    "書き込みませんでした: パレットファイルの名前が CNF ファイルに書けません",
                    "not written: a KiSS configuration cannot hold the palette file's name"},
        MessageCase{"FolderOfTheSameName",
                    [](const fixtures::TempDir& set) {
                      PlainSet(set);
                      std::filesystem::create_directory(set.file("set.cnf"));
                    },
                    {"--cnf", "set.cpn"},
                    nullptr,
                    1,
                    "SET/set.cnf",
                    "書き込みませんでした: 同じ名前のフォルダがあります",
                    "not written: a folder has the configuration's name"},
        MessageCase{"UnreadableConfiguration",
                    [](const fixtures::TempDir& set) {
                      PlainSet(set);
                      std::filesystem::create_symlink("set.cnf", set.file("set.cnf"));
                    },
                    {"--cnf", "set.cpn"},
                    nullptr,
                    1,
                    "SET/set.cnf",
                    "置き換えませんでした: 読めないので pictrim-cut が書いたものか分かりません",
                    "not replaced: it cannot be read to see whether pictrim-cut wrote it"},
        MessageCase{"NamesLeftOver",
                    LeftOverSet,
                    {"set.cpn"},
                    nullptr,
                    0,
                    "SET/set.cpn",
                    "絵の枠が足りないので、名前が 2 個残りました: c.Cel, d.Cel",
                    "2 names left over, the picture has no frames for them: c.Cel, d.Cel"},
        MessageCase{
            "PictureDrawsNothing",
            DrawsNothingSet,
            {"set.cpn"},
            nullptr,
            1,
            "SET/set.bmp",
            "セルにできる絵ではありません: この形式の絵は何も描けないので、切り出す枠がありません",
            "not a picture that can be cut: a picture of its layout draws nothing, so there "
            "are no frames to cut"},
        MessageCase{"EditedConfiguration",
                    [](const fixtures::TempDir& set) {
                      PlainSet(set);
                      fixtures::WriteFile(set.file("set.cnf"), "(30,14)\r\n");
                    },
                    {"--cnf", "set.cpn"},
                    nullptr,
                    1,
                    "SET/set.cnf",
                    "置き換えませんでした: 1 行目が pictrim-cut の書いたものではないので、"
                    "手を加えてあるかもしれません (書き直させるには、このファイルを消すか、"
                    "その行を元に戻して下さい)",
                    "not replaced: its first line is not pictrim-cut's own, so it may hold your "
                    "edits (delete it, or put back that line, to have it written again)"}),
    fixtures::CaseName<MessageCase>);

}  // namespace
