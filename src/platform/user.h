// SPDX-License-Identifier: MIT
// Windows and messages, modal boxes and dialogs, the Open dialog and dropped
// files. One interface; the backend (Qt or headless) is chosen at link time.
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

typedef LRESULT (*WNDPROC)(HWND window, WORD message, WPARAM wParam, LPARAM lParam);
typedef BOOL (*DLGPROC)(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);
typedef DLGPROC FARPROC;

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
};

struct MSG {
  HWND hwnd;
  WORD message;
  WPARAM wParam;
  LPARAM lParam;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};

// The common Open dialog record (the fields the program sets; the rest stay 0).
struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  const char* lpstrFilter;  // pairs of NUL-ended texts, ended by one more NUL
  char* lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  char* lpstrFile;  // in: initial name; out: the chosen full path
  DWORD nMaxFile;
  char* lpstrFileTitle;
  DWORD nMaxFileTitle;
  const char* lpstrInitialDir;
  const char* lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  const char* lpstrDefExt;
  LPARAM lCustData;
  void* lpfnHook;
  const char* lpTemplateName;
};

// ---- Resources --------------------------------------------------------------

struct MenuItemResource {
  WORD id;
  const char* text;  // CP932
};

struct MenuResource {
  const char* name;
  const MenuItemResource* items;
  int count;
};

struct DialogControlResource {
  int id;                 // -1 for a label
  const char* className;  // "EDIT", "BUTTON", "STATIC"
  DWORD style;
  const char* text;  // CP932
  int x, y, cx, cy;  // dialog units
};

struct DialogResource {
  const char* name;
  DWORD style;
  int x, y, cx, cy;     // dialog units, relative to the owner's client area
  const char* caption;  // CP932
  const char* fontName;
  int pointSize;
  const DialogControlResource* controls;
  int count;
};

// A 32 x 32 icon image in 16 colours: 4 bits per pixel, rows top first,
// high nibble first, with its 16-entry colour table.
struct IconResource {
  const char* name;
  const RGBQUAD* colors;  // 16 entries
  const BYTE* pixels;     // 32 rows of 16 bytes
};

struct ResourceTable {
  const MenuResource* menus;
  int menuCount;
  const DialogResource* dialogs;
  int dialogCount;
  const IconResource* icons;
  int iconCount;
};

// The program's resources, registered once before start-up.
void RegisterResources(const ResourceTable* table);

// ---- Windows and messages -------------------------------------------------

HICON LoadIcon(HINSTANCE instance, const char* name);
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
WORD RegisterClass(const WNDCLASS* wndClass);  // 0 on failure
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL ShowWindow(HWND window, int showState);
BOOL UpdateWindow(HWND window);  // paints at once when anything is invalid
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL IsIconic(HWND window);
BOOL OpenIcon(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
void SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int size);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
// The window rectangle for a client rectangle, as if the window had no menu
// bar when `hasMenu` is FALSE.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL hasMenu);
// SPI_GETWORKAREA only (Windows 95's): the screen's area less the desktop's
// panels, in screen coordinates, into the RECT `value`. With several screens
// it is the area of the screen the main window is on. FALSE for any other
// action.
BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT winIni);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last);  // 0 for WM_QUIT
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
BOOL PostMessage(HWND window, WORD message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, WORD message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProc(HWND window, WORD message, WPARAM wParam, LPARAM lParam);

// ---- Modal boxes and dialogs ----------------------------------------------

// MB_OK or MB_YESNO; an owner window is disabled while the box is open.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);
// Runs the named dialog template modally; -1 when it cannot be created.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc);
BOOL EndDialog(HWND dialog, int result);
LRESULT SendDlgItemMessage(HWND dialog, int id, WORD message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);

// Non-zero when the user chose a file (its full path is in lpstrFile).
BOOL GetOpenFileName(OPENFILENAME* record);
// Why the last GetOpenFileName gave 0: 0 when the user cancelled,
// FNERR_BUFFERTOOSMALL when the chosen path does not fit nMaxFile,
// FNERR_INVALIDFILENAME when it holds a character CP932 lacks.
DWORD CommDlgExtendedError();
// The path of that refused choice as the program holds paths, each
// character CP932 lacks shown as "?", cut to size - 1 bytes at a whole
// character; returns the bytes copied (with no buffer, the path's whole
// length). Empty when nothing was refused.
int GetRefusedFileName(char* buffer, int size);

// ---- Dropped files --------------------------------------------------------

void DragAcceptFiles(HWND window, BOOL accept);
// With index 0xFFFF: the number of files. Otherwise copies path `index`
// (at most size - 1 bytes) and returns its length.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
void DragFinish(HDROP drop);
