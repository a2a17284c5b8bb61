// SPDX-License-Identifier: MIT
// The picture in the main window, in-process on the headless backend: the
// File command and the opening sequence, the fitting on the headless metrics
// (border 4, caption 18, menu rows of 18 on a 1024 x 768 screen), Resize,
// the palette messages, and every failure path, each leaving the live counts
// as they were.
#include <string>
#include <vector>

#include "picture/display.h"
#include "picture_support.h"
#include "platform/gdi.h"
#include "platform/headless/headless.h"
#include "platform/user.h"
#include "resources/resources.h"
#include "shell/app.h"
#include "support/app_window.h"
#include "support/fixtures.h"
#include "support/live_counts.h"

namespace {

const std::vector<fixtures::Rgb> kColors = {{10, 20, 30}, {200, 100, 50}, {0, 255, 0}};

// A picture whose left column is colour 1 and the rest colour 0.
std::string Picture(int width, int height, bool topDown = false) {
  std::vector<uint8_t> indices(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) indices[static_cast<size_t>(y) * width] = 1;
  indices.back() = 2;  // bottom-right corner
  return fixtures::MakeBmp8(width, height, indices, kColors, topDown);
}

class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    RegisterResources(GetPictrimResources());
    headless::SetEventSink([this](const std::string& line) { events_.push_back(line); });
    headless::SetErrorSink([](const std::string&) {});
    std::fill(std::begin(PictureFileName), std::end(PictureFileName), '\0');
    std::fill(std::begin(PictureHeader), std::end(PictureHeader), 0);
    PicturePalette = 0;
    OffscreenPicture = OffscreenRecord{};
    CelsMade = 1;
    before_ = GetLiveCounts();
    ASSERT_NE(RegisterMainClass(1), 0);
    window_ = fixtures::ShowMainWindow();
    ASSERT_NE(window_, 0);
    events_.clear();
  }

  void TearDown() override {
    SendMessage(window_, WM_CLOSE, 0, 0);  // releases the picture
    headless::Reset();
    headless::SetEventSink(nullptr);
    fixtures::ExpectLiveCountsAsBefore(before_);
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    fixtures::WriteFile(dir_.file(name), bytes);
    return dir_.file(name);
  }
  // The File command with `path` chosen ("" cancels).
  void Open(const std::string& path) {
    headless::QueueOpenAnswer(path);
    SendMessage(window_, WM_COMMAND, 1, 0);
  }
  std::vector<std::string> Events(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& e : events_)
      if (e.compare(0, prefix.size(), prefix) == 0) found.push_back(e);
    return found;
  }
  RECT Client() const {
    RECT r{};
    GetClientRect(window_, &r);
    return r;
  }
  COLORREF Shown(int x, int y) const {
    HDC dc = GetDC(window_);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window_, dc);
    return c;
  }
  std::string Title() const {
    char title[128] = {};
    GetWindowText(window_, title, sizeof title);
    return title;
  }

  fixtures::TempDir dir_;
  HWND window_ = 0;
  std::vector<std::string> events_;
  LiveCounts before_{};
};

TEST_F(MainWindow, OpensThePictureAndShowsItWholeAtTheTopLeft) {
  std::string path = Write("doll.bmp", Picture(300, 200));
  Open(path);
  EXPECT_EQ(Events("open").size(), 1u);
  EXPECT_EQ(Events("title"), std::vector<std::string>{"title " + fixtures::Quote(path)});
  EXPECT_EQ(Events("paint"), std::vector<std::string>{"paint picture"});
  EXPECT_EQ(Client().right, 300);
  EXPECT_EQ(Client().bottom, 200);
  EXPECT_EQ(Shown(0, 0), RGB(200, 100, 50));
  EXPECT_EQ(Shown(1, 0), RGB(10, 20, 30));
  EXPECT_EQ(Shown(299, 199), RGB(0, 255, 0));
  EXPECT_EQ(CelsMade, 0);
  EXPECT_NE(OffscreenPicture.memoryDC, 0);
  EXPECT_EQ(HeaderWidth(PictureHeader), 300);
}

TEST_F(MainWindow, ShowsATopDownPictureTheRightWayUp) {
  Open(Write("down.bmp", Picture(40, 30, true)));
  EXPECT_EQ(Client().bottom, 30);
  EXPECT_EQ(Shown(39, 29), RGB(0, 255, 0));
  EXPECT_EQ(Shown(39, 0), RGB(10, 20, 30));
}

struct FitCase {
  const char* name;
  int width, height;
  std::vector<std::string> clients;  // every client size the fitting went through
};

TEST_F(MainWindow, FitsTheWindowOnTheHeadlessMetrics) {
  const std::vector<FitCase> cases = {
      // One menu row hides 18 rows; one pass grows the window by them.
      {"normal", 640, 200, {"client 640 182", "client 640 200"}},
      // Each menu item on a row of its own: four rows hidden, still one pass.
      // The window keeps the widest item's width, 112, however narrow the picture.
      {"menu bar wraps", 40, 200, {"client 112 128", "client 112 200"}},
      // No row shows at first: the window grows by the height, then once more.
      {"too short to show", 640, 10, {"client 0 0", "client 640 2", "client 640 10"}},
      // Never taller than the screen: moved to its top, and shown from the
      // picture's top-left corner in a 768-high window.
      {"taller than the screen", 640, 900, {"client 640 724"}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Write(std::string(c.name) + ".bmp", Picture(c.width, c.height));
    events_.clear();
    Open(path);
    EXPECT_EQ(Events("client"), c.clients);
  }
}

// Fitting keeps the window inside the work area (here with panels above and
// below, 24 and 28 high): moved left and up just enough, never larger.
TEST_F(MainWindow, FittingKeepsTheWindowInTheWorkArea) {
  headless::SetWorkArea({0, 24, 1024, 740});
  struct Case {
    const char* name;
    int x, y;           // where the window is before
    int width, height;  // the picture
    RECT window;        // the window after
  };
  const Case cases[] = {
      {"fits where it is", 100, 100, 500, 200, {100, 100, 608, 344}},
      {"past the right edge", 160, 100, 1000, 300, {16, 100, 1024, 444}},
      {"wider than the area, past the bottom", 100, 100, 1200, 600, {0, 96, 1024, 740}},
      {"larger than the area", 500, 500, 2000, 2000, {0, 24, 1024, 740}},
      // Above the area's top edge and fitting: not moved down.
      {"above the area", 20, 10, 500, 200, {20, 10, 528, 254}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWindowPos(window_, 0, c.x, c.y, 200, 200, SWP_NOZORDER);
    SetHeaderSize(PictureHeader, c.width, c.height);
    ResizeCommand(window_);
    RECT r{};
    GetWindowRect(window_, &r);
    EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right, r.bottom}),
              std::vector<LONG>({c.window.left, c.window.top, c.window.right, c.window.bottom}));
    const int shown = std::min<int>(c.height, c.window.bottom - c.window.top - 44);
    EXPECT_EQ(Client().bottom, shown);
  }
}

TEST_F(MainWindow, ResizeBeforeAnyPictureFitsA380By80Client) {
  SetWindowPos(window_, 0, 0, 0, 100, 100, SWP_NOMOVE);
  events_.clear();
  SendMessage(window_, WM_COMMAND, 2, 0);
  EXPECT_EQ(Client().right, 380);
  EXPECT_EQ(Client().bottom, 80);
  EXPECT_TRUE(Events("paint").empty());
}

TEST_F(MainWindow, FittingEndsWhenNoRowCanEverShow) {
  struct Case {
    const char* name;
    LONG height;
    int top;
  };
  for (Case c : {Case{"height 0", 0, 16}, Case{"negative height", -50, 16},
                 Case{"window below the screen", 80, 5000}}) {
    SCOPED_TRACE(c.name);
    SetWindowPos(window_, 0, 16, c.top, 200, 200, SWP_NOZORDER);
    SetHeaderSize(PictureHeader, 640, c.height);
    ResizeCommand(window_);
    if (c.top < 768) {
      EXPECT_EQ(Client().bottom, HeaderRows(PictureHeader));
    }
  }
}

TEST_F(MainWindow, CancellingTheOpenDialogChangesNothingButTheName) {
  std::string path = Write("doll.bmp", Picture(50, 40));
  Open(path);
  HDC shown = OffscreenPicture.memoryDC;
  HPALETTE palette = PicturePalette;
  std::string title = Title();
  CelsMade = 1;
  events_.clear();
  Open("");
  EXPECT_EQ(events_.size(), 1u);  // the dialog's own line only
  EXPECT_EQ(PictureFileName[0], '\0');
  EXPECT_EQ(OffscreenPicture.memoryDC, shown);
  EXPECT_EQ(PicturePalette, palette);
  EXPECT_EQ(CelsMade, 1);
  EXPECT_EQ(Title(), title);
}

// The window shows what it holds: the old picture is released, so the title
// and the client area say there is none before a box says which file and why.
TEST_F(MainWindow, AFileThatFailsToLoadIsToldAndShowsNothing) {
  std::string good = Write("doll.bmp", Picture(50, 40));
  std::string bad = Write("short.bmp", std::string(13, 'B'));
  Open(good);
  CelsMade = 1;
  events_.clear();
  headless::QueueBoxAnswer(IDOK);
  Open(bad);
  EXPECT_EQ(Events("title"), std::vector<std::string>{"title \"Pictrim\""});
  EXPECT_EQ(Events("paint"), std::vector<std::string>{"paint idle"});
  EXPECT_EQ(Events("box"), std::vector<std::string>{
                               "box owner=main buttons=ok \"Pictrim\" \"絵が開けません: " +
                               bad + "\\nファイルヘッダが短過ぎます\" -> ok"});
  EXPECT_EQ(OffscreenPicture.memoryDC, 0);
  EXPECT_EQ(PicturePalette, 0);
  EXPECT_EQ(Title(), "Pictrim");
  EXPECT_EQ(CelsMade, 1);
  EXPECT_EQ(HeaderWidth(PictureHeader), 50);
}

TEST_F(MainWindow, AnOffscreenPictureThatCannotBeMadeShowsTheIdleText) {
  std::string path = Write("doll.bmp", Picture(60, 30));
  for (FaultKind fault : {FaultKind::MemoryDC, FaultKind::Bitmap}) {
    SCOPED_TRACE(fault == FaultKind::MemoryDC ? "memory DC" : "bitmap");
    CelsMade = 1;
    events_.clear();
    FailNextCreate(fault);
    headless::QueueBoxAnswer(IDOK);
    Open(path);
    EXPECT_EQ(OffscreenPicture.memoryDC, 0);
    EXPECT_NE(PicturePalette, 0);
    EXPECT_EQ(HeaderWidth(PictureHeader), 60);
    EXPECT_EQ(Client().bottom, 30);
    EXPECT_EQ(Events("title"), std::vector<std::string>{"title \"Pictrim\""});
    EXPECT_EQ(CelsMade, 1);
    EXPECT_EQ(Events("paint"), std::vector<std::string>{"paint idle"});
    EXPECT_EQ(Events("box"),
              std::vector<std::string>{"box owner=main buttons=ok \"Pictrim\" \"絵が開けません: " +
                                       path + "\\n絵を表示するメモリが足りないのでセルにできません\" -> ok"});
  }
}

TEST_F(MainWindow, OpeningTheSamePictureAgainAllowsCuttingAgain) {
  std::string path = Write("doll.bmp", Picture(50, 40));
  Open(path);
  CelsMade = 1;
  LiveCounts shown = GetLiveCounts();
  events_.clear();
  Open(path);
  EXPECT_EQ(CelsMade, 0);
  EXPECT_EQ(Events("paint"), std::vector<std::string>{"paint picture"});
  EXPECT_EQ(GetLiveCounts(), shown);  // the first copy was released
}

TEST_F(MainWindow, PaletteMessagesRepaintOrLeaveThePictureAlone) {
  Open(Write("doll.bmp", Picture(50, 40)));
  events_.clear();
  EXPECT_EQ(SendMessage(window_, WM_QUERYNEWPALETTE, 0, 0), 0);
  UpdateWindow(window_);
  EXPECT_EQ(Events("paint"), std::vector<std::string>{"paint picture"});
  events_.clear();
  LiveCounts shown = GetLiveCounts();
  for (WPARAM changer : {static_cast<WPARAM>(window_), static_cast<WPARAM>(window_ + 100)}) {
    EXPECT_EQ(SendMessage(window_, WM_PALETTECHANGED, changer, 0), 0);
    EXPECT_EQ(GetLiveCounts(), shown);
  }
  UpdateWindow(window_);
  EXPECT_TRUE(events_.empty());  // nothing was invalidated
  EXPECT_EQ(Shown(0, 0), RGB(200, 100, 50));
}

}  // namespace
