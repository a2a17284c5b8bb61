// SPDX-License-Identifier: MIT
// The headless backend's controls, for the scripted driver, the command-line
// cutter and in-process tests. Nothing here is used by the program itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace headless {

// Where event lines go ("title ...", "box ...", "client W H", "paint idle", ...
// as pictrim-script prints them, without the newline). Default: nowhere.
void SetEventSink(std::function<void(const std::string& line)> sink);

// Answers for modal boxes and the Open dialog, taken in order.
void QueueBoxAnswer(int id);                          // IDOK, IDYES, IDNO, IDCANCEL
void QueueOpenAnswer(const std::string& nativePath);  // empty: cancel

// The next actions in the next dialog, taken in order.
enum class DialogActionKind { Click, Type, KeyEnter, KeyEscape, Close };
struct DialogAction {
  DialogActionKind kind;
  int id = 0;            // Click, Type
  std::string textUtf8;  // Type
};
void QueueDialogAction(const DialogAction& action);

// Where error lines go ("no answer queued for box ..."), without the line
// number that the scripted driver puts before them. Default: standard error.
void SetErrorSink(std::function<void(const std::string& text)> sink);

// Called for a message box when no answer is queued. Without a handler the
// box counts as unanswered (an event line says so) and gets IDCANCEL.
// Texts are CP932.
using BoxHandler = std::function<int(HWND owner, const char* text, const char* caption, UINT type)>;
void SetBoxHandler(BoxHandler handler);
// Boxes, Open dialogs and dialogs that found no answer queued.
int UnansweredCount();

// Called by GetMessage when no message is waiting: it should post input
// (PostInputMessage, Drop...) and return true, or return false when no input
// will ever come (GetMessage then ends the program as if closed).
void SetInputSource(std::function<bool()> source);

// User input, as the script's action lines make it.
void PostInputMessage(WORD message, WPARAM wParam, LPARAM lParam);  // to the main window
void PostDrop(const std::vector<std::string>& nativePaths);
// A raw message handed straight to the main window's procedure (0 when there
// is no window), as another task's SendMessage would.
LRESULT DeliverMessage(WORD message, WPARAM wParam, LPARAM lParam);
void Minimize();
void Restore();

void SetScreenSize(int width, int height);  // before the window is made; 1024 x 768
// The screen's area less the desktop's panels (SPI_GETWORKAREA), at any
// time; an empty rectangle (the default) means the whole screen.
void SetWorkArea(const RECT& area);
// Whether windows keep an image of their client area (default: they do).
// Without, drawing into a window draws nothing and a visible pixel of it
// reads as white: for a program whose windows nobody sees, which then need
// no memory for them. Set before any window is made.
void KeepClientImages(bool keep);
HWND MainWindowHandle();  // 0 when none
// What the client area shows, as a 24-bit BMP file.
bool SaveClientImage(const std::string& nativePath);
// A bitmap's pixels as a 24-bit BMP file.
bool SaveBitmapImage(HBITMAP bitmap, const std::string& nativePath);

// Tests: destroys every window and clears every queue and handler.
void Reset();

}  // namespace headless
