// SPDX-License-Identifier: MIT
// The paint cycle: invalid windows, BeginPaint/EndPaint (erasing with the
// class brush), UpdateWindow, and window device contexts from GetDC.
#include <algorithm>

#include "platform/core/gdi/surface.h"
#include "platform/core/windows/window_core.h"

namespace wincore {

void Invalidate(Window* window, bool erase) {
  window->invalid = true;
  window->erase = window->erase || erase;
}

}  // namespace wincore

using wincore::FindWindow;
using wincore::Window;

// The whole client area is invalidated whatever the rectangle: the program
// repaints all of it on every WM_PAINT.
BOOL InvalidateRect(HWND handle, const RECT*, BOOL erase) {
  Window* window = FindWindow(handle);
  if (window == nullptr || window->isDialog) return FALSE;
  wincore::Invalidate(window, erase != FALSE);
  return TRUE;
}

BOOL UpdateWindow(HWND handle) {
  Window* window = FindWindow(handle);
  if (window == nullptr) return FALSE;
  if (window->invalid && window->state.visible && !window->state.iconic &&
      window->client.width > 0 && window->client.height > 0) {
    SendMessage(handle, WM_PAINT, 0, 0);
  }
  return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
  Window* window = FindWindow(handle);
  if (window == nullptr || paint == nullptr) return 0;
  // The class brush is the stock white one (the only background in use).
  if (window->erase && window->background != 0) {
    std::fill(window->image.begin(), window->image.end(), wincore::WhitePixel);
  }
  paint->fErase = FALSE;
  paint->rcPaint = {0, 0, window->client.width, window->client.height};
  window->invalid = false;
  window->erase = false;
  paint->hdc = CreateWindowDC(handle);
  return paint->hdc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  bool picture = paint->hdc != 0 && WindowDCDrewPicture(paint->hdc);
  if (paint->hdc != 0) DeleteWindowDC(paint->hdc);
  if (FindWindow(handle) == nullptr) return FALSE;
  backend::ShowWindowImage(handle, picture ? ImageChange::PicturePaint : ImageChange::IdlePaint);
  return TRUE;
}

HDC GetDC(HWND handle) {
  if (FindWindow(handle) == nullptr) return 0;
  return CreateWindowDC(handle);
}

int ReleaseDC(HWND handle, HDC dc) {
  if (dc == 0) return 0;
  DeleteWindowDC(dc);
  if (FindWindow(handle) != nullptr) backend::ShowWindowImage(handle, ImageChange::Drawing);
  return 1;
}
