// SPDX-License-Identifier: MIT
// Internal to the window core: the window table and the lookups that the
// core's files share. Backends use backend.h instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/windows/backend.h"
#include "platform/user.h"

namespace wincore {

struct Window {
  HWND handle = 0;
  bool isDialog = false;
  WNDPROC proc = nullptr;        // top-level windows
  DLGPROC dialogProc = nullptr;  // dialogs
  HWND owner = 0;
  UINT classStyle = 0;
  HBRUSH background = 0;
  const MenuResource* menu = nullptr;
  std::string title;  // CP932
  WindowState state{};
  ClientPlace client{};
  std::vector<uint32_t> image;  // client area, client.width x client.height
  bool invalid = false;
  bool erase = false;
  bool acceptsDrops = false;
  bool destroying = false;
};

// The live window with this handle, or null.
Window* FindWindow(HWND handle);
// Makes a new entry with a fresh handle; null when the table is full.
Window* AddWindow();
// Forgets a window and its queued messages (its native window must already
// be gone).
void RemoveWindow(HWND handle);
// Takes a window out of the table, and nothing else: see RemoveWindow.
void EraseWindow(HWND handle);
// Every live window's handle, lowest first.
std::vector<HWND> WindowHandles();
// Handles are given from 1 again (ResetAll, with the table empty).
void ResetHandles();

// Sends the window's state to the backend and takes the client place back;
// a changed client size reallocates the image (white), invalidates it and
// sends WM_SIZE.
void ApplyState(Window* window);
// Widens a window with a menu to its widest item and its frame; true when
// it was narrower.
bool KeepMenuWidth(Window* window);
void TakeClientPlace(Window* window, const ClientPlace& client);
// Marks the whole client area for painting.
void Invalidate(Window* window, bool erase);
// Drops every queued message for a window that goes away.
void ForgetMessages(HWND handle);

// Registered resources.
const MenuResource* FindMenuResource(const char* name);
const DialogResource* FindDialogResource(const char* name);
const IconResource* FindIconResource(HICON icon);

// Disables an owner window while a modal box or dialog is open, and enables
// it again afterwards if it was enabled before.
class ModalOwner {
 public:
  explicit ModalOwner(HWND owner);
  ~ModalOwner();
  ModalOwner(const ModalOwner&) = delete;
  ModalOwner& operator=(const ModalOwner&) = delete;

 private:
  HWND owner_;
  bool wasEnabled_;
};

// Pixel value of white in a client image.
constexpr uint32_t WhitePixel = 0xFFFFFFFFu;

// Empties the class table, the message queue and the drop table (ResetAll).
void ResetClasses();
void ResetMessages();
void ResetDrops();
void ResetDialogs();
void ResetInstances();

}  // namespace wincore
