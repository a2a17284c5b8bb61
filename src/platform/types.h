// SPDX-License-Identifier: MIT
// The value types of the Windows 3.1 API that Pictrim's code speaks: its
// integer types, handles, records and the constants the program and the
// layer use, under Windows 3.1's names and with its values (HSTREAM, the
// handle of a buffered stream, is the layer's own).
//
// Handles are small integers into tables owned by the platform layer; 0
// always means "none".
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef int16_t SHORT;
typedef int BOOL;
typedef unsigned int UINT;
typedef WORD WPARAM;
typedef LONG LPARAM;
typedef LONG LRESULT;
typedef DWORD COLORREF;

typedef WORD HANDLE;
typedef WORD HWND;
typedef WORD HDC;
typedef WORD HGLOBAL;
typedef WORD HGDIOBJ;  // bitmaps, palettes, pens and brushes share one table
typedef WORD HBITMAP;
typedef WORD HPALETTE;
typedef WORD HPEN;
typedef WORD HBRUSH;
typedef WORD HFONT;
typedef WORD HICON;
typedef WORD HCURSOR;
typedef WORD HMENU;
typedef WORD HINSTANCE;
typedef WORD HDROP;
typedef int HFILE;    // -1 (HFILE_ERROR) on failure
typedef int HSTREAM;  // 0 when none

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

constexpr HFILE HFILE_ERROR = -1;

// Room for a full path and its NUL: the system's PATH_MAX, counted in the
// native UTF-8 bytes (Windows 3.1 held 80 characters). A path's CP932 form
// is never longer than its UTF-8 form, so a buffer of this size holds every
// path the system can open. The names a cel name list yields keep 80.
constexpr int FullPathSize = PATH_MAX;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}

struct POINT {
  int x;
  int y;
};

struct RECT {
  int left;
  int top;
  int right;
  int bottom;
};

// Window messages the program uses.
constexpr WORD WM_CREATE = 0x0001;
constexpr WORD WM_DESTROY = 0x0002;
constexpr WORD WM_SIZE = 0x0005;
constexpr WORD WM_PAINT = 0x000F;
constexpr WORD WM_CLOSE = 0x0010;
constexpr WORD WM_QUIT = 0x0012;
constexpr WORD WM_INITDIALOG = 0x0110;
constexpr WORD WM_COMMAND = 0x0111;
constexpr WORD WM_SYSCOMMAND = 0x0112;
constexpr WORD WM_DROPFILES = 0x0233;
constexpr WORD WM_QUERYNEWPALETTE = 0x030F;
constexpr WORD WM_PALETTECHANGED = 0x0311;
constexpr WORD WM_USER = 0x0400;

// Button messages (16-bit values).
constexpr WORD BM_GETCHECK = WM_USER + 0;
constexpr WORD BM_SETCHECK = WM_USER + 1;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD SS_CENTER = 0x1;

constexpr WORD CS_VREDRAW = 0x0001;
constexpr WORD CS_HREDRAW = 0x0002;
constexpr int CW_USEDEFAULT = static_cast<SHORT>(0x8000);

// ShowWindow states.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_RESTORE = 9;

// SetWindowPos.
constexpr HWND HWND_TOP = 0;
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;

// SystemParametersInfo.
constexpr UINT SPI_GETWORKAREA = 0x0030;

// MessageBox.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_YESNO = 0x0004;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Open dialog flags.
constexpr DWORD OFN_NOCHANGEDIR = 0x0008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x0800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
// Why GetOpenFileName gave 0 (CommDlgExtendedError; 0 when cancelled).
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// Memory.
constexpr UINT GMEM_MOVEABLE = 0x0002;

// _lopen modes.
constexpr int OF_READ = 0;

// GDI.
constexpr int PS_SOLID = 0;
constexpr int WHITE_BRUSH = 0;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int BLACK_PEN = 7;
constexpr int DEFAULT_PALETTE = 15;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_PAL = 5;
constexpr UINT OBJ_BITMAP = 7;
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;

// Predefined cursor id (LoadCursor with no instance).
constexpr const char* IDC_ARROW = "#32512";
