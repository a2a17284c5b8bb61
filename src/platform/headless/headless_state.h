// SPDX-License-Identifier: MIT
// Internal to the headless backend: its one state record (queued answers,
// handlers, the virtual screen, what each window last showed) and the event
// and error lines it writes.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/core/gdi/surface.h"
#include "platform/core/windows/backend.h"
#include "platform/headless/headless.h"

namespace headless {

struct NativeWindow {
  const MenuResource* menu = nullptr;
  int clientWidth = 0;
  int clientHeight = 0;
};

struct State {
  std::function<void(const std::string&)> eventSink;
  std::function<void(const std::string&)> errorSink;
  std::deque<int> boxAnswers;
  std::deque<std::string> openAnswers;  // empty: cancel
  std::deque<DialogAction> dialogActions;
  BoxHandler boxHandler;
  std::function<bool()> inputSource;
  int unanswered = 0;
  int screenWidth = 1024;
  int screenHeight = 768;
  RECT workArea{0, 0, 0, 0};  // empty: the whole screen
  bool clientImages = true;
  std::map<HWND, NativeWindow> windows;
};

State& TheState();

void Event(const std::string& line);
// An answer that was missing or did not fit: reported, and counted.
void AnswerError(const std::string& text);
// A text in double quotes with `"` and `\` escaped.
std::string Quoted(const std::string& utf8);
// A program text (CP932) as the user sees it, quoted.
std::string QuotedText(const char* cp932);

// A 24-bit BMP file of a surface; false when it cannot be written.
bool WriteSurfaceBmp(const Surface& surface, const std::string& nativePath);
// The same of a picture `width` x `height` whose row y (from the top) `rowAt`
// gives as words, or nullptr when it cannot.
bool WriteRowsBmp(int width, int height, const std::function<const uint32_t*(int y)>& rowAt,
                  const std::string& nativePath);

}  // namespace headless
