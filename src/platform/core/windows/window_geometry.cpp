// SPDX-License-Identifier: MIT
// Window geometry: the frame around the client area, sizes the program sets,
// the client image and which of its pixels the screen shows.
#include <new>

#include "platform/core/gdi/surface.h"
#include "platform/core/windows/window_core.h"

namespace wincore {
namespace {

constexpr WORD SIZE_RESTORED = 0;
constexpr WORD SIZE_MINIMIZED = 1;

// Width of each side of the frame for a style.
int BorderFor(DWORD style, const FrameMetrics& metrics) {
  if (style & WS_THICKFRAME) return metrics.border;
  if (style & WS_BORDER) return 1;
  return 0;
}

int CaptionFor(DWORD style, const FrameMetrics& metrics) {
  return (style & WS_CAPTION) == WS_CAPTION ? metrics.caption : 0;
}

}  // namespace

ClientPlace ComputeClientPlace(const WindowState& state, const MenuResource* menu) {
  FrameMetrics metrics = backend::GetFrameMetrics();
  int border = BorderFor(state.style, metrics);
  int width = state.rect.right - state.rect.left;
  int top = border + CaptionFor(state.style, metrics) +
            (menu ? backend::MenuBarRows(menu, width) * metrics.menuRow : 0);
  ClientPlace place;
  place.x = state.rect.left + border;
  place.y = state.rect.top + top;
  place.width = width - 2 * border;
  place.height = state.rect.bottom - state.rect.top - top - border;
  if (place.width < 0 || place.height < 0 || state.iconic || !state.visible) {
    place.width = 0;
    place.height = 0;
  }
  return place;
}

void TakeClientPlace(Window* window, const ClientPlace& client) {
  bool resized = client.width != window->client.width || client.height != window->client.height;
  window->client = client;
  if (!resized) return;
  // A client area too large for the memory left keeps no image: nothing is
  // drawn in it or shown from it, as for a window with no client area. Nor
  // does a window that nobody sees.
  try {
    if (backend::KeepsClientImages()) {
      window->image.assign(static_cast<size_t>(client.width) * client.height, WhitePixel);
    } else {
      std::vector<uint32_t>().swap(window->image);
    }
  } catch (const std::bad_alloc&) {
    std::vector<uint32_t>().swap(window->image);
  }
  Invalidate(window, true);
  LPARAM size = static_cast<LPARAM>((static_cast<DWORD>(client.height) << 16) |
                                    static_cast<WORD>(client.width));
  SendMessage(window->handle, WM_SIZE, window->state.iconic ? SIZE_MINIMIZED : SIZE_RESTORED, size);
}

// A window with a menu is never narrower than its widest menu item and its
// frame, so that no item is cut; Windows keeps a captioned window at a
// smallest width too. This holds for the user's own resizing as well.
bool KeepMenuWidth(Window* window) {
  if (window->menu == nullptr) return false;
  const int least = backend::WidestMenuItem(window->menu) +
                    2 * BorderFor(window->state.style, backend::GetFrameMetrics());
  RECT& rect = window->state.rect;
  if (rect.right - rect.left >= least) return false;
  rect.right = rect.left + least;
  return true;
}

void ApplyState(Window* window) {
  if (window->isDialog) return;  // dialogs live in their backend's modal loop
  KeepMenuWidth(window);
  HWND handle = window->handle;
  ClientPlace client = backend::ApplyWindowState(handle, window->state);
  window = FindWindow(handle);
  if (window != nullptr) TakeClientPlace(window, client);
}

}  // namespace wincore

using wincore::FindWindow;
using wincore::Window;

BOOL SetWindowPos(HWND handle, HWND, int x, int y, int width, int height, UINT flags) {
  Window* window = FindWindow(handle);
  if (window == nullptr) return FALSE;
  RECT& rect = window->state.rect;
  if (!(flags & SWP_NOMOVE)) {
    rect.right += x - rect.left;
    rect.bottom += y - rect.top;
    rect.left = x;
    rect.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    rect.right = rect.left + (width < 0 ? 0 : width);
    rect.bottom = rect.top + (height < 0 ? 0 : height);
  }
  wincore::ApplyState(window);
  return TRUE;
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
  Window* window = FindWindow(handle);
  if (window == nullptr || rect == nullptr) return FALSE;
  *rect = window->state.rect;
  return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
  Window* window = FindWindow(handle);
  if (window == nullptr || rect == nullptr) return FALSE;
  *rect = {0, 0, window->client.width, window->client.height};
  return TRUE;
}

BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
  if (action != SPI_GETWORKAREA || value == nullptr) return FALSE;
  *static_cast<RECT*>(value) = backend::WorkArea(wincore::MainWindow());
  return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL hasMenu) {
  if (rect == nullptr) return FALSE;
  FrameMetrics metrics = backend::GetFrameMetrics();
  int border = wincore::BorderFor(style, metrics);
  rect->left -= border;
  rect->right += border;
  rect->top -= border + wincore::CaptionFor(style, metrics) + (hasMenu ? metrics.menuRow : 0);
  rect->bottom += border;
  return TRUE;
}

bool GetWindowSurface(HWND handle, Surface* surface) {
  Window* window = FindWindow(handle);
  if (window == nullptr || surface == nullptr || window->isDialog) return false;
  // A window without an image (nobody sees it) has nothing to draw into.
  const bool kept = !window->image.empty();
  surface->width = kept ? window->client.width : 0;
  surface->height = kept ? window->client.height : 0;
  surface->stride = surface->width;
  surface->pixels = kept ? window->image.data() : nullptr;
  // A client image too large for the memory: nothing to draw into. Without
  // images at all (nobody sees the windows): everything drawn is clipped.
  return kept || !backend::KeepsClientImages();
}

bool IsClientPixelVisible(HWND handle, int x, int y) {
  Window* window = FindWindow(handle);
  if (window == nullptr || !window->state.visible || window->state.iconic) return false;
  if (x < 0 || y < 0 || x >= window->client.width || y >= window->client.height) return false;
  int screenWidth = 0, screenHeight = 0;
  backend::GetScreenSize(&screenWidth, &screenHeight);
  long sx = static_cast<long>(window->client.x) + x;
  long sy = static_cast<long>(window->client.y) + y;
  return sx >= 0 && sy >= 0 && sx < screenWidth && sy < screenHeight;
}
