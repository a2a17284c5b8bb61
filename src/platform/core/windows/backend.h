// SPDX-License-Identifier: MIT
// Internal to the layer: what the shared window core needs from a backend
// (Qt or headless, chosen at link time), and the core's entry points through
// which a backend turns user input into messages.
//
// The core owns every window, its state, its client image (see surface.h),
// the message queue, dialogs and drops. A backend only mirrors that state in
// something the user sees, runs the modal user interfaces, and reports what
// the user did. All texts handed across are CP932 unless a name says Utf8;
// a backend shows them with DisplayText (encoding.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"
#include "platform/user.h"

// ---- Shared records ----------------------------------------------------------

// Fixed parts of a top-level window's frame, in pixels.
struct FrameMetrics {
  int border;   // each side
  int caption;  // the title bar
  int menuRow;  // one row of the menu bar
};

// What the core wants a native window to be.
struct WindowState {
  RECT rect;  // the whole window, screen coordinates (the restored rectangle when iconic)
  bool visible;
  bool iconic;
  bool enabled;
  DWORD style;  // the window's style (frame, caption)
};

// Where the client area really is, as the backend made it.
struct ClientPlace {
  int x, y;           // its top-left corner on the screen
  int width, height;  // 0 x 0 while the window is iconic or hidden
};

// A modal dialog as the core holds it: the controls of its template, with
// the texts and check states that the program and the user change.
struct DialogControl {
  int id;                 // -1 for a label
  std::string className;  // "EDIT", "BUTTON", "STATIC"
  DWORD style;
  std::string text;  // CP932
  int checked;       // check boxes: 0 or 1
  int x, y, cx, cy;  // dialog units
};

struct DialogModel {
  HWND handle;  // the dialog's window handle, given to its procedure
  HWND owner;   // 0 when none
  const DialogResource* resource;
  std::vector<DialogControl> controls;  // in template order
  bool ended;                           // set by EndDialog
  int result;
};

// The Open dialog's request, taken from an OPENFILENAME record.
struct OpenDialogRequest {
  HWND owner;
  std::string title;  // empty: the backend's own
  std::vector<std::pair<std::string, std::string>>
      filters;              // (description, patterns ";"-separated)
  int filterIndex;          // 1-based; 0 means the first
  std::string initialDir;   // CP932 program path, may be empty
  std::string initialName;  // CP932, may be empty
  DWORD flags;
};

// What a paint or a drawing changed in the client image.
enum class ImageChange {
  Drawing,       // a GetDC/ReleaseDC pair drew into it
  IdlePaint,     // a WM_PAINT cycle that drew no picture
  PicturePaint,  // a WM_PAINT cycle in which a picture was blitted (WindowDCDrewPicture)
};

// ---- Implemented by the backend ------------------------------------------------

namespace backend {

FrameMetrics GetFrameMetrics();
// Rows the menu bar takes in a window of this outer width (at least 1; items
// wrap onto further rows when they do not fit side by side).
int MenuBarRows(const MenuResource* menu, int windowWidth);
// The width of the menu's widest item as its bar draws it (0 for no menu).
int WidestMenuItem(const MenuResource* menu);
void GetScreenSize(int* width, int* height);
// The screen's area less the desktop's panels, where windows belong: of the
// screen `window` is on (the primary screen for 0).
RECT WorkArea(HWND window);
// False when nobody sees the windows (pictrim-cut): they keep no client
// image, and what is drawn into them is dropped (see surface.h).
bool KeepsClientImages();
// The rectangle a window gets for CW_USEDEFAULT.
RECT DefaultWindowRect();

// A native top-level window for a core window. `menu` and `icon` may be null.
bool CreateNativeWindow(HWND window, const char* title, const MenuResource* menu,
                        const IconResource* icon);
void DestroyNativeWindow(HWND window);
void SetNativeTitle(HWND window, const char* title);
// Makes the native window follow `state` and returns where its client area
// now is. The core reallocates the client image when the size changed.
ClientPlace ApplyWindowState(HWND window, const WindowState& state);
// The client image changed (GetWindowSurface has the pixels): show it.
void ShowWindowImage(HWND window, ImageChange change);

// Called by GetMessage when no message is waiting: blocks until the user's
// input has been posted through the core functions below. False when no
// input can ever come.
bool WaitForInput();

// Modal user interfaces. The core disables the owner around each and
// enables it again afterwards. A backend with a nested event loop calls
// wincore::DispatchWaitingMessages while it runs, so that windows repaint.
// MB_OK or MB_YESNO; returns IDOK, IDYES, IDNO or IDCANCEL.
int RunMessageBox(HWND owner, const char* text, const char* caption, UINT type);
// Runs until dialog->ended, reporting the user's actions through
// wincore::DialogCommand / DialogEnter / DialogTyped.
void RunDialog(DialogModel* dialog);
// The program changed control `index`'s text or check state while the
// dialog runs (SetDlgItemText, BM_SETCHECK, an auto check box).
void DialogControlChanged(DialogModel* dialog, int index);
// True with the chosen native path (UTF-8, "/"), false when cancelled.
bool RunOpenDialog(const OpenDialogRequest& request, std::string* nativePath);

}  // namespace backend

// ---- Implemented by the core, for backends -------------------------------------

namespace wincore {

// User input for a window: a menu command (WM_COMMAND id), a close
// (WM_CLOSE), ... Dropped (false) when the window is gone or disabled, and a
// menu command when it is iconic.
bool PostInputMessage(HWND window, WORD message, WPARAM wParam, LPARAM lParam);
// Files dropped on a window, native paths in order. Each is converted with
// SystemPathToProgram; one that cannot be converted is skipped with a note on
// standard error. Posts WM_DROPFILES with a new drop handle; false when the
// window does not accept drops, is disabled, or no path was left.
bool DropFiles(HWND window, const std::vector<std::string>& nativePaths);
// The user minimized or restored a window.
void SetIconicByUser(HWND window, bool iconic);
// The user moved or resized a window (Qt): its new outer rectangle and client place.
void WindowMovedByUser(HWND window, const RECT& rect, const ClientPlace& client);
// The main (first top-level) window, or 0.
HWND MainWindow();
// True while a message is queued or a window waits to be painted.
bool HasWaitingMessages();
// Dispatches queued messages and pending paints, as a modal loop does; a
// quit message stays queued for the outer loop.
void DispatchWaitingMessages();

// Dialog input. A button click sends WM_COMMAND with its id (an auto check
// box toggles first); Escape and Close are DialogCommand(dialog, IDCANCEL).
void DialogCommand(DialogModel* dialog, int id);
// Enter: the default push button's id, IDOK when the template has none.
void DialogEnter(DialogModel* dialog);
// The user typed `textUtf8` into control `id` (replacing its text); false
// when the text cannot be converted or `id` is no edit control.
bool DialogTyped(DialogModel* dialog, int id, const std::string& textUtf8);
// Where the client area of a window in `state` lies by the backend's fixed
// metrics (border, caption, menu rows for the width): what a backend without
// a real window manager reports from ApplyWindowState.
ClientPlace ComputeClientPlace(const WindowState& state, const MenuResource* menu);

// The program's dialog with this handle, or null.
DialogModel* FindDialog(HWND dialog);

// Tests: destroys every window, dialog and drop and empties the queue.
void ResetAll();

}  // namespace wincore
