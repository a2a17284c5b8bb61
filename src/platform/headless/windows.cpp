// SPDX-License-Identifier: MIT
// The headless backend's window half (backend.h), and its state record
// (headless_state.h): fixed frame metrics, the virtual screen, and the event
// lines of what a user would see (title, client size, paint).
//
// Implemented: frame metrics (border 4, caption 18, menu rows of 18 that
// wrap, items measured in the default font's cells, each 16 wider than its
// text, "&" left out), a virtual screen (1024 x 768 by default) and its
// work area (the whole screen unless a test sets one), the default
// rectangle (16, 16) with three quarters of the screen's width and height,
// input from the input source, event lines.
// Not modelled: overlapping windows, icons, a window moved or resized by
// the user (only minimize and restore come as input).
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/gdi/font.h"
#include "platform/encoding.h"
#include "platform/headless/headless_state.h"
#include "platform/kernel.h"

namespace {

constexpr FrameMetrics Metrics = {4, 18, 18};

// Menu texts are measured in the default font's cells, as TextOut draws,
// without the "&" that marks a mnemonic ("&&" is one "&").
int ItemWidth(const MenuResource* menu, int index) {
  std::string shown;
  for (const char* c = menu->items[index].text; *c != '\0'; ++c) {
    if (*c == '&' && *++c == '\0') break;
    shown += *c;
  }
  return TextWidth(shown.c_str(), static_cast<int>(shown.size())) + 16;
}

}  // namespace

namespace backend {

FrameMetrics GetFrameMetrics() {
  return Metrics;
}

int MenuBarRows(const MenuResource* menu, int windowWidth) {
  if (menu == nullptr || menu->count <= 0) return 0;
  int barWidth = windowWidth - 2 * Metrics.border;
  int rows = 1;
  int x = 0;
  for (int i = 0; i < menu->count; i++) {
    int width = ItemWidth(menu, i);
    if (x > 0 && x + width > barWidth) {
      rows++;
      x = 0;
    }
    x += width;
  }
  return rows;
}

int WidestMenuItem(const MenuResource* menu) {
  int widest = 0;
  for (int i = 0; menu != nullptr && i < menu->count; i++)
    widest = std::max(widest, ItemWidth(menu, i));
  return widest;
}

void GetScreenSize(int* width, int* height) {
  *width = headless::TheState().screenWidth;
  *height = headless::TheState().screenHeight;
}

RECT WorkArea(HWND) {
  const headless::State& state = headless::TheState();
  const RECT& area = state.workArea;
  if (area.right > area.left && area.bottom > area.top) return area;
  return {0, 0, state.screenWidth, state.screenHeight};
}

bool KeepsClientImages() {
  return headless::TheState().clientImages;
}

RECT DefaultWindowRect() {
  const headless::State& state = headless::TheState();
  return {16, 16, 16 + state.screenWidth * 3 / 4, 16 + state.screenHeight * 3 / 4};
}

bool CreateNativeWindow(HWND window, const char* title, const MenuResource* menu,
                        const IconResource*) {
  headless::NativeWindow native;
  native.menu = menu;
  headless::TheState().windows[window] = native;
  headless::Event("title " + headless::QuotedText(title));
  return true;
}

void DestroyNativeWindow(HWND window) {
  headless::TheState().windows.erase(window);
}

void SetNativeTitle(HWND, const char* title) {
  // A run sets its progress in the title every ten rows: with nobody to tell
  // (pictrim-cut), no line is made of it.
  if (headless::TheState().eventSink) headless::Event("title " + headless::QuotedText(title));
}

ClientPlace ApplyWindowState(HWND window, const WindowState& state) {
  headless::NativeWindow& native = headless::TheState().windows[window];
  ClientPlace place = wincore::ComputeClientPlace(state, native.menu);
  if (place.width != native.clientWidth || place.height != native.clientHeight) {
    native.clientWidth = place.width;
    native.clientHeight = place.height;
    headless::Event("client " + std::to_string(place.width) + " " + std::to_string(place.height));
  }
  return place;
}

void ShowWindowImage(HWND, ImageChange change) {
  if (change == ImageChange::IdlePaint) headless::Event("paint idle");
  if (change == ImageChange::PicturePaint) headless::Event("paint picture");
}

bool WaitForInput() {
  // Taken out first: the source may replace itself.
  std::function<bool()> source = headless::TheState().inputSource;
  return source ? source() : false;
}

}  // namespace backend

namespace headless {

State& TheState() {
  static State state;
  return state;
}

void Event(const std::string& line) {
  if (TheState().eventSink) TheState().eventSink(line);
}

void AnswerError(const std::string& text) {
  TheState().unanswered++;
  if (TheState().errorSink) {
    TheState().errorSink(text);
  } else {
    std::fprintf(stderr, "error: %s\n", text.c_str());
  }
}

std::string Quoted(const std::string& utf8) {
  std::string quoted;
  for (char c : utf8) {
    // A line break stays inside its event line.
    if (c == '\n') {
      quoted += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  // Other control characters are escaped too: events go to a terminal.
  // Appended, not "\"" + std::string&&: GCC 12 warns of an overlapping copy
  // there (-Wrestrict) at -O2.
  std::string line = "\"";
  line += EscapeControls(quoted);
  line += '"';
  return line;
}

std::string QuotedText(const char* cp932) {
  return Quoted(DisplayText(cp932 ? cp932 : ""));
}

}  // namespace headless
