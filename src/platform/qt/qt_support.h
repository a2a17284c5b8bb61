// SPDX-License-Identifier: MIT
// What the Qt backend's files share: start-up of the backend on the running
// QApplication, texts for Qt, the widgets of the core's windows and dialogs,
// and the nested event loop of modal boxes and dialogs.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "platform/types.h"

namespace qtbackend {

// Once, on first use: keeps the application running when windows close
// (the program ends through its own message loop) and arms the screenshot.
// Every call makes Qt's own texts follow the interface's language (Qt's
// Japanese texts loaded for the Japanese interface only). False when no
// QApplication exists.
bool EnsureQtReady();

// A program text (CP932) as Qt shows it.
QString ShownText(const char* cp932);
// The same for a window title: "[*]" would otherwise be taken as Qt's
// modified-marker placeholder, and an empty title would show Qt's program
// name.
QString TitleText(const char* cp932);

// How wide a window must be for the desktop not to shorten its caption: the
// caption in a bold title font, and room on both sides (a centred caption
// clears the title bar's buttons on either) for two buttons as wide as the
// title bar is high.
int CaptionWidth(const QString& caption);

// A shown box or dialog made no larger than its screen's free area, its frame
// included, and moved onto it: at a large scale (200 % on a laptop) Qt's
// Open dialog would stand past the screen's edge, its buttons off it.
void FitOnScreen(QWidget* widget);

// The widget that stands for a core window or a running dialog, or null.
QWidget* OwnerWidget(HWND owner);
// Running dialogs register their widget under the dialog's handle.
void RegisterDialogWidget(HWND dialog, QWidget* widget);
void UnregisterDialogWidget(HWND dialog);

// Runs Qt events until `done` says so or `modal` is gone, dispatching the
// core's waiting messages in between, as Windows 3.1's modal loops do: the
// windows behind the modal one are still repainted and get their messages.
void RunNestedLoop(QWidget* modal, const std::function<bool()>& done);

// The screenshot that PICTRIM_SCREENSHOT=FILE.png[:DELAY_MS] asks for
// (PICTRIM_SCREENSHOT_DROP=PATH first drops that file on the main window).
void ArmScreenshot();

}  // namespace qtbackend
