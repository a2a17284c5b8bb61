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
using fixtures::PrintTo;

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
  } languages[] = {{"ja_JP.UTF-8", c.japanese}, {"en_US.UTF-8", c.english}};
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

// One frame in a picture a row taller than a run takes.
void TallSet(const fixtures::TempDir& set) {
  Painting p(30, 601, 0, fixtures::DistinctColors(3));
  p.Frame(2, 2, 12, 11, 1);
  fixtures::WriteFile(set.file("set.bmp"), p.Bmp());
  fixtures::WriteFile(set.file("set.cpn"), "a\n");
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
                    "edits (delete it, or put back that line, to have it written again)"},
        // What, where and why, on the lines after the boxes.
        MessageCase{"MissingList",
                    PlainSet,
                    {"gone.cpn"},
                    nullptr,
                    1,
                    "SET/gone.cpn",
                    "セルの名前が書かれたファイルが読めません (No such file or directory)",
                    "the cel name list cannot be read (No such file or directory)"},
        MessageCase{"ListIsAFolder",
                    [](const fixtures::TempDir& set) {
                      PlainSet(set);
                      std::filesystem::create_directory(set.file("folder.cpn"));
                    },
                    {"folder.cpn"},
                    nullptr,
                    1,
                    "SET/folder.cpn",
                    "セルの名前が書かれたファイルが読めません (Is a directory)",
                    "the cel name list cannot be read (Is a directory)"},
        // A picture given as the list, and a FIFO of the list's name (told, not
        // waited for).
        MessageCase{"PictureAsList",
                    PlainSet,
                    {"set.bmp"},
                    nullptr,
                    1,
                    "SET/set.bmp",
                    "セルの名前が書かれたファイルがテキストファイルではありません",
                    "the cel name list is not a text file"},
        MessageCase{"FifoAsList",
                    PlainSet,
                    {"fifo.cpn"},
                    "mkfifo fifo.cpn",
                    1,
                    "SET/fifo.cpn",
                    "セルの名前が書かれたファイルがテキストファイルではありません",
                    "the cel name list is not a text file"},
        // Root reads any file: the cut runs as nobody then (CI runs as root).
        MessageCase{"UnreadableList",
                    PlainSet,
                    {"set.cpn"},
                    "chmod 755 . && chmod 0 set.cpn && if [ \"$(id -u)\" = 0 ]; then exec setpriv "
                    "--reuid=nobody --regid=nogroup --clear-groups \"$0\" \"$@\"; fi",
                    1,
                    "SET/set.cpn",
                    "セルの名前が書かれたファイルが読めません (Permission denied)",
                    "the cel name list cannot be read (Permission denied)"},
        MessageCase{"TooTall",
                    TallSet,
                    {"set.cpn"},
                    nullptr,
                    1,
                    "SET/set.bmp",
                    "絵は縦 601 行、3 色です (セルにできるのは縦 600 行、256 色まで)",
                    "the picture has 601 rows and 3 colours (cels are cut from at most 600 rows "
                    "and 256 colours)"},
        MessageCase{"TooManyColours",
                    [](const fixtures::TempDir& set) {
                      Painting p(30, 14, 0, fixtures::DistinctColors(257));
                      p.Frame(2, 2, 12, 11, 1);
                      fixtures::WriteFile(set.file("set.bmp"), p.Bmp());
                      fixtures::WriteFile(set.file("set.cpn"), "a\n");
                    },
                    {"set.cpn"},
                    nullptr,
                    1,
                    "SET/set.bmp",
                    "絵は縦 14 行、257 色です (セルにできるのは縦 600 行、256 色まで)",
                    "the picture has 14 rows and 257 colours (cels are cut from at most 600 rows "
                    "and 256 colours)"},
        MessageCase{"NoCelMade",
                    TallSet,
                    {"set.cpn"},
                    nullptr,
                    1,
                    "SET/set.cpn",
                    "セルは 1 個も作れませんでした (上のメッセージを見て下さい)",
                    "no cel was made (see the messages above)"},
        MessageCase{"NotAllMade",
                    [](const fixtures::TempDir& set) {
                      PlainSet(set);
                      std::filesystem::create_directory(set.file("Kiss.Kcf"));
                    },
                    {"set.cpn"},
                    nullptr,
                    1,
                    "SET/set.cpn",
                    "作れなかったセルがあります (上のメッセージを見て下さい)",
                    "the cels were not all made (see the messages above)"},
        MessageCase{"SpotTooSmall",
                    [](const fixtures::TempDir& set) {
                      Painting p(30, 20, 0, fixtures::DistinctColors(3));
                      p.Frame(2, 2, 12, 11, 1);
                      p.Frame(20, 13, 22, 16, 1);  // 3 by 4
                      fixtures::WriteFile(set.file("set.bmp"), p.Bmp());
                      fixtures::WriteFile(set.file("set.cpn"), "a\n");
                    },
                    {"set.cpn"},
                    nullptr,
                    0,
                    "SET/set.bmp",
                    "20,13 (左上の角の列,行) のものは 3 × 4 ピクセルで、枠には小さ過ぎます "
                    "(枠は 6 × 6 ピクセル以上)",
                    "the spot at 20,13 (its top-left corner, column,row) is 3 by 4 pixels, too "
                    "small for a frame (at least 6 by 6)"},
        MessageCase{"CelIsAFolder",
                    [](const fixtures::TempDir& set) {
                      PlainSet(set);
                      std::filesystem::create_directory(set.file("a.Cel"));
                    },
                    {"set.cpn"},
                    nullptr,
                    1,
                    "SET/a.Cel",
                    "書き込めませんでした (Is a directory)",
                    "not written (Is a directory)"},
        MessageCase{"CelReadOnly",
                    [](const fixtures::TempDir& set) {
                      PlainSet(set);
                      fixtures::WriteFile(set.file("a.Cel"), "kept");
                      std::filesystem::permissions(set.file("a.Cel"),
                                                   std::filesystem::perms::owner_read);
                    },
                    {"set.cpn"},
                    nullptr,
                    1,
                    "SET/a.Cel",
                    "書き込めませんでした (Permission denied)",
                    "not written (Permission denied)"},
        MessageCase{"PaletteFileIsAFolder",
                    [](const fixtures::TempDir& set) {
                      PlainSet(set);
                      std::filesystem::create_directory(set.file("Kiss.Kcf"));
                    },
                    {"--dry-run", "set.cpn"},
                    nullptr,
                    1,
                    "SET/Kiss.Kcf",
                    "書き込めませんでした (Is a directory)",
                    "not written (Is a directory)"}),
    fixtures::CaseName<MessageCase>);

}  // namespace
