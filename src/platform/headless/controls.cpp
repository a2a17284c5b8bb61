// SPDX-License-Identifier: MIT
// The headless backend's controls (headless.h), for what drives it: sinks,
// queued answers, handlers, the input source and the user's actions on the
// main window.
//
// Implemented: menu commands, drops, closing, minimizing and restoring the
// main window as user input; raw messages sent to it; the virtual screen's
// size and work area; pictures of the client area and of a bitmap. Not
// modelled: input for other windows (dialogs take theirs from the queue),
// the pointer and the keyboard.
#include <vector>

#include "platform/core/gdi/surface.h"
#include "platform/gdi.h"
#include "platform/headless/headless_state.h"

namespace headless {

void SetEventSink(std::function<void(const std::string& line)> sink) {
  TheState().eventSink = std::move(sink);
}

void SetErrorSink(std::function<void(const std::string& text)> sink) {
  TheState().errorSink = std::move(sink);
}

void QueueBoxAnswer(int id) {
  TheState().boxAnswers.push_back(id);
}

void QueueOpenAnswer(const std::string& nativePath) {
  TheState().openAnswers.push_back(nativePath);
}

void QueueDialogAction(const DialogAction& action) {
  TheState().dialogActions.push_back(action);
}

void SetBoxHandler(BoxHandler handler) {
  TheState().boxHandler = std::move(handler);
}

int UnansweredCount() {
  return TheState().unanswered;
}

void SetInputSource(std::function<bool()> source) {
  TheState().inputSource = std::move(source);
}

void PostInputMessage(WORD message, WPARAM wParam, LPARAM lParam) {
  wincore::PostInputMessage(wincore::MainWindow(), message, wParam, lParam);
}

void PostDrop(const std::vector<std::string>& nativePaths) {
  if (!wincore::DropFiles(wincore::MainWindow(), nativePaths)) Event("drop refused");
}

LRESULT DeliverMessage(WORD message, WPARAM wParam, LPARAM lParam) {
  HWND main = wincore::MainWindow();
  return main == 0 ? 0 : SendMessage(main, message, wParam, lParam);
}

void Minimize() {
  wincore::SetIconicByUser(wincore::MainWindow(), true);
}

void Restore() {
  wincore::SetIconicByUser(wincore::MainWindow(), false);
}

void SetScreenSize(int width, int height) {
  TheState().screenWidth = width > 0 ? width : 1;
  TheState().screenHeight = height > 0 ? height : 1;
}

void SetWorkArea(const RECT& area) {
  TheState().workArea = area;
}

void KeepClientImages(bool keep) {
  TheState().clientImages = keep;
}

HWND MainWindowHandle() {
  return wincore::MainWindow();
}

bool SaveClientImage(const std::string& nativePath) {
  Surface surface;
  HWND main = wincore::MainWindow();
  if (main == 0 || !GetWindowSurface(main, &surface) || surface.pixels == nullptr) return false;
  return WriteSurfaceBmp(surface, nativePath);
}

// A row at a time: a bitmap that keeps its picture's indices is written
// from them, and its words are never needed.
bool SaveBitmapImage(HBITMAP bitmap, const std::string& nativePath) {
  BITMAP size{};
  if (GetObject(bitmap, sizeof size, &size) != sizeof size) return false;
  std::vector<uint32_t> row(static_cast<size_t>(size.bmWidth));
  return WriteRowsBmp(
      size.bmWidth, size.bmHeight, [&](int y) { return ReadBitmapRow(bitmap, y, row.data()); },
      nativePath);
}

void Reset() {
  wincore::ResetAll();
  State& state = TheState();
  state = State();
}

}  // namespace headless
