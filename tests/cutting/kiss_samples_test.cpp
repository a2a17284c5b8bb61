// SPDX-License-Identifier: MIT
// Real cels from four published KiSS sets, framed into index grids as a set
// builder frames them (a border, the offset mark where the cel has offsets,
// its pixels at their place in the frame), scanned as the run scans and cut
// back: each cut must equal the set's own file. Only cels whose pixels touch
// all four edges of their stored size can come back the same size; cels with
// an offset below 2 cannot be framed (the marks row and column come first).
// Some of these files hold a 1 in reserved byte 16, which is compared as 0.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "cel_support.h"
#include "cutting/frames.h"
#include "cutting/names.h"
#include "platform/kernel.h"
#include "settings/store.h"

namespace {

using celtest::TestGrid;

constexpr BYTE FrameColor = 255;
constexpr int ShelfWidth = 1800;
constexpr int MaxRows = 600;

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    std::string candidate = folder + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

struct RealCel {
  std::string name;   // the file's own name
  std::string bytes;  // as stored, reserved byte 16 to 31 made 0
  int width, height, xOffset, yOffset;
  uint8_t at(int x, int y) const { return static_cast<uint8_t>(bytes[32 + y * width + x]); }
};

// A KiSS cel of 8 bits per pixel that a frame can give back unchanged.
bool Frameable(const std::string& bytes, RealCel* cel) {
  if (bytes.size() < 32 || bytes.compare(0, 4, "KiSS") != 0 || bytes[4] != 0x20 || bytes[5] != 8)
    return false;
  cel->width = celtest::Word(bytes, 8);
  cel->height = celtest::Word(bytes, 10);
  cel->xOffset = celtest::Word(bytes, 12);
  cel->yOffset = celtest::Word(bytes, 14);
  if (cel->width == 0 || cel->height == 0) return false;
  if (bytes.size() != 32 + static_cast<size_t>(cel->width) * cel->height) return false;
  bool placed =
      (cel->xOffset == 0 && cel->yOffset == 0) || (cel->xOffset >= 2 && cel->yOffset >= 2);
  if (!placed || cel->yOffset + cel->height + 4 > MaxRows) return false;
  cel->bytes = bytes;
  std::fill(cel->bytes.begin() + 16, cel->bytes.begin() + 32, '\0');
  bool top = false, bottom = false, left = false, right = false;
  for (int x = 0; x < cel->width; ++x) {
    top = top || cel->at(x, 0) != 0;
    bottom = bottom || cel->at(x, cel->height - 1) != 0;
  }
  for (int y = 0; y < cel->height; ++y) {
    left = left || cel->at(0, y) != 0;
    right = right || cel->at(cel->width - 1, y) != 0;
  }
  return top && bottom && left && right;
}

std::vector<RealCel> FrameableCels(const std::string& folder) {
  std::vector<RealCel> cels;
  std::set<std::string> seen;  // names are matched without regard to case
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!entry.is_regular_file() || !lower.ends_with(".cel") || !seen.insert(lower).second)
      continue;
    RealCel cel;
    cel.name = name;
    if (Frameable(fixtures::ReadFile(entry.path().string()), &cel)) cels.push_back(cel);
  }
  std::sort(cels.begin(), cels.end(),
            [](const RealCel& a, const RealCel& b) { return a.name < b.name; });
  return cels;
}

// Where a cel's frame stands in its grid.
struct Placement {
  const RealCel* cel;
  int left, top, right, bottom;
};

struct Picture {
  int width = ShelfWidth, height = 0;
  std::vector<Placement> frames;
};

// Frames side by side on shelves, shelves below one another, a new picture
// when the rows run out; the order is the scan's.
std::vector<Picture> Layout(const std::vector<RealCel>& cels) {
  std::vector<Picture> pictures(1);
  int x = 1, shelfTop = 1, shelfBottom = 1;
  for (const RealCel& cel : cels) {
    int startX = cel.xOffset == 0 ? 2 : cel.xOffset;
    int startY = cel.yOffset == 0 ? 2 : cel.yOffset;
    int spanX = std::max(startX + cel.width, 5), spanY = std::max(startY + cel.height, 5);
    if (x + spanX + 2 > ShelfWidth) {
      x = 1;
      shelfTop = shelfBottom + 2;
    }
    if (shelfTop + spanY + 2 > MaxRows) {
      pictures.emplace_back();
      x = 1;
      shelfTop = shelfBottom = 1;
    }
    pictures.back().frames.push_back({&cel, x, shelfTop, x + spanX, shelfTop + spanY});
    shelfBottom = std::max(shelfBottom, shelfTop + spanY);
    pictures.back().height = shelfBottom + 2;
    x += spanX + 3;
  }
  return pictures;
}

void Draw(TestGrid& grid, const Placement& p) {
  grid.Frame(p.left, p.top, p.right, p.bottom, FrameColor);
  const RealCel& cel = *p.cel;
  if (cel.xOffset != 0) grid.at(p.left + 2, p.top + 1) = 1;  // the offset mark
  int x0 = p.left + (cel.xOffset == 0 ? 2 : cel.xOffset);
  int y0 = p.top + (cel.yOffset == 0 ? 2 : cel.yOffset);
  for (int y = 0; y < cel.height; ++y)
    for (int x = 0; x < cel.width; ++x) grid.at(x0 + x, y0 + y) = cel.at(x, y);
}

class KissSamplesTest : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override {
    CloseCelNameList();
    ResetCurrentDirectory(std::filesystem::current_path().string());
  }
  fixtures::TempDir dir;
  celtest::BoxLog log;
};

TEST_P(KissSamplesTest, FramedCelsAreCutBackUnchanged) {
  SKIP_WITHOUT_SHARED("kiss-samples");
  const std::string lha = FindProgram("lha");
  if (lha.empty()) GTEST_SKIP() << "lha (Debian lhasa) is not installed";
  const std::string archive = fixtures::SharedDir() + "/kiss-samples/" + GetParam() + ".lzh";
  ASSERT_TRUE(fixtures::Exists(archive)) << archive << " is missing";
  const std::string set = dir.file("set"), out = dir.file("out");
  std::filesystem::create_directories(set);
  std::filesystem::create_directories(out);
  ASSERT_EQ(fixtures::RunProgram(lha, {"xqw=" + set, archive}).status, 0);

  const std::vector<RealCel> cels = FrameableCels(set);
  ASSERT_GE(cels.size(), 10u) << "too few cels to frame in " << GetParam();
  const std::vector<Picture> pictures = Layout(cels);
  std::string list = "# the cels in the order the scan meets their frames\n";
  for (const Picture& picture : pictures)
    for (const Placement& p : picture.frames) list += p.cel->name + "\n";
  fixtures::WriteFile(out + "/CELS.CPN", list);
  lstrcpy(Settings.CelNameFile, celtest::ProgramPath(out + "/CELS.CPN").c_str());
  Settings.bOffsetUse = 1;
  Settings.bEraseFrame = 0;
  Settings.bWriteCelName = 0;
  ASSERT_EQ(OpenCelNameList(), 1);

  for (const Picture& picture : pictures) {
    TestGrid grid(picture.width, picture.height);
    for (const Placement& p : picture.frames) Draw(grid, p);
    for (int y = 1; y < picture.height - 1; ++y)
      for (int x = 1; x < picture.width - 1; ++x)
        if (grid.at(x, y) != 0) CutFrame(0, static_cast<SHORT>(x), static_cast<SHORT>(y));
    EXPECT_TRUE(grid.AllZero(0, 0, picture.width - 1, picture.height - 1));
  }
  CloseCelNameList();
  EXPECT_TRUE(log.boxes.empty()) << log.boxes.size() << " boxes, the first: "
                                 << (log.boxes.empty() ? "" : log.boxes[0].text);

  int withOffsets = 0;
  for (const RealCel& cel : cels) {
    SCOPED_TRACE(cel.name);
    ASSERT_TRUE(fixtures::ReadFile(out + "/" + cel.name) == cel.bytes);
    withOffsets += cel.xOffset != 0;
  }
  if (std::string(GetParam()) == "washua") {
    EXPECT_GE(withOffsets, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, KissSamplesTest,
                         ::testing::Values("aurora", "boredom", "violetah", "washua"),
                         [](const ::testing::TestParamInfo<const char*>& set) {
                           return std::string(set.param);
                         });

}  // namespace
