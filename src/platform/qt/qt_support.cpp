// SPDX-License-Identifier: MIT
// Backend start-up, texts, the owner lookup and the nested modal loop.
//
// Implemented: start-up on a running QApplication (Qt's own texts in the
// interface's language, the program ending through its own message loop),
// program texts shown with "\" as "/", owners found among windows and
// running dialogs.
// Not modelled: starting Qt itself (apps/pictrim.cpp makes the QApplication).
#include "platform/qt/qt_support.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <memory>

#include "platform/core/windows/backend.h"
#include "platform/encoding.h"
#include "platform/language.h"
#include "platform/qt/native_window.h"
#include "platform/qt/qt_state.h"

namespace qtbackend {

namespace {

// Qt's own texts (the buttons of message boxes, the Open dialog) speak the
// interface's language: with the Japanese interface Qt's Japanese texts are
// loaded whatever the locale, so that はい and いいえ stand next to Japanese
// questions; with the English one Qt keeps its own English.
void FollowInterfaceLanguage() {
  State& state = TheState();
  const Language language = InterfaceLanguage();
  if (state.textsLanguage == static_cast<int>(language)) return;
  state.textsLanguage = static_cast<int>(language);
  if (state.japaneseTexts) QCoreApplication::removeTranslator(state.japaneseTexts.get());
  state.japaneseTexts.reset();
  if (language != Language::Japanese) return;
  auto translator = std::make_unique<QTranslator>();
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (translator->load(QStringLiteral("qtbase_ja"), folder)) {
    QCoreApplication::installTranslator(translator.get());
    state.japaneseTexts = std::move(translator);
  } else {
    std::fprintf(stderr, "pictrim: Qt's Japanese texts (qtbase_ja) not found in %s\n",
                 folder.toLocal8Bit().constData());
  }
}

}  // namespace

bool EnsureQtReady() {
  if (TheState().ready) {
    FollowInterfaceLanguage();
    return true;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::fprintf(stderr, "pictrim: the Qt backend needs a QApplication\n");
    return false;
  }
  TheState().ready = true;
  QApplication::setQuitOnLastWindowClosed(false);
  FollowInterfaceLanguage();
  return true;
}

QString ShownText(const char* cp932) {
  return QString::fromStdString(DisplayText(cp932 != nullptr ? cp932 : ""));
}

QString TitleText(const char* cp932) {
  QString text = ShownText(cp932);
  text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  // Qt shows its program name for an empty title; a blank shows nothing.
  if (text.isEmpty()) text = QStringLiteral(" ");
  return text;
}

QWidget* OwnerWidget(HWND owner) {
  if (owner == 0) return nullptr;
  if (NativeWindow* window = FindNativeWindow(owner)) return window;
  return TheState().dialogs.value(owner).data();
}

void RegisterDialogWidget(HWND dialog, QWidget* widget) {
  TheState().dialogs.insert(dialog, widget);
}
void UnregisterDialogWidget(HWND dialog) {
  TheState().dialogs.remove(dialog);
}

void RunNestedLoop(QWidget* modal, const std::function<bool()>& done) {
  const QPointer<QWidget> alive(modal);
  while (alive && !done()) {
    wincore::DispatchWaitingMessages();
    if (!alive || done()) break;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

}  // namespace qtbackend
