// SPDX-License-Identifier: MIT
// A first session through the scripted driver in either language: the new
// profile's settings dialog, a dropped list cut with its question, its stray
// dot and its pause, the Open dialog, the Settings command. The driver
// prints the texts as the user sees them: Japanese byte for byte in a
// Japanese locale, English in any other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/locale.h"
#include "support/text_lines.h"

namespace {

using fixtures::Quote;

// A white picture with one 8 x 8 frame holding a grey pixel, and a black
// dot beside it: one cel and one "too small".
std::string FrameAndDot() {
  std::vector<std::vector<uint8_t>> rows(14, std::vector<uint8_t>(20, 0));
  for (int i = 2; i <= 9; i++) rows[2][i] = rows[9][i] = rows[i][2] = rows[i][9] = 1;
  rows[5][5] = 2;
  rows[5][15] = 1;
  return fixtures::MakeBmp8(rows, {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}});
}

struct SessionCase {
  const char* lang;
  const char* caption;
  const char* ask;
  const char* tooSmall;
  const char* spot;  // the box's second line: where the stray dot is
  const char* pause;
  const char* openTitle;
  int clientWidth;  // the widest menu item's
};

// A box's two lines as an event quotes them (neither holds a quote or a "\").
std::string TwoLines(const std::string& first, const std::string& second) {
  return "\"" + first + "\\n" + second + "\"";
}

TEST(Language, FirstSessionShowsTheTextsOfTheLocale) {
  const SessionCase cases[] = {
      {"ja_JP.UTF-8", "設定", "表示されているファイルをセルにしますか？", "セルが小さ過ぎます",
       "15,5 (左上の角の列,行) のものは 1 × 1 ピクセルで、枠には小さ過ぎます (枠は 6 × 6 "
       "ピクセル以上)",
       "確認したら「OK」ボタンを押して下さい", "ファイルを指定して下さい", 112},
      {"en_US.UTF-8", "Settings", "Make cels of the picture shown?", "The cel is too small",
       "the spot at 15,5 (its top-left corner, column,row) is 1 by 1 pixels, too small for a "
       "frame (at least 6 by 6)",
       "Check the cels, then press OK", "Open a picture", 96},
      {"de_DE.UTF-8", "Settings", "Make cels of the picture shown?", "The cel is too small",
       "the spot at 15,5 (its top-left corner, column,row) is 1 by 1 pixels, too small for a "
       "frame (at least 6 by 6)",
       "Check the cels, then press OK", "Open a picture", 96},
  };
  for (const SessionCase& c : cases) {
    SCOPED_TRACE(c.lang);
    fixtures::ScopedLocale locale(c.lang);
    fixtures::TempDir dir;
    fixtures::WriteFile(dir.file("pic.bmp"), FrameAndDot());
    fixtures::WriteFile(dir.file("set.cpn"), "<pic.bmp\nbody\n");
    const std::string list = dir.file("set.cpn");
    const fixtures::ProgramResult run = fixtures::RunScript(
        dir.path(), "exe " + Quote(dir.file("pictrim.exe")) +
                        "\ndialog click 109\nstart\nbox yes\nbox ok\nbox ok\ndrop " + Quote(list) +
                        "\nopen cancel\nmenu 1\ndialog key escape\nmenu 4\nclose\n");
    const std::string width = std::to_string(c.clientWidth);
    const std::string caption = "dialog " + Quote(c.caption) + " checks=110111 edit=";
    const std::vector<std::string> shown = {
        "title \"Pictrim\"",
        "client 760 532",
        "paint idle",
        caption + "\"\" -> ended 0",
        "client 0 0",
        "client " + width + " 12",
        "client " + width + " 14",
        "title \"pic.bmp\"",
        "paint picture",
        // The batch's boxes name the list on a second line ("\n" in an event).
        "box owner=main buttons=yesno \"Pictrim\" " + TwoLines(c.ask, list) +
            " -> yes",
        "paint picture",
        "title \"pic.bmp  10/ 13\"",
        "title \"pic.bmp\"",
        "box owner=none buttons=ok \"Pictrim\" " +
            TwoLines(c.tooSmall, c.spot) + " -> ok",
        "paint picture",
        "box owner=main buttons=ok \"Pictrim\" " + TwoLines(c.pause, list) +
            " -> ok",
        "paint picture",
        "open " + Quote(c.openTitle) + " -> cancel",
        caption + Quote(list) + " -> ended 0",
        "paint picture",
        "exit 0",
    };
    EXPECT_EQ(fixtures::LinesStartingWith(run.out, ""), shown);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(fixtures::Exists(dir.file("body.Cel")));
  }
}

}  // namespace
