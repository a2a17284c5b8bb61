// Temporary weak stand-ins so that every program links while the real
// routines are being written; each real definition overrides its stand-in.
// This file goes away once every routine exists.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <string>
#include "settings/store.h"
#include "settings/dialog.h"
#include "shell/app.h"
#include "shell/drop.h"
#include "picture/loader.h"
#include "picture/display.h"
#include "cutting/names.h"
#include "cutting/celfile.h"
#include "cutting/frames.h"
#include "cutting/palette_file.h"
#include "cutting/run.h"

__attribute__((weak)) SHORT ProfileNumber{};
__attribute__((weak)) char SettingsPath[81]{};
__attribute__((weak)) SettingsRecord Settings{};
// Leaves ProfileNumber at the 0 that ResetProgramState has set just before RunApplication makes
// this call.
__attribute__((weak)) void ParseProfileNumber(const char* commandLine) {}
__attribute__((weak)) int MakeSettingsPath(char* buffer, int size, HINSTANCE instance) { return {}; }
__attribute__((weak)) int ReadSettings() { return {}; }
__attribute__((weak)) int WriteSettings() { return {}; }
__attribute__((weak)) BOOL WriteSettingInt(const char* section, const char* entry, SHORT value, const char* file) { return {}; }
// FALSE tells the dialog manager that the message was not handled, so its default handling goes
// on.
__attribute__((weak)) BOOL SETTINGDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam) { return {}; }
__attribute__((weak)) void ReadDialogControls(HWND dialog) {}
__attribute__((weak)) void SettingsCommand(HWND window) {}
__attribute__((weak)) HINSTANCE AppInstance{};
__attribute__((weak)) int RunApplication(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showState) { return {}; }
__attribute__((weak)) WORD RegisterMainClass(HINSTANCE instance) { return {}; }
// 0 makes RunApplication return 0 before it enters the message loop.
__attribute__((weak)) int CreateMainWindow(HINSTANCE instance, int showState) { return {}; }
__attribute__((weak)) LRESULT MAINWNDPROC(HWND window, WORD message, WPARAM wParam, LPARAM lParam) { return {}; }
__attribute__((weak)) int RunModalDialog(HINSTANCE instance, HWND owner, const char* templateName, DLGPROC proc) { return {}; }
__attribute__((weak)) void DrawTextLine(HDC dc, int x, int y, const char* text) {}
__attribute__((weak)) void HandleDroppedFiles(HDROP drop, HWND window) {}
// 0 means no picture was found, so HandleDroppedFile goes on to the next file without opening or
// cutting.
__attribute__((weak)) int FindListPicture(HWND window) { return {}; }
__attribute__((weak)) SHORT LoadPictureFile(HGLOBAL* block, const char* fileName) { return {}; }
// Room for 80 characters and the NUL; OpenDroppedPicture takes its length limit from this array's
// sizeof.
__attribute__((weak)) char PictureFileName[81]{};
__attribute__((weak)) BYTE PictureHeader[44]{};
__attribute__((weak)) HPALETTE PicturePalette{};
__attribute__((weak)) OffscreenRecord OffscreenPicture{};
// Starts at 0, the value that lets HandleDroppedFile cut, until ResetProgramState sets it to 1.
__attribute__((weak)) int CelsMade{};
__attribute__((weak)) SHORT HeaderWidth(const BYTE* header) { return {}; }
__attribute__((weak)) SHORT HeaderHeight(const BYTE* header) { return {}; }
__attribute__((weak)) int HeaderRows(const BYTE* header) { return {}; }
__attribute__((weak)) void SetHeaderSize(BYTE* header, LONG width, LONG height) {}
__attribute__((weak)) WORD ColorCount(const BYTE* header) { return {}; }
__attribute__((weak)) SHORT BuildPicturePalette(HPALETTE* palette, HGLOBAL block) { return {}; }
__attribute__((weak)) int OpenOffscreen(OffscreenRecord* record, HDC dc, int width, int height) { return {}; }
__attribute__((weak)) int CloseOffscreen(OffscreenRecord* record) { return {}; }
__attribute__((weak)) void SelectOffscreenPalette(OffscreenRecord* record, HPALETTE palette) {}
__attribute__((weak)) int DrawPictureToOffscreen(OffscreenRecord* record, int x, int y, HPALETTE palette, HGLOBAL block) { return {}; }
__attribute__((weak)) int BlitOffscreen(HDC target, int x, int y, OffscreenRecord* record) { return {}; }
__attribute__((weak)) void ReleasePicture(OffscreenRecord* record, HPALETTE* palette) {}
__attribute__((weak)) void FitWindowToPicture(HWND window, const BYTE* header, DWORD style) {}
// 0 stops a dropped list before the cut, while a dropped picture still counts as handled, because
// OpenDroppedPicture ignores this result.
__attribute__((weak)) int OpenPicture(HWND window) { return {}; }
__attribute__((weak)) void FileCommand(HWND window) {}
__attribute__((weak)) void ResizeCommand(HWND window) {}
__attribute__((weak)) void QueryNewPaletteMessage(HWND window) {}
__attribute__((weak)) void PaletteChangedMessage(HWND window, WPARAM changer) {}
__attribute__((weak)) HSTREAM CelNameListStream{};
__attribute__((weak)) char CelName[81]{};
__attribute__((weak)) char PaletteFileName[81]{};
__attribute__((weak)) SHORT CelCounter{};
// 0 makes ReadListForPicture return early, with PictureFileName already emptied.
__attribute__((weak)) int OpenCelNameList() { return {}; }
// 0 also ends a loop such as the one in ReadListForPicture, which runs while names keep coming.
__attribute__((weak)) int NextCelName() { return {}; }
__attribute__((weak)) void CloseCelNameList() {}
__attribute__((weak)) const char* SkipBlanks(const char* text) { return {}; }
__attribute__((weak)) char* SkipBlanks(char* text) { return {}; }
__attribute__((weak)) void AddDefaultExtension(char* name, const char* extension) {}
__attribute__((weak)) int WriteCelFile(SHORT left, SHORT top, SHORT right, SHORT bottom) { return {}; }
__attribute__((weak)) WORD CutFrame(HDC dc, SHORT column, SHORT row) { return {}; }
__attribute__((weak)) int WritePaletteFile(HPALETTE palette, WORD colors, WORD backgroundIndex) { return {}; }
// At 0 the window procedure lets closing, commands and drops through.
__attribute__((weak)) int RunUnderWay{};
__attribute__((weak)) int MakeCels(HWND window, HDC dc, const BYTE* header, HPALETTE palette) { return {}; }
__attribute__((weak)) void MakeCelsCommand(HWND window) {}
