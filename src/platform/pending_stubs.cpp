// Temporary weak stand-ins so that every program links while the real
// routines are being written; each real definition overrides its stand-in.
// This file goes away once every routine exists.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <string>
#include "platform/kernel.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "platform/encoding.h"
#include "platform/testing.h"
#include "platform/entry.h"
#include "platform/surface.h"

// Gives a weak definition to a long list of platform calls: texts, memory, files, GDI, windows,
// dialogs, encoding and test hooks. Each body ignores its arguments, writes through no pointer and
// hands back a zero value: false, 0, a null handle or pointer, an empty string or struct. The
// linker takes a normal definition of the same signature over the weak one, with no duplicate
// symbol error. What a caller makes of zero depends on the call, since it means failure for some
// and success for others. No state is kept, so the order of calls does not matter.
__attribute__((weak)) bool IsDBCSLeadByte(BYTE b) { return {}; }
__attribute__((weak)) bool IsBlankChar(char c) { return {}; }
__attribute__((weak)) char* FindLastChar(char* text, char ch) { return {}; }
__attribute__((weak)) const char* FindLastChar(const char* text, char ch) { return {}; }
__attribute__((weak)) char AnsiUpperChar(char c) { return {}; }
__attribute__((weak)) int lstrlen(const char* s) { return {}; }
// Gives nullptr and not dst, and copies nothing, so a call nested in another text call passes a
// null pointer on.
__attribute__((weak)) char* lstrcpy(char* dst, const char* src) { return {}; }
__attribute__((weak)) char* lstrcat(char* dst, const char* src) { return {}; }
__attribute__((weak)) int lstrcmp(const char* a, const char* b) { return {}; }
__attribute__((weak)) char* lstrcpyn(char* dst, const char* src, int size) { return {}; }
// The buffer is not touched, not even with an ending NUL, so its old contents stay. The 0 matches
// the count of bytes written.
__attribute__((weak)) int wsprintf(char* out, size_t size, const char* format, ...) { return 0; }
// memory.cpp defines this and the calls down to hmemcpy without the weak mark, so where it is
// linked in, its block table answers them. A weak definition already satisfies a reference, so a
// real one kept in a static library is not pulled in on its account; it has to be linked as an
// object or come in for another symbol.
__attribute__((weak)) HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) { return {}; }
__attribute__((weak)) void* GlobalLock(HGLOBAL block) { return {}; }
__attribute__((weak)) BOOL GlobalUnlock(HGLOBAL block) { return {}; }
__attribute__((weak)) HGLOBAL GlobalFree(HGLOBAL block) { return {}; }
__attribute__((weak)) DWORD GlobalSize(HGLOBAL block) { return {}; }
__attribute__((weak)) DWORD GlobalCompact(DWORD wanted) { return {}; }
__attribute__((weak)) void hmemcpy(void* dst, const void* src, long bytes) {}
__attribute__((weak)) HFILE _lopen(const char* path, int mode) { return {}; }
// 0 is a count of no bytes, not the -1 of an error, so a caller sees a file with nothing left to
// read.
__attribute__((weak)) int _lread(HFILE file, void* buffer, UINT count) { return {}; }
__attribute__((weak)) HFILE _lclose(HFILE file) { return {}; }
__attribute__((weak)) HSTREAM StreamOpen(const char* path, const char* mode) { return {}; }
// nullptr is the end of the file by kernel.h, so a loop that reads lines stops before its first
// one.
__attribute__((weak)) char* StreamGets(char* buffer, int size, HSTREAM stream) { return {}; }
// For a count above 0 this is fewer items than asked, which kernel.h defines as a failed write.
__attribute__((weak)) size_t StreamWrite(const void* data, size_t size, size_t count, HSTREAM stream) { return {}; }
// 0 is the success value here, unlike in StreamOpen, where 0 is the failure.
__attribute__((weak)) int StreamClose(HSTREAM stream) { return {}; }
__attribute__((weak)) int ChangeDrive(int drive) { return {}; }
// Reports success by the rule in kernel.h, though the current folder stays where it was.
__attribute__((weak)) int ChangeDirectory(const char* path) { return {}; }
__attribute__((weak)) int GetCurrentDirectory(char* buffer, int size) { return {}; }
__attribute__((weak)) bool FileExists(const char* path) { return {}; }
__attribute__((weak)) bool IsReadOnlyFile(const char* path) { return {}; }
// The default text is not copied either: buffer keeps what it held, and the 0 says that no bytes
// were put there.
__attribute__((weak)) int GetPrivateProfileString(const char* section, const char* entry, const char* defaultText, char* buffer, int size, const char* file) { return {}; }
// Gives 0 even when defaultValue is something else.
__attribute__((weak)) UINT GetPrivateProfileInt(const char* section, const char* entry, int defaultValue, const char* file) { return {}; }
__attribute__((weak)) BOOL WritePrivateProfileString(const char* section, const char* entry, const char* text, const char* file) { return {}; }
__attribute__((weak)) int GetModuleFileName(HINSTANCE instance, char* buffer, int size) { return {}; }
__attribute__((weak)) int GetUserSettingsPath(char* buffer, int size) { return {}; }
__attribute__((weak)) int MakeFolderFor(const char* path) { return {}; }
// A header with its fields zero; bytes is never read.
__attribute__((weak)) BITMAPINFOHEADER ReadBitmapInfoHeader(const BYTE* bytes) { return {}; }
__attribute__((weak)) HDC CreateCompatibleDC(HDC dc) { return {}; }
__attribute__((weak)) BOOL DeleteDC(HDC dc) { return {}; }
__attribute__((weak)) HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) { return {}; }
__attribute__((weak)) HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) { return {}; }
__attribute__((weak)) BOOL DeleteObject(HGDIOBJ object) { return {}; }
__attribute__((weak)) HGDIOBJ GetStockObject(int which) { return {}; }
__attribute__((weak)) int GetObject(HGDIOBJ object, int size, void* out) { return {}; }
__attribute__((weak)) HPEN CreatePen(int style, int width, COLORREF color) { return {}; }
__attribute__((weak)) HPALETTE CreatePalette(const LOGPALETTE* record) { return {}; }
__attribute__((weak)) HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground) { return {}; }
__attribute__((weak)) UINT RealizePalette(HDC dc) { return {}; }
__attribute__((weak)) int UpdateColors(HDC dc) { return {}; }
__attribute__((weak)) UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY* out) { return {}; }
__attribute__((weak)) UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) { return {}; }
__attribute__((weak)) int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth, int srcHeight, const void* bits, const void* info, UINT usage, DWORD rop) { return {}; }
__attribute__((weak)) BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) { return {}; }
// As a COLORREF, 0 is black, so the result looks like a real pixel and not like an error.
__attribute__((weak)) COLORREF GetPixel(HDC dc, int x, int y) { return {}; }
__attribute__((weak)) BOOL Rectangle(HDC dc, int x1, int y1, int x2, int y2) { return {}; }
__attribute__((weak)) BOOL TextOut(HDC dc, int x, int y, const char* text, int length) { return {}; }
__attribute__((weak)) void RegisterResources(const ResourceTable* table) {}
__attribute__((weak)) HICON LoadIcon(HINSTANCE instance, const char* name) { return {}; }
__attribute__((weak)) HCURSOR LoadCursor(HINSTANCE instance, const char* name) { return {}; }
__attribute__((weak)) WORD RegisterClass(const WNDCLASS* wndClass) { return {}; }
__attribute__((weak)) HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) { return {}; }
__attribute__((weak)) BOOL ShowWindow(HWND window, int showState) { return {}; }
__attribute__((weak)) BOOL UpdateWindow(HWND window) { return {}; }
__attribute__((weak)) BOOL DestroyWindow(HWND window) { return {}; }
__attribute__((weak)) BOOL IsWindow(HWND window) { return {}; }
__attribute__((weak)) BOOL IsIconic(HWND window) { return {}; }
__attribute__((weak)) BOOL OpenIcon(HWND window) { return {}; }
__attribute__((weak)) BOOL IsWindowEnabled(HWND window) { return {}; }
__attribute__((weak)) BOOL EnableWindow(HWND window, BOOL enable) { return {}; }
__attribute__((weak)) void SetWindowText(HWND window, const char* text) {}
__attribute__((weak)) int GetWindowText(HWND window, char* buffer, int size) { return {}; }
__attribute__((weak)) BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) { return {}; }
__attribute__((weak)) BOOL GetWindowRect(HWND window, RECT* rect) { return {}; }
__attribute__((weak)) BOOL GetClientRect(HWND window, RECT* rect) { return {}; }
__attribute__((weak)) BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL hasMenu) { return {}; }
__attribute__((weak)) BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) { return {}; }
__attribute__((weak)) HDC BeginPaint(HWND window, PAINTSTRUCT* paint) { return {}; }
__attribute__((weak)) BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) { return {}; }
__attribute__((weak)) HDC GetDC(HWND window) { return {}; }
__attribute__((weak)) int ReleaseDC(HWND window, HDC dc) { return {}; }
// FALSE is what GetMessage gives for WM_QUIT, so a usual message loop ends at once, with msg not
// filled in.
__attribute__((weak)) BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last) { return {}; }
__attribute__((weak)) BOOL TranslateMessage(const MSG* msg) { return {}; }
__attribute__((weak)) LRESULT DispatchMessage(const MSG* msg) { return {}; }
__attribute__((weak)) BOOL PostMessage(HWND window, WORD message, WPARAM wParam, LPARAM lParam) { return {}; }
__attribute__((weak)) LRESULT SendMessage(HWND window, WORD message, WPARAM wParam, LPARAM lParam) { return {}; }
__attribute__((weak)) void PostQuitMessage(int exitCode) {}
__attribute__((weak)) LRESULT DefWindowProc(HWND window, WORD message, WPARAM wParam, LPARAM lParam) { return {}; }
// 0 is none of the button ids, IDOK being 1, so a test for a certain answer fails.
__attribute__((weak)) int MessageBox(HWND owner, const char* text, const char* caption, UINT type) { return {}; }
// The result is null and not proc itself, so it must not be called.
__attribute__((weak)) FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance) { return {}; }
__attribute__((weak)) void FreeProcInstance(FARPROC proc) {}
__attribute__((weak)) int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc) { return {}; }
__attribute__((weak)) BOOL EndDialog(HWND dialog, int result) { return {}; }
__attribute__((weak)) LRESULT SendDlgItemMessage(HWND dialog, int id, WORD message, WPARAM wParam, LPARAM lParam) { return {}; }
__attribute__((weak)) BOOL SetDlgItemText(HWND dialog, int id, const char* text) { return {}; }
__attribute__((weak)) int GetDlgItemText(HWND dialog, int id, char* buffer, int size) { return {}; }
// FALSE is also what a cancelled dialog gives, so the caller sees no file chosen.
__attribute__((weak)) BOOL GetOpenFileName(OPENFILENAME* record) { return {}; }
__attribute__((weak)) void DragAcceptFiles(HWND window, BOOL accept) {}
__attribute__((weak)) UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) { return {}; }
__attribute__((weak)) void DragFinish(HDROP drop) {}
__attribute__((weak)) bool Cp932ToUtf8(const std::string& in, std::string& out) { return {}; }
__attribute__((weak)) bool Utf8ToCp932(const std::string& in, std::string& out) { return {}; }
// Quoted gets an empty text through QuotedText while this is linked, whatever title the window was
// given.
__attribute__((weak)) std::string DisplayText(const char* cp932) { return {}; }
__attribute__((weak)) bool TypedText(const std::string& utf8, std::string& cp932) { return {}; }
__attribute__((weak)) bool SystemPathToProgram(const std::string& native, std::string& cp932) { return {}; }
__attribute__((weak)) bool ProgramPathToNative(const char* cp932, std::string& native) { return {}; }
__attribute__((weak)) LiveCounts GetLiveCounts() { return {}; }
__attribute__((weak)) std::string DescribeLiveCounts(const LiveCounts& counts) { return {}; }
__attribute__((weak)) void SetAllocationLimit(size_t bytes) {}
// A limit of 0 starves the real GlobalAlloc: with no live bytes, a request for 1 byte is more than
// 0 - 0 and gets 0, while one for 0 bytes still passes. GlobalCompact then reports no room.
__attribute__((weak)) size_t GetAllocationLimit() { return {}; }
__attribute__((weak)) void FailNextCreate(FaultKind kind) {}
__attribute__((weak)) void ClearInjectedFaults() {}
__attribute__((weak)) void SetModulePathOverride(const std::string& nativePath) {}
__attribute__((weak)) void ResetCurrentDirectory(const std::string& nativePath) {}
// Returns 0 without calling entry, so a program linked with this ends without having done its
// work.
__attribute__((weak)) int RunTask(const ResourceTable* resources, AppEntry entry, const char* commandLineUtf8, int showState) { return {}; }
// On false the surface is left unset, so a caller has to check the result before reading it.
__attribute__((weak)) bool GetWindowSurface(HWND window, Surface* surface) { return {}; }
__attribute__((weak)) bool IsClientPixelVisible(HWND window, int x, int y) { return {}; }
__attribute__((weak)) HDC CreateWindowDC(HWND window) { return {}; }
__attribute__((weak)) void DeleteWindowDC(HDC dc) {}
__attribute__((weak)) bool WindowDCDrewPicture(HDC dc) { return {}; }
__attribute__((weak)) bool GetBitmapSurface(HBITMAP bitmap, Surface* surface) { return {}; }
__attribute__((weak)) HBITMAP GetSelectedBitmap(HDC dc) { return {}; }
