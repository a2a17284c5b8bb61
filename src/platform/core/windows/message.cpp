// SPDX-License-Identifier: MIT
// The message queue: posting, sending, and the loop's GetMessage (with
// WM_PAINT made when the queue is empty and a window waits to be painted, and
// the quit message).
#include <cstdio>
#include <deque>

#include "platform/core/windows/window_core.h"

namespace wincore {
namespace {

std::deque<MSG> Queue;
bool QuitPending = false;
int QuitCode = 0;
// GetMessage found no input left once and closed the main window.
bool ClosedForLackOfInput = false;

// A window whose invalid client area is on screen, or 0.
HWND WindowToPaint() {
  for (HWND handle : WindowHandles()) {
    Window* window = FindWindow(handle);
    if (window->invalid && !window->isDialog && window->state.visible && !window->state.iconic &&
        window->client.width > 0 && window->client.height > 0) {
      return handle;
    }
  }
  return 0;
}

// The next message without waiting for input; false when there is none.
bool TakeWaitingMessage(MSG* msg) {
  if (!Queue.empty()) {
    *msg = Queue.front();
    Queue.pop_front();
    return true;
  }
  if (QuitPending) {
    QuitPending = false;
    *msg = {0, WM_QUIT, static_cast<WPARAM>(QuitCode), 0};
    return true;
  }
  HWND paint = WindowToPaint();
  if (paint != 0) {
    *msg = {paint, WM_PAINT, 0, 0};
    return true;
  }
  return false;
}

// No input will ever come: end the program as a close of its window would,
// and if even that does not end it, with a quit message of code 1.
void EndForLackOfInput() {
  HWND main = MainWindow();
  if (!ClosedForLackOfInput && main != 0) {
    ClosedForLackOfInput = true;
    PostMessage(main, WM_CLOSE, 0, 0);
    return;
  }
  std::fprintf(stderr, "pictrim: no more input, and the program did not end\n");
  PostQuitMessage(1);
}

}  // namespace

void ForgetMessages(HWND handle) {
  for (auto it = Queue.begin(); it != Queue.end();) {
    it = it->hwnd == handle ? Queue.erase(it) : it + 1;
  }
}

void ResetMessages() {
  Queue.clear();
  QuitPending = false;
  QuitCode = 0;
  ClosedForLackOfInput = false;
}

bool HasWaitingMessages() {
  return !Queue.empty() || QuitPending || WindowToPaint() != 0;
}

void DispatchWaitingMessages() {
  // Messages posted while dispatching wait for the next round, so a window
  // that keeps posting cannot hold the modal loop here.
  size_t count = Queue.size();
  for (size_t i = 0; i < count && !Queue.empty(); i++) {
    MSG msg = Queue.front();
    Queue.pop_front();
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      continue;
    }
    DispatchMessage(&msg);
  }
  for (int rounds = 0; rounds < 16; rounds++) {
    HWND paint = WindowToPaint();
    if (paint == 0) break;
    MSG msg = {paint, WM_PAINT, 0, 0};
    DispatchMessage(&msg);
  }
}

bool PostInputMessage(HWND handle, WORD message, WPARAM wParam, LPARAM lParam) {
  Window* window = FindWindow(handle);
  if (window == nullptr || !window->state.enabled) return false;
  // An icon shows no menu bar, so no menu command can come from the user.
  if (message == WM_COMMAND && window->state.iconic) return false;
  return PostMessage(handle, message, wParam, lParam) != FALSE;
}

}  // namespace wincore

using wincore::FindWindow;
using wincore::Window;

BOOL GetMessage(MSG* msg, HWND, UINT, UINT) {
  if (msg == nullptr) return FALSE;
  while (!wincore::TakeWaitingMessage(msg)) {
    if (!backend::WaitForInput()) wincore::EndForLackOfInput();
  }
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG*) {
  return FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr || msg->hwnd == 0) return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessage(HWND handle, WORD message, WPARAM wParam, LPARAM lParam) {
  if (handle != 0 && FindWindow(handle) == nullptr) return FALSE;
  wincore::Queue.push_back({handle, message, wParam, lParam});
  return TRUE;
}

LRESULT SendMessage(HWND handle, WORD message, WPARAM wParam, LPARAM lParam) {
  Window* window = FindWindow(handle);
  if (window == nullptr) return 0;
  if (window->isDialog) {
    return window->dialogProc ? window->dialogProc(handle, message, wParam, lParam) : 0;
  }
  return window->proc(handle, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  wincore::QuitPending = true;
  wincore::QuitCode = exitCode;
}
