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
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/windows/backend.h"
#include "platform/encoding.h"
#include "platform/language.h"
#include "platform/qt/native_window.h"
#include "platform/qt/qt_state.h"

namespace qtbackend {

namespace {

// Qt's Japanese texts, with the file dialog's kinds of entry ("Folder",
// "Drive", "Unknown") that Qt 6 asks for under QAbstractFileIconProvider,
// where its Japanese translation has none, taken from where Qt 5 kept them
// (QFileDialog).
class JapaneseQtTexts : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    QString text = QTranslator::translate(context, source, disambiguation, n);
    if (text.isEmpty() && context != nullptr &&
        std::strcmp(context, "QAbstractFileIconProvider") == 0) {
      text = QTranslator::translate("QFileDialog", source, nullptr, n);
    }
    return text;
  }
};

// Qt's own texts (the buttons of message boxes, the Open dialog) speak the
// interface's language: with the Japanese interface Qt's Japanese texts are
// loaded whatever the locale, so that はい and いいえ stand next to Japanese
// questions; with the English one Qt keeps its own English. Qt's locale
// follows too, so that the Open dialog's kinds of file, sizes and dates
// read in the same language.
void FollowInterfaceLanguage() {
  State& state = TheState();
  const Language language = InterfaceLanguage();
  if (state.textsLanguage == static_cast<int>(language)) return;
  state.textsLanguage = static_cast<int>(language);
  if (state.japaneseTexts) QCoreApplication::removeTranslator(state.japaneseTexts.get());
  state.japaneseTexts.reset();
  if (language != Language::Japanese) {
    QLocale::setDefault(QLocale::system());
    return;
  }
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  auto translator = std::make_unique<JapaneseQtTexts>();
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

void FitOnScreen(QWidget* widget) {
  QScreen* screen = widget->screen() != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QMargins margins = KnownFrameMargins();
  const QSize room = area.size().shrunkBy(margins);
  if (widget->width() > room.width() || widget->height() > room.height()) {
    // A layout's least size would hold it larger: the room is what it gets.
    widget->setMinimumSize(widget->minimumSize().boundedTo(room));
    widget->resize(widget->size().boundedTo(room));
  }
  QRect frame(widget->frameGeometry().topLeft(), widget->size().grownBy(margins));
  if (frame.right() > area.right()) frame.moveRight(area.right());
  if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
  if (frame.left() < area.left()) frame.moveLeft(area.left());
  if (frame.top() < area.top()) frame.moveTop(area.top());
  if (frame.topLeft() != widget->frameGeometry().topLeft()) widget->move(frame.topLeft());
}

int CaptionWidth(const QString& caption) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int bar = std::max(KnownFrameMargins().top(), metrics.height() + 8);
  return metrics.horizontalAdvance(caption) + 2 * 2 * bar;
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
