// SPDX-License-Identifier: MIT
// The File command as a user sees it through pictrim-script: the Open
// dialog, the title, the client area fitted to the picture, the picture
// painted, and a screenshot of what the window shows.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/locale.h"

namespace {

using fixtures::Quote;

TEST(PictrimScript, OpenShowsThePictureAndTheShotIsWhatTheWindowShows) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.file("pictrim.Ini"),
                      "[0]\nCelNameFile=\nbEraseFrame=1\nbWriteCelName=1\nbAddExtn=0\n"
                      "bOffsetUse=1\nbCPNDropMake=1\nbDropMakeDlg=1\n");
  const int width = 640, height = 120;
  std::vector<uint8_t> indices(width * height, 0);
  indices[0] = 1;      // top-left
  indices.back() = 2;  // bottom-right
  std::string picture = dir.file("doll.bmp");
  fixtures::WriteFile(picture, fixtures::MakeBmp8(width, height, indices,
                                                  {{255, 255, 255}, {255, 0, 0}, {0, 0, 255}}));
  std::string shot = dir.file("shot.bmp");
  fixtures::ProgramResult result =
      fixtures::RunScript(dir.path(), "exe " + Quote(dir.file("pictrim.exe")) + "\nstart\nopen " +
                                          Quote(picture) + "\nmenu 1\nshot " + Quote(shot) + "\n");
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  std::string out = result.out;
  size_t opened = out.find("open ");
  ASSERT_NE(opened, std::string::npos) << out;
  std::string after = out.substr(opened);
  EXPECT_NE(after.find("\ntitle " + Quote(picture) + "\n"), std::string::npos) << out;
  EXPECT_NE(after.find("\nclient 640 120\n"), std::string::npos) << out;
  EXPECT_NE(after.find("\npaint picture\n"), std::string::npos) << out;

  // The screenshot: a 24-bit BMP of the client area, rows bottom-up.
  std::string bmp = fixtures::ReadFile(shot);
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_EQ(ReadLe32(bmp.data() + 18), 640u);
  EXPECT_EQ(ReadLe32(bmp.data() + 22), 120u);
  size_t pixels = ReadLe32(bmp.data() + 10), stride = (640 * 3 + 3) & ~3u;
  auto at = [&](int x, int y) {
    size_t p = pixels + (119 - y) * stride + x * 3;
    return std::vector<int>{static_cast<uint8_t>(bmp[p + 2]), static_cast<uint8_t>(bmp[p + 1]),
                            static_cast<uint8_t>(bmp[p])};
  };
  EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(at(1, 0), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(at(639, 119), (std::vector<int>{0, 0, 255}));
}

// A chosen path the program cannot hold (longer than the system opens, or
// with a character CP932 lacks) is told whole in a box owned by the main
// window, and the picture shown keeps its name: the next run titles the
// window with it (a picture of 10 rows shows no progress title first).
TEST(PictrimScript, OpenedPathThatCannotBeHeldIsToldAndChangesNothing) {
  fixtures::ScopedLocale japanese("ja_JP.UTF-8");
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.file("set.cpn"), "");
  fixtures::WriteFile(dir.file("pictrim.Ini"),
                      "[0]\nCelNameFile=" + dir.file("set.cpn") +
                          "\nbEraseFrame=1\nbWriteCelName=1\nbAddExtn=0\n"
                          "bOffsetUse=1\nbCPNDropMake=1\nbDropMakeDlg=1\n");
  const std::string picture = dir.file("doll.bmp");
  fixtures::WriteFile(
      picture, fixtures::MakeBmp8(40, 10, std::vector<uint8_t>(40 * 10, 0), {{255, 255, 255}}));
  const std::string longPath = dir.file(std::string(PATH_MAX, 'p') + ".bmp");
  const std::string box = "box owner=main buttons=ok \"Pictrim\" ";
  const std::pair<std::string, std::string> cases[] = {
      {longPath, box + "\"名前が長過ぎます: " + longPath + "\" -> ok"},
      {dir.file("ü.bmp"),
       box + "\"この名前には使えない文字があります: " + dir.file("?.bmp") + "\" -> ok"},
  };
  for (const auto& [chosen, told] : cases) {
    SCOPED_TRACE(chosen);
    fixtures::ProgramResult result = fixtures::RunScript(
        dir.path(), "exe " + Quote(dir.file("pictrim.exe")) + "\nstart\nopen " + Quote(picture) +
                        "\nmenu 1\nopen " + Quote(chosen) + "\nbox ok\nmenu 1\nmenu 3\n");
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    const std::string out = result.out;
    const size_t refused = out.find(told + "\n");
    ASSERT_NE(refused, std::string::npos) << out;
    EXPECT_EQ(out.find("\ntitle ", refused), out.find("\ntitle " + Quote(picture) + "\n", refused))
        << out;
    EXPECT_NE(out.find("\ntitle " + Quote(picture) + "\n", refused), std::string::npos) << out;
  }
}

}  // namespace
