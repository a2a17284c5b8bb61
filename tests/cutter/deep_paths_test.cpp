// SPDX-License-Identifier: MIT
// Sets in folders deeper than Windows 3.1's 80 bytes, each case in the
// window (through pictrim-script) and in pictrim-cut: the list, the picture,
// the palette and the cels may lie as deep as the system allows (PATH_MAX),
// given absolute or relative, dropped, chosen in the Open dialogs or typed
// into the settings and saved; a path past PATH_MAX is refused and told
// whole; the names a list yields keep their 80 bytes.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cutter/cutter_support.h"
#include "support/fixtures.h"
#include "support/text_lines.h"

namespace {

using cutter_test::Lines;
using fixtures::PrintTo;
using fixtures::Quote;

// The folder of the set, under the test's own folder.
constexpr size_t FolderBytes = 200;

// How the window is given the set.
enum class Way {
  Dropped,  // the list dropped on the window
  Opened,   // File opens the picture, the settings' search chooses the list, saved, Make cels
  Typed,    // the list's relative path typed into the settings and saved; at the next
            // start, File opens the picture beside the test's folder, Make cels
};

struct DeepCase {
  const char* name;
  Way way;
  bool relative;         // pictrim-cut is given the list relative to the test's folder
  bool pastPathMax;      // the list and picture lie past PATH_MAX (so are never made)
  std::string moreList;  // list lines before "body"
  // The texts told, "{list}" and "{picture}" standing for the full paths:
  // the window's boxes, and pictrim-cut's standard error.
  std::vector<std::string> boxes;
  std::vector<std::string> errors;
  bool written;  // body.Cel and doll.Kcf are written
};

const std::string TooLong = "名前が長過ぎます: ";
const std::string Name81(77, 'n');  // 81 bytes with ".Cel"

const DeepCase Cases[] = {
    {"AbsoluteDropped", Way::Dropped, false, false, "", {}, {}, true},
    {"AbsoluteOpened", Way::Opened, false, false, "", {}, {}, true},
    {"RelativeTyped", Way::Typed, true, false, "", {}, {}, true},
    {"PastPathMaxDropped",
     Way::Dropped,
     false,
     true,
     "",
     {TooLong + "{list}"},
     {"pictrim-cut: {list}: パスが " + std::to_string(PATH_MAX - 1) + " バイトを超えています"},
     false},
    {"PastPathMaxOpenedOrRelative",
     Way::Opened,
     true,
     true,
     "",
     {TooLong + "{picture}"},
     {"pictrim-cut: {list}: パスが " + std::to_string(PATH_MAX - 1) + " バイトを超えています"},
     false},
    {"ListNameOf81Bytes",
     Way::Dropped,
     false,
     false,
     Name81 + "\n",
     {TooLong + Name81},
     {"Pictrim: " + TooLong + Name81},
     true},
};

std::string Filled(std::string text, const std::string& list, const std::string& picture) {
  for (const auto& [mark, path] : {std::pair{std::string("{list}"), list}, {"{picture}", picture}})
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
      text.replace(at, mark.size(), path);
  return text;
}

// The files of a folder and their bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    files[entry.path().filename().string()] = fixtures::ReadFile(entry.path().string());
  return files;
}

class DeepPaths : public cutter_test::CutterTest, public testing::WithParamInterface<DeepCase> {
 protected:
  void SetUp() override {
    CutterTest::SetUp();
    folder = fixtures::MakeDeepFolder(set.path(), set.path().size() + 1 + FolderBytes);
    ASSERT_FALSE(folder.empty());
    relativeFolder = folder.substr(set.path().size() + 1);
    ASSERT_EQ(relativeFolder.size(), FolderBytes);
    // A picture of 16 x 12 with one frame; one cel, body, in it.
    cutter_test::Painting painting(16, 12, 0, {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}});
    painting.Frame(2, 2, 9, 9, 1);
    painting.At(5, 5) = 2;
    const DeepCase& c = GetParam();
    fixtures::WriteFile(folder + "/doll.cpn", "<doll.bmp\n%doll\n" + c.moreList + "body\n");
    fixtures::WriteFile(folder + "/doll.bmp", painting.Bmp());
    fixtures::WriteFile(set.file("doll.bmp"), painting.Bmp());
    fixtures::WriteFile(set.file("pictrim.Ini"),
                        "[0]\nCelNameFile=\nbEraseFrame=1\nbWriteCelName=1\nbAddExtn=0\n"
                        "bOffsetUse=1\nbCPNDropMake=1\nbDropMakeDlg=0\n");
    // Past PATH_MAX: 45 more folders of 90 bytes, never made.
    std::string past;
    if (c.pastPathMax)
      for (int i = 0; i < 45; ++i) past += "/" + std::string(90, 'p');
    listRelative = relativeFolder + past + "/doll.cpn";
    list = set.file(listRelative);
    picture = c.way == Way::Typed ? set.file("doll.bmp") : folder + past + "/doll.bmp";
    ASSERT_EQ(list.size() >= PATH_MAX, c.pastPathMax);
    before = FolderFiles(folder);
  }

  fixtures::ProgramResult RunWindow(const std::string& lines) {
    return fixtures::RunScript(set.path(),
                               "exe " + Quote(set.file("pictrim.exe")) + "\nstart\n" + lines);
  }

  // The window's script for the case; the boxes it expects are answered.
  std::string WindowScript(const DeepCase& c) const {
    std::string answers;
    for (size_t i = 0; i < c.boxes.size(); ++i) answers += "box ok\n";
    switch (c.way) {
      case Way::Dropped:
        return answers + "drop " + Quote(list) + "\n";
      case Way::Opened:
        if (c.pastPathMax) return answers + "open " + Quote(picture) + "\nmenu 1\n";
        return answers + "open " + Quote(picture) + "\nmenu 1\nopen " + Quote(list) +
               "\ndialog click 102\ndialog click 111\nmenu 4\nmenu 3\n";
      case Way::Typed:
        return "dialog type 101 " + Quote(listRelative) + "\ndialog click 111\nmenu 4\n";
    }
    return "";
  }

  std::string folder, relativeFolder, listRelative, list, picture;
  std::map<std::string, std::string> before;
};

TEST_P(DeepPaths, WindowAndCutterAlike) {
  const DeepCase& c = GetParam();
  fixtures::ProgramResult window = RunWindow(WindowScript(c));
  ASSERT_EQ(window.status, 0) << window.out << window.err;
  if (c.way == Way::Typed) {
    // Read back at the next start, then used.
    window = RunWindow("dialog click 110\nmenu 4\nopen " + Quote(picture) + "\nmenu 1\nmenu 3\n");
    ASSERT_EQ(window.status, 0) << window.out << window.err;
    EXPECT_NE(window.out.find(" edit=" + Quote(listRelative) + " -> ended 0\n"), std::string::npos)
        << window.out;
  }
  std::vector<std::string> boxes;
  for (const std::string& text : c.boxes) boxes.push_back(Filled(text, list, picture));
  std::vector<std::string> shown;
  for (const std::string& line : fixtures::LinesStartingWith(window.out, "box ")) {
    const size_t open = line.find(" \"Pictrim\" \"");
    const size_t close = line.rfind("\" -> ");
    ASSERT_TRUE(open != std::string::npos && close != std::string::npos) << line;
    shown.push_back(line.substr(open + 12, close - open - 12));
  }
  EXPECT_EQ(shown, boxes) << window.out;
  if (c.way == Way::Opened && !c.pastPathMax) {
    EXPECT_NE(window.out.find("\ntitle " + Quote(picture) + "\n"), std::string::npos) << window.out;
  }
  const std::map<std::string, std::string> byWindow = FolderFiles(folder);

  for (const char* name : {"body.Cel", "doll.Kcf"})
    std::filesystem::remove(folder + "/" + std::string(name));
  ASSERT_EQ(FolderFiles(folder), before);
  fixtures::ProgramResult cut = Cut({c.relative ? listRelative : list});
  std::vector<std::string> errors;
  for (const std::string& text : c.errors) errors.push_back(Filled(text, list, picture));
  EXPECT_EQ(Lines(cut.err), errors);
  EXPECT_EQ(cut.status, c.written ? 0 : 1) << cut.err;
  const std::map<std::string, std::string> byCutter = FolderFiles(folder);

  std::map<std::string, std::string> expected = before;
  if (c.written) {
    EXPECT_EQ(Lines(cut.out),
              (std::vector<std::string>{folder + "/body.Cel", folder + "/doll.Kcf"}));
    expected["body.Cel"] = byCutter.count("body.Cel") ? byCutter.at("body.Cel") : "";
    expected["doll.Kcf"] = byCutter.count("doll.Kcf") ? byCutter.at("doll.Kcf") : "";
    EXPECT_GT(expected["body.Cel"].size(), 32u);
    EXPECT_EQ(expected["doll.Kcf"].size(), 800u);  // 256 colours
  }
  EXPECT_EQ(byCutter, expected);
  EXPECT_EQ(byWindow, expected) << "the window writes the cutter's files, byte for byte";
}

INSTANTIATE_TEST_SUITE_P(Paths, DeepPaths, testing::ValuesIn(Cases), fixtures::CaseName<DeepCase>);

}  // namespace
