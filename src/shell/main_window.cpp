// SPDX-License-Identifier: MIT
// The main window procedure: a table of the nine messages it handles, and
// the table of the four menu commands. Everything else goes to
// DefWindowProc.
#include "cutting/make_cels_command.h"
#include "cutting/run.h"
#include "picture/display.h"
#include "settings/dialog.h"
#include "shell/app.h"
#include "shell/drop.h"
#include "shell/paint.h"

namespace {

struct MessageEntry {
  WORD message;
  void (*handle)(HWND window, WPARAM wParam, LPARAM lParam);
};

struct CommandEntry {
  WPARAM id;
  void (*run)(HWND window);
};

const CommandEntry MenuCommands[] = {
    {1, FileCommand},
    {2, ResizeCommand},
    {3, MakeCelsCommand},
    {4, SettingsCommand},
};

void CreateMessage(HWND window, WPARAM, LPARAM) {
  DragAcceptFiles(window, TRUE);
  SetHeaderSize(PictureHeader, 380, 80);
}

void QuitMessage(HWND, WPARAM, LPARAM) {
  PostQuitMessage(0);
}

void PaintMessage(HWND window, WPARAM, LPARAM) {
  PaintMainWindow(window);
}

// While a conversion run is under way (its boxes have no owner, so the
// window stays enabled), closing, commands and drops are held off.
void CloseMessage(HWND window, WPARAM, LPARAM) {
  if (RunUnderWay) return;
  DragAcceptFiles(window, FALSE);
  ReleasePicture(&OffscreenPicture, &PicturePalette);
  DestroyWindow(window);
}

// Ids other than 1 to 4 do nothing.
void CommandMessage(HWND window, WPARAM wParam, LPARAM) {
  if (RunUnderWay) return;
  for (const CommandEntry& command : MenuCommands) {
    if (command.id == wParam) {
      command.run(window);
      return;
    }
  }
}

void DropFilesMessage(HWND window, WPARAM wParam, LPARAM) {
  HDROP drop = static_cast<HDROP>(wParam);
  if (RunUnderWay) {
    DragFinish(drop);
    return;
  }
  if (IsIconic(window)) OpenIcon(window);
  HandleDroppedFiles(drop, window);
}

void QueryNewPalette(HWND window, WPARAM, LPARAM) {
  QueryNewPaletteMessage(window);
}

void PaletteChanged(HWND window, WPARAM wParam, LPARAM) {
  PaletteChangedMessage(window, wParam);
}

const MessageEntry MainMessages[] = {
    {WM_CREATE, CreateMessage},
    {WM_DESTROY, QuitMessage},
    {WM_PAINT, PaintMessage},
    {WM_CLOSE, CloseMessage},
    {WM_QUIT, QuitMessage},
    {WM_COMMAND, CommandMessage},
    {WM_DROPFILES, DropFilesMessage},
    {WM_QUERYNEWPALETTE, QueryNewPalette},
    {WM_PALETTECHANGED, PaletteChanged},
};

}  // namespace

LRESULT MAINWNDPROC(HWND window, WORD message, WPARAM wParam, LPARAM lParam) {
  for (const MessageEntry& entry : MainMessages) {
    if (entry.message == message) {
      entry.handle(window, wParam, lParam);
      return 0;
    }
  }
  return DefWindowProc(window, message, wParam, lParam);
}
