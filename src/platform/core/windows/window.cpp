// SPDX-License-Identifier: MIT
// Windows: window classes, creation and destruction, the state the program
// sets (shown, iconic, enabled, title), and the default window procedure.
#include "platform/case_fold.h"
#include "platform/core/text/text_internal.h"
#include "platform/core/windows/window_core.h"

namespace wincore {
namespace {

constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;

struct WindowClassEntry {
  WNDCLASS record;
  std::string name;
  std::string menuName;
};

std::vector<WindowClassEntry> Classes;

const WindowClassEntry* FindClass(const char* name) {
  if (name == nullptr) return nullptr;
  for (const WindowClassEntry& entry : Classes) {
    if (EqualIgnoringAsciiCase(entry.name, name)) return &entry;
  }
  return nullptr;
}

// Where CW_USEDEFAULT asks for it, the backend's default rectangle.
RECT CreationRect(int x, int y, int width, int height) {
  RECT fallback = backend::DefaultWindowRect();
  RECT rect;
  rect.left = x == CW_USEDEFAULT ? fallback.left : x;
  rect.top = x == CW_USEDEFAULT ? fallback.top : y;
  int w = width == CW_USEDEFAULT ? fallback.right - fallback.left : width;
  int h = width == CW_USEDEFAULT ? fallback.bottom - fallback.top : height;
  rect.right = rect.left + (w < 0 ? 0 : w);
  rect.bottom = rect.top + (h < 0 ? 0 : h);
  return rect;
}

}  // namespace

void RemoveWindow(HWND handle) {
  ForgetMessages(handle);
  EraseWindow(handle);
}

void ResetClasses() {
  Classes.clear();
}

void ResetAll() {
  for (HWND handle : WindowHandles()) {
    backend::DestroyNativeWindow(handle);
    RemoveWindow(handle);
  }
  ResetHandles();
  ResetClasses();
  ResetMessages();
  ResetDrops();
  ResetDialogs();
  ResetInstances();
}

}  // namespace wincore

using wincore::FindWindow;
using wincore::Window;

WORD RegisterClass(const WNDCLASS* wndClass) {
  static WORD nextAtom = 0xC000;
  if (wndClass == nullptr || wndClass->lpszClassName == nullptr ||
      wndClass->lpszClassName[0] == '\0' || wndClass->lpfnWndProc == nullptr) {
    return 0;
  }
  if (wincore::FindClass(wndClass->lpszClassName) != nullptr) return 0;
  wincore::WindowClassEntry entry{*wndClass, wndClass->lpszClassName,
                                  wndClass->lpszMenuName ? wndClass->lpszMenuName : ""};
  entry.record.lpszClassName = nullptr;  // the entry keeps its own copies
  entry.record.lpszMenuName = nullptr;
  wincore::Classes.push_back(entry);
  return nextAtom == 0xFFFF ? nextAtom : nextAtom++;
}

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU, HINSTANCE, void*) {
  const wincore::WindowClassEntry* windowClass = wincore::FindClass(className);
  if (windowClass == nullptr) return 0;
  Window* window = wincore::AddWindow();
  if (window == nullptr) return 0;
  window->proc = windowClass->record.lpfnWndProc;
  window->owner = parent;
  window->classStyle = windowClass->record.style;
  window->background = windowClass->record.hbrBackground;
  window->menu = wincore::FindMenuResource(windowClass->menuName.c_str());
  window->title = title ? title : "";
  window->state.rect = wincore::CreationRect(x, y, width, height);
  window->state.visible = false;
  window->state.iconic = (style & WS_MINIMIZE) != 0;
  window->state.enabled = true;
  window->state.style = style;
  HWND handle = window->handle;
  if (!backend::CreateNativeWindow(handle, window->title.c_str(), window->menu,
                                   wincore::FindIconResource(windowClass->record.hIcon))) {
    wincore::RemoveWindow(handle);
    return 0;
  }
  wincore::ApplyState(window);
  if (window->proc(handle, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(handle);
    return 0;
  }
  window = FindWindow(handle);  // WM_CREATE may have destroyed it
  if (window == nullptr) return 0;
  if (style & WS_VISIBLE)
    ShowWindow(handle, window->state.iconic ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
  return handle;
}

BOOL ShowWindow(HWND handle, int showState) {
  Window* window = FindWindow(handle);
  if (window == nullptr) return FALSE;
  BOOL wasVisible = window->state.visible ? TRUE : FALSE;
  bool wasIconic = window->state.iconic;
  switch (showState) {
    case SW_HIDE:
      window->state.visible = false;
      break;
    case SW_SHOWMINIMIZED:
    case 6:  // SW_MINIMIZE
    case SW_SHOWMINNOACTIVE:
      window->state.visible = true;
      window->state.iconic = true;
      break;
    case 5:  // SW_SHOW
    case 8:  // SW_SHOWNA
      window->state.visible = true;
      break;
    default:  // SW_SHOWNORMAL, SW_RESTORE and the rest: shown at its own size
      window->state.visible = true;
      window->state.iconic = false;
      break;
  }
  wincore::ApplyState(window);
  if (wasIconic && !window->state.iconic) wincore::Invalidate(window, true);
  return wasVisible;
}

BOOL DestroyWindow(HWND handle) {
  Window* window = FindWindow(handle);
  if (window == nullptr || window->destroying) return FALSE;
  window->destroying = true;
  if (window->isDialog) {
    if (window->dialogProc) window->dialogProc(handle, WM_DESTROY, 0, 0);
  } else {
    window->proc(handle, WM_DESTROY, 0, 0);
  }
  backend::DestroyNativeWindow(handle);
  wincore::RemoveWindow(handle);
  return TRUE;
}

BOOL IsWindow(HWND handle) {
  return FindWindow(handle) != nullptr ? TRUE : FALSE;
}

BOOL IsIconic(HWND handle) {
  Window* window = FindWindow(handle);
  return window != nullptr && window->state.iconic ? TRUE : FALSE;
}

BOOL OpenIcon(HWND handle) {
  if (!IsIconic(handle)) return FALSE;
  ShowWindow(handle, SW_SHOWNORMAL);
  return TRUE;
}

BOOL IsWindowEnabled(HWND handle) {
  Window* window = FindWindow(handle);
  return window != nullptr && window->state.enabled ? TRUE : FALSE;
}

BOOL EnableWindow(HWND handle, BOOL enable) {
  Window* window = FindWindow(handle);
  if (window == nullptr) return FALSE;
  BOOL wasDisabled = window->state.enabled ? FALSE : TRUE;
  window->state.enabled = enable != FALSE;
  wincore::ApplyState(window);
  return wasDisabled;
}

void SetWindowText(HWND handle, const char* text) {
  Window* window = FindWindow(handle);
  if (window == nullptr) return;
  window->title = text ? text : "";
  backend::SetNativeTitle(handle, window->title.c_str());
}

int GetWindowText(HWND handle, char* buffer, int size) {
  Window* window = FindWindow(handle);
  if (window == nullptr) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
  }
  return CopyText(buffer, size, window->title.c_str());
}

namespace wincore {

void SetIconicByUser(HWND handle, bool iconic) {
  Window* window = FindWindow(handle);
  if (window == nullptr || window->isDialog || window->state.iconic == iconic) return;
  ShowWindow(handle, iconic ? SW_SHOWMINIMIZED : SW_RESTORE);
}

void WindowMovedByUser(HWND handle, const RECT& rect, const ClientPlace& client) {
  Window* window = FindWindow(handle);
  if (window == nullptr) return;
  window->state.rect = rect;
  // A window manager that let the window become narrower than its menu
  // (one that ignores the native window's least width) is answered by
  // widening it again.
  if (!window->state.iconic && KeepMenuWidth(window)) {
    ApplyState(window);
    return;
  }
  TakeClientPlace(window, client);
}

}  // namespace wincore

LRESULT DefWindowProc(HWND handle, WORD message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(handle);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(handle, &paint);
      EndPaint(handle, &paint);
      return 0;
    }
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case wincore::SC_CLOSE:
          SendMessage(handle, WM_CLOSE, 0, 0);
          break;
        case wincore::SC_MINIMIZE:
          ShowWindow(handle, SW_SHOWMINIMIZED);
          break;
        case wincore::SC_RESTORE:
          ShowWindow(handle, SW_RESTORE);
          break;
      }
      return 0;
    default:
      return 0;
  }
}
