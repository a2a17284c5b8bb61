// SPDX-License-Identifier: MIT
// The window core on the headless backend: the iconic start, the message
// loop's order (posted messages, quit, then paint), the paint cycle, the
// frame and its wrapping menu bar, which client pixels are visible, and
// windows that keep no client image.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/gdi/surface.h"
#include "window_support.h"

namespace {

using windowtest::WindowTest;

std::vector<WORD> Seen;  // messages that reached RecordingProc

LRESULT RecordingProc(HWND window, WORD message, WPARAM wParam, LPARAM lParam) {
  Seen.push_back(message);
  return DefWindowProc(window, message, wParam, lParam);
}

class Windows : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Seen.clear();
  }
  int Count(WORD message) const {
    int n = 0;
    for (WORD m : Seen) n += m == message;
    return n;
  }
};

TEST_F(Windows, CreatedIconicUntilShownNormally) {
  HWND window = MakeWindow(RecordingProc);
  ASSERT_NE(window, 0);
  RECT client;
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_TRUE(IsIconic(window));
  EXPECT_EQ(client.right, 0);
  EXPECT_EQ(Seen.front(), WM_CREATE);

  ShowWindow(window, SW_SHOWNORMAL);
  EXPECT_FALSE(IsIconic(window));
  RECT outer;
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  EXPECT_EQ(outer.left, 16);
  EXPECT_EQ(outer.right, 16 + 768);  // three quarters of 1024 x 768
  EXPECT_EQ(outer.bottom, 16 + 576);
  EXPECT_EQ(client.right, 768 - 8);
  EXPECT_EQ(client.bottom, 576 - 8 - 18 - 18);

  ShowWindow(window, SW_SHOWMINNOACTIVE);
  EXPECT_TRUE(IsIconic(window));
  EXPECT_EQ(events, (std::vector<std::string>{"title \"Title\"", "client 760 532", "client 0 0"}));
}

TEST_F(Windows, PostedMessagesComeBeforeTheQuitAndThePaint) {
  HWND window = MakeWindow(RecordingProc);
  ShowWindow(window, SW_SHOWNORMAL);  // leaves the window to be painted
  PostMessage(window, WM_USER + 5, 1, 2);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_USER + 5);
  EXPECT_EQ(msg.lParam, 2);
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_PAINT);
  DispatchMessage(&msg);  // DefWindowProc validates
  PostQuitMessage(7);
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7);
}

TEST_F(Windows, NoInputLeftClosesTheWindow) {
  HWND window = MakeWindow(RecordingProc);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));  // no input source: closed as a user would
  EXPECT_EQ(msg.message, WM_CLOSE);
  DispatchMessage(&msg);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(Count(WM_DESTROY), 1);
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));  // the procedure posted no quit: ended anyway
  EXPECT_EQ(msg.wParam, 1);
}

TEST_F(Windows, UpdateWindowPaintsOnlyWhatIsInvalidAndBeginPaintErases) {
  HWND window = MakeWindow(RecordingProc);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  UpdateWindow(window);
  EXPECT_EQ(Count(WM_PAINT), 1);
  EXPECT_EQ(events.back(), "paint idle");

  Surface surface;
  ASSERT_TRUE(GetWindowSurface(window, &surface));
  ASSERT_EQ(surface.width, 760);
  surface.pixels[0] = 0xFF000000;
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  EXPECT_EQ(surface.pixels[0], 0xFF000000u);  // not erased
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  EXPECT_EQ(surface.pixels[0], 0xFFFFFFFFu);
  EXPECT_EQ(Count(WM_PAINT), 3);
}

TEST_F(Windows, TitleAndClosing) {
  HWND window = MakeWindow(RecordingProc);
  SetWindowText(window, "a\\b.bmp");
  char title[4];
  EXPECT_EQ(GetWindowText(window, title, sizeof title), 3);
  EXPECT_STREQ(title, "a\\b");
  EXPECT_EQ(events.back(), "title \"a/b.bmp\"");
  SendMessage(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(Count(WM_DESTROY), 1);
}

// The bar's width is the window's less its two borders; the four items
// (80, 112, 96, 80 pixels) wrap onto as many rows as they need.
TEST_F(Windows, MenuBarWrapsForNarrowWindows) {
  HWND window = MakeWindow(RecordingProc);
  ShowWindow(window, SW_SHOWNORMAL);
  // Never narrower than the widest item, TEXT_MENU_RESIZE (96 + 16): no item is cut.
  const struct {
    int barWidth;
    int rows;
    int shownWidth;
  } cases[] = {{368, 1, 368}, {367, 2, 367}, {288, 2, 288}, {192, 2, 192},
               {191, 3, 191}, {112, 4, 112}, {100, 4, 112}, {40, 4, 112}};
  for (const auto& c : cases) {
    SetWindowPos(window, HWND_TOP, 0, 0, c.barWidth + 8, 300, SWP_NOMOVE);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, c.shownWidth) << c.barWidth;
    EXPECT_EQ(client.bottom, 300 - 8 - 18 - 18 * c.rows) << c.barWidth;
  }
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 16);  // SWP_NOMOVE kept the place

  RECT rect = {0, 0, 100, 50};
  AdjustWindowRect(&rect, 0x20CF0000, FALSE);
  EXPECT_EQ(rect.left, -4);
  EXPECT_EQ(rect.top, -22);
  EXPECT_EQ(rect.right, 104);
  EXPECT_EQ(rect.bottom, 54);
  rect = {0, 0, 100, 50};
  AdjustWindowRect(&rect, 0x20CF0000, TRUE);
  EXPECT_EQ(rect.top, -40);
}

TEST_F(Windows, PixelsOutsideTheClientAreaOrTheScreenAreNotVisible) {
  HWND window = MakeWindow(RecordingProc);
  EXPECT_FALSE(IsClientPixelVisible(window, 0, 0));  // iconic
  ShowWindow(window, SW_SHOWNORMAL);
  const struct {
    int x, y;
    bool visible;
  } inside[] = {{0, 0, true},   {759, 531, true}, {-1, 0, false},
                {0, -1, false}, {760, 0, false},  {0, 532, false}};
  for (const auto& c : inside) {
    EXPECT_EQ(IsClientPixelVisible(window, c.x, c.y), c.visible) << c.x << "," << c.y;
  }
  // The client area now starts at (904, 740) on the 1024 x 768 screen.
  SetWindowPos(window, HWND_TOP, 900, 700, 400, 300, 0);
  EXPECT_TRUE(IsClientPixelVisible(window, 119, 27));
  EXPECT_FALSE(IsClientPixelVisible(window, 120, 0));
  EXPECT_FALSE(IsClientPixelVisible(window, 0, 28));

  HDC dc = GetDC(window);
  EXPECT_EQ(GetPixel(dc, 119, 27), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 0, 28), CLR_INVALID);
  ReleaseDC(window, dc);
  ShowWindow(window, SW_SHOWMINIMIZED);
  EXPECT_FALSE(IsClientPixelVisible(window, 0, 0));
}

// A program whose windows nobody sees keeps no client images: the window
// has its size and which pixels are visible as before, shows white where
// visible, and drawing into it draws nothing.
TEST_F(Windows, WithoutClientImagesOnlyTheImageIsGone) {
  headless::KeepClientImages(false);
  HWND window = MakeWindow(RecordingProc);
  ShowWindow(window, SW_SHOWNORMAL);
  SetWindowPos(window, HWND_TOP, 900, 700, 400, 300, 0);
  RECT client;
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client.right, 392);
  EXPECT_EQ(client.bottom, 256);
  Surface surface;
  ASSERT_TRUE(GetWindowSurface(window, &surface));
  EXPECT_EQ(surface.pixels, nullptr);

  HDC dc = GetDC(window);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  EXPECT_TRUE(Rectangle(dc, 0, 0, 50, 20)) << "drawn, into nothing";
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 119, 27), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 0, 28), CLR_INVALID) << "off the screen";
  EXPECT_EQ(GetPixel(dc, 392, 0), CLR_INVALID) << "outside the client area";
  SelectObject(dc, old);
  DeleteObject(pen);
  ReleaseDC(window, dc);
  EXPECT_FALSE(headless::SaveClientImage("/dev/null"));

  headless::Reset();
  RegisterResources(&windowtest::Resources);
  window = MakeWindow(RecordingProc);
  ShowWindow(window, SW_SHOWNORMAL);
  ASSERT_TRUE(GetWindowSurface(window, &surface));
  EXPECT_NE(surface.pixels, nullptr) << "kept again after a reset";
}

TEST_F(Windows, TheScreenSizeSetsTheDefaultPlace) {
  headless::SetScreenSize(640, 480);
  HWND window = MakeWindow(RecordingProc);
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.right, 16 + 480);
  EXPECT_EQ(outer.bottom, 16 + 360);
}

}  // namespace
