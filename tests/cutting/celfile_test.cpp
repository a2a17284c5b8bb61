// SPDX-License-Identifier: MIT
// The CEL file writer: which rectangle is written, its offsets, the header,
// wide rows, and failures that leave nothing half-written.
#include "cutting/celfile.h"

#include <sys/stat.h>

#include <filesystem>

#include "cel_support.h"
#include "cutting/confinement.h"
#include "cutting/names.h"
#include "platform/kernel.h"
#include "settings/store.h"

namespace {

using celtest::Cel;
using celtest::ReadCel;
using celtest::TestGrid;

constexpr BYTE FrameColor = 200;

class CelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCurrentDirectory(dir.path());
    lstrcpy(CelName, "OUT.CEL");
    Settings.bOffsetUse = 1;
  }
  void TearDown() override { ResetCurrentDirectory(std::filesystem::current_path().string()); }

  std::vector<std::string> FilesInDir() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  fixtures::TempDir dir;
  celtest::BoxLog log;
};

// A 10 x 10 frame whose first inner row and column hold cells that must
// never be written (the offset mark apart).
struct MarkedFrame {
  static constexpr int left = 3, top = 4, right = 13, bottom = 14;
  explicit MarkedFrame(BYTE mark) : grid(20, 20) {
    grid.Frame(left, top, right, bottom, FrameColor);
    grid.at(left + 2, top + 1) = mark;
    grid.at(left + 4, top + 1) = 3;
    grid.at(left + 1, top + 6) = 3;
  }
  int Write() { return celtest::WriteFrameCel(left, top, right, bottom); }
  TestGrid grid;
};

struct RectCase {
  BYTE mark;
  SHORT offsetUse;
  int width, height, xOffset, yOffset;
};

TEST_F(CelFileTest, OneCellOfContentByMarkAndSetting) {
  const RectCase cases[] = {
      {0, 0, 1, 1, 0, 0},  // no mark: cropped, no offsets, whatever the setting
      {0, 1, 1, 1, 0, 0},
      {6, 1, 1, 1, 5, 7},  // mark and bOffsetUse: offsets from the border corner
      {6, 0, 7, 7, 0, 0},  // mark alone: the fixed area, uncropped
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mark " << int(c.mark) << " bOffsetUse " << c.offsetUse);
    MarkedFrame frame(c.mark);
    frame.grid.at(MarkedFrame::left + 5, MarkedFrame::top + 7) = 9;
    Settings.bOffsetUse = c.offsetUse;
    ASSERT_EQ(frame.Write(), 1);
    Cel cel = ReadCel(dir.file("OUT.CEL"));
    ASSERT_TRUE(cel.valid);
    celtest::ExpectCelHeader(cel);
    EXPECT_EQ(cel.width, c.width);
    EXPECT_EQ(cel.height, c.height);
    EXPECT_EQ(cel.xOffset, c.xOffset);
    EXPECT_EQ(cel.yOffset, c.yOffset);
    // The only non-zero byte is the content cell: at (3, 5) of the fixed area.
    std::vector<uint8_t> expected(static_cast<size_t>(c.width) * c.height, 0);
    expected[c.width == 1 ? 0 : 5 * 7 + 3] = 9;
    EXPECT_EQ(cel.pixels, expected);
  }
  EXPECT_TRUE(log.boxes.empty());
}

TEST_F(CelFileTest, ContentNextToRightAndBottomBordersIsCroppedNotFixed) {
  for (BYTE mark : {0, 6}) {
    SCOPED_TRACE(::testing::Message() << "mark " << int(mark));
    MarkedFrame frame(mark);
    const int l = MarkedFrame::left, t = MarkedFrame::top;
    const int r = MarkedFrame::right, b = MarkedFrame::bottom;
    frame.grid.at(r - 1, t + 3) = 1;  // beside the right border line
    frame.grid.at(l + 3, b - 1) = 2;  // above the bottom border line
    frame.grid.at(r - 2, b - 2) = 4;  // the fixed area's last cell
    Settings.bOffsetUse = 0;
    ASSERT_EQ(frame.Write(), 1);
    Cel cel = ReadCel(dir.file("OUT.CEL"));
    ASSERT_TRUE(cel.valid);
    if (mark == 0) {
      // Cropped: columns l+3..r-1, rows t+3..b-1.
      ASSERT_EQ(cel.width, r - 1 - (l + 3) + 1);
      ASSERT_EQ(cel.height, b - 1 - (t + 3) + 1);
      EXPECT_EQ(cel.at(cel.width - 1, 0), 1);
      EXPECT_EQ(cel.at(0, cel.height - 1), 2);
      EXPECT_EQ(cel.at(cel.width - 2, cel.height - 2), 4);
    } else {
      // Fixed: columns l+2..r-2, rows t+2..b-2; the two border neighbours are left out.
      ASSERT_EQ(cel.width, 7);
      ASSERT_EQ(cel.height, 7);
      std::vector<uint8_t> expected(49, 0);
      expected[6 * 7 + 6] = 4;
      EXPECT_EQ(cel.pixels, expected);
    }
  }
}

TEST_F(CelFileTest, EmptyContentGivesOneTransparentCell) {
  const RectCase cases[] = {{0, 1, 1, 1, 0, 0}, {6, 1, 1, 1, 2, 2}};
  for (const RectCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mark " << int(c.mark));
    MarkedFrame frame(c.mark);
    Settings.bOffsetUse = c.offsetUse;
    ASSERT_EQ(frame.Write(), 1);
    Cel cel = ReadCel(dir.file("OUT.CEL"));
    ASSERT_TRUE(cel.valid);
    celtest::ExpectCelHeader(cel);
    EXPECT_EQ(cel.width, 1);
    EXPECT_EQ(cel.height, 1);
    EXPECT_EQ(cel.xOffset, c.xOffset);
    EXPECT_EQ(cel.yOffset, c.yOffset);
    EXPECT_EQ(cel.pixels, std::vector<uint8_t>{0});
  }
}

TEST_F(CelFileTest, RowsWiderThanTheRowBufferAreWrittenWhole) {
  const int width = 4600;  // wider than the row buffer, and two rows split across it
  TestGrid grid(width, 8);
  grid.Frame(1, 1, width - 2, 6, FrameColor);
  for (int x = 3; x <= width - 3; ++x) {
    grid.at(x, 3) = static_cast<BYTE>(x % 251 + 1);
    grid.at(x, 4) = static_cast<BYTE>(x % 13 + 1);
  }
  ASSERT_EQ(celtest::WriteFrameCel(1, 1, width - 2, 6), 1);
  Cel cel = ReadCel(dir.file("OUT.CEL"));
  ASSERT_TRUE(cel.valid);
  ASSERT_EQ(cel.width, width - 5);
  ASSERT_EQ(cel.height, 2);
  for (int x = 0; x < cel.width; ++x) {
    ASSERT_EQ(cel.at(x, 0), (x + 3) % 251 + 1) << x;
    ASSERT_EQ(cel.at(x, 1), (x + 3) % 13 + 1) << x;
  }
}

TEST_F(CelFileTest, FileThatCannotBeCreatedIsReported) {
  fixtures::WriteFile(dir.file("LOCKED.CEL"), "old");
  ASSERT_EQ(chmod(dir.file("LOCKED.CEL").c_str(), 0444), 0);
  // The system's reason on the box's second line.
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"NOFOLDER\\OUT.CEL", "No such file or directory"},
               {"LOCKED.CEL", "Permission denied"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.boxes.clear();
    lstrcpy(CelName, c.name);
    MarkedFrame frame(0);
    EXPECT_EQ(frame.Write(), 0);
    ASSERT_EQ(log.boxes.size(), 1u);
    EXPECT_EQ(log.boxes[0].text, celtest::Cp932("ファイルの ") + c.name +
                                     celtest::Cp932(" が書き込めません\n書き込めませんでした (") +
                                     c.reason + ")");
    celtest::ExpectPlainBox(log.boxes[0]);
  }
  EXPECT_EQ(fixtures::ReadFile(dir.file("LOCKED.CEL")), "old");
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"LOCKED.CEL"});
  EXPECT_EQ(GetLiveCounts().streams, 0);
}

// A disk that fills up while a new cel is written (the file-size limit):
// the failure is told and nothing is left.
TEST_F(CelFileTest, FailedWriteIsReportedAndLeavesNothing) {
  lstrcpy(CelName, "FULL.CEL");
  MarkedFrame frame(6);
  Settings.bOffsetUse = 0;  // the 7 x 7 fixed area: 81 bytes
  EXPECT_EQ(celtest::WithFileSizeLimit(40, [&] { return frame.Write(); }), 0);
  EXPECT_EQ(log.Texts(),
            std::vector<std::string>{celtest::Cp932("ファイルの FULL.CEL が書き込めません")});
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{});
  EXPECT_EQ(GetLiveCounts().streams, 0);
}

// What a set names replaces only a regular file: the full device named as a
// cel is refused at the open, with the same message, and stays as it is.
TEST_F(CelFileTest, DeviceIsNotWrittenThrough) {
  if (std::string why = fixtures::FullDeviceProblem(); !why.empty()) GTEST_SKIP() << why;
  lstrcpy(CelName, "\\dev\\full");
  MarkedFrame frame(0);
  WriteOutsideAllowed = 1;  // the full device stands outside the folder
  EXPECT_EQ(frame.Write(), 0);
  WriteOutsideAllowed = 0;
  EXPECT_EQ(log.Texts(),
            std::vector<std::string>{celtest::Cp932("ファイルの \\dev\\full が書き込めません")});
  struct stat info;
  ASSERT_EQ(stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(GetLiveCounts().streams, 0);
}

TEST_F(CelFileTest, ExistingCelStaysWhenItsRewriteFails) {
  fixtures::WriteFile(dir.file("OUT.CEL"), "the old cel");
  MarkedFrame frame(6);
  Settings.bOffsetUse = 0;  // the 7 x 7 fixed area: 81 bytes
  // Files may not grow past 40 bytes: the rewrite fails part-way.
  int result = celtest::WithFileSizeLimit(40, [&] { return frame.Write(); });

  EXPECT_EQ(result, 0);
  EXPECT_EQ(log.Texts(),
            std::vector<std::string>{celtest::Cp932("ファイルの OUT.CEL が書き込めません")});
  EXPECT_EQ(fixtures::ReadFile(dir.file("OUT.CEL")), "the old cel");
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"OUT.CEL"});
  EXPECT_EQ(GetLiveCounts().streams, 0);
}

}  // namespace
