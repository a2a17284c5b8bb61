// SPDX-License-Identifier: MIT
// The Qt backend's modal half (backend.h): message boxes, dialogs from
// templates and the Open dialog, each a real Qt window run in a nested loop
// (qt_support.h).
//
// Implemented: MB_OK and MB_YESNO boxes (QMessageBox, Qt's button texts in
// the interface's language, the first button the default, wide enough for
// their caption, the main window's and unowned ones placed where they hide
// the least of its picture), dialogs
// built from their templates (template_dialog.h), the Open dialog (Qt's own
// QFileDialog) with its title, patterns, start folder and name, columns wide
// enough for their texts, sizes and dates in the interface's language, and
// the folder it leaves current.
// Not modelled: icons in boxes, the Open dialog's hook and custom template,
// more than one chosen file.
//
// Every box and dialog here is modal to the whole application: while one is
// open no menu command, drop or close reaches any window. For boxes with no
// owner the core leaves the main window enabled, as Windows 3.1 does (a box
// without an owner disables no window); keeping input away from it anyway
// means that a conversion run, whose boxes have no owner, can never be
// re-entered from the menu meanwhile.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

#include "platform/core/windows/backend.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "platform/qt/native_window.h"
#include "platform/qt/qt_support.h"
#include "platform/qt/template_dialog.h"

namespace {

// Where a dialog's template position counts from: the owner's client area.
QPoint ClientOrigin(HWND owner) {
  if (qtbackend::NativeWindow* window = qtbackend::FindNativeWindow(owner)) {
    return window->clientView()->mapToGlobal(QPoint(0, 0));
  }
  if (QWidget* widget = qtbackend::OwnerWidget(owner)) return widget->mapToGlobal(QPoint(0, 0));
  return QPoint(0, 0);
}

// Where a box of `size` (its frame) hides the least of `picture` (the main
// window's client area) on `screen`: right of the window's frame, below it,
// left of it or above it, each moved into the screen, and of these the first
// that covers the least of the picture.
QPoint LeastCoveringPlace(const QRect& frame, const QRect& picture, const QSize& size,
                          const QRect& screen) {
  const QPoint candidates[] = {
      {frame.right() + 1, frame.top()},
      {frame.left(), frame.bottom() + 1},
      {frame.left() - size.width(), frame.top()},
      {frame.left(), frame.top() - size.height()},
  };
  QPoint best;
  qint64 least = -1;
  for (QPoint at : candidates) {
    at.setX(std::clamp(at.x(), screen.left(),
                       std::max(screen.left(), screen.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), screen.top(),
                       std::max(screen.top(), screen.bottom() + 1 - size.height())));
    const QRect covered = QRect(at, size).intersected(picture);
    const qint64 area = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
    if (least < 0 || area < least) {
      least = area;
      best = at;
    }
  }
  return best;
}

// A box of the main window, or of no window (a conversion run's): it asks
// the user to look at the picture, or tells of what was cut, so it stands
// where it hides the least of the picture rather than over its middle.
class PlacedMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  QPointer<qtbackend::NativeWindow> beside;

 private:
  // Never so narrow that the desktop shortens the caption ("Pic…m").
  void keepCaptionWidth() {
    const int least = qtbackend::CaptionWidth(windowTitle());
    if (width() >= least || layout() == nullptr) return;
    const int height =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(least) : this->height();
    setFixedSize(least, std::max(height, layout()->totalMinimumSize().height()));
  }

 protected:
  // The box has its size once QMessageBox's own showEvent ran, and is not
  // on the screen yet.
  // QMessageBox fixes its size on showing and on each new layout.
  bool event(QEvent* event) override {
    const bool done = QMessageBox::event(event);
    if (event->type() == QEvent::LayoutRequest) keepCaptionWidth();
    return done;
  }
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    keepCaptionWidth();
    if (beside == nullptr || !beside->isVisible() || beside->isMinimized()) return;
    const QMargins margins = qtbackend::KnownFrameMargins();
    const QSize frameSize = size().grownBy(margins);
    const QRect picture(beside->clientView()->mapToGlobal(QPoint(0, 0)),
                        beside->clientView()->size());
    QScreen* screen = beside->screen();
    if (screen == nullptr) return;
    move(LeastCoveringPlace(beside->frameGeometry(), picture, frameSize,
                            screen->availableGeometry()));
  }
};

int BoxAnswer(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok:
      return IDOK;
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    default:
      return IDCANCEL;
  }
}

// "*.DIB;*.BMP" as Qt wants it: patterns parted by blanks. "*.*" matches
// every file, as Windows 3.1 matches it (a name without an extension too);
// in Qt it would need a dot.
QString QtPatterns(const std::string& patterns) {
  QStringList shown;
  for (const QString& pattern : QString::fromStdString(DisplayText(patterns.c_str()))
                                    .split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString trimmed = pattern.trimmed();
    if (trimmed.isEmpty()) continue;
    shown << (trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
  }
  return shown.join(QLatin1Char(' '));
}

QString NativePath(const std::string& programPath) {
  std::string native;
  if (!ProgramPathToNative(programPath.c_str(), native)) return QString();
  return QString::fromStdString(native);
}

QString CurrentFolder() {
  char folder[512];
  if (GetCurrentDirectory(folder, sizeof folder) == 0) return QDir::currentPath();
  return NativePath(folder);
}

// The Open dialog's sizes and dates as the interface's language writes
// them: Qt's file model writes them in the system's locale, which is the C
// locale's English on a Japanese screen whose locale is not Japanese.
class FileColumnsInTheInterfaceLanguage : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || (index.column() != 1 && index.column() != 3))
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == 3)
      return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
    return QLocale().formattedDataSize(files->size(source));
  }
};

// Qt sizes the Open dialog's size, type and date columns for texts such as
// "128.88 GB", "mp3Folder" and "10/29/81 02:02PM"; other locales and files
// give longer ones (the C locale "62.50 KiB" and "20 Dec 2024 07:53:00"),
// which would be cut. Every folder the dialog lists widens them to what it
// shows; they never narrow.
void WidenColumnsToTheirTexts(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (view == nullptr || model == nullptr) return;
  QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
    QHeaderView* header = view->header();
    const QAbstractItemView* items = view;  // where the measuring is public
    for (int column = 1; column < header->count(); ++column)
      header->resizeSection(
          column, std::max(header->sectionSize(column), items->sizeHintForColumn(column)));
  });
}

// The folder and the file name the Open dialog starts with: the name's own
// folder when it has one, else the initial folder, else the current one.
void StartPlace(QFileDialog& dialog, const OpenDialogRequest& request) {
  QString folder = request.initialDir.empty() ? CurrentFolder() : NativePath(request.initialDir);
  QString name;
  if (!request.initialName.empty()) {
    const char* initial = request.initialName.c_str();
    const QString path = FindLastChar(initial, '\\') != nullptr
                             ? NativePath(initial)
                             : QDir(folder).filePath(qtbackend::ShownText(initial));
    const QFileInfo info(path);
    if (info.isDir()) {
      folder = info.absoluteFilePath();
    } else {
      folder = info.absolutePath();
      name = info.fileName();
    }
  }
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (!name.isEmpty()) dialog.selectFile(name);
}

}  // namespace

namespace backend {

int RunMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  if (!qtbackend::EnsureQtReady()) return IDCANCEL;
  const QMessageBox::StandardButtons buttons =
      (type & 0x0F) == MB_YESNO ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok;
  QPointer<PlacedMessageBox> box =
      new PlacedMessageBox(QMessageBox::NoIcon, qtbackend::TitleText(caption),
                           qtbackend::ShownText(text), buttons, qtbackend::OwnerWidget(owner));
  const HWND main = wincore::MainWindow();
  if (owner == 0 || owner == main) box->beside = qtbackend::FindNativeWindow(main);
  box->setTextFormat(Qt::PlainText);
  // The first button is the default, as Windows 3.1 makes it (Enter answers
  // Yes or OK), whatever order the desktop shows the buttons in.
  box->setDefaultButton(buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
  box->setWindowModality(Qt::ApplicationModal);
  bool finished = false;
  QObject::connect(box, &QDialog::finished, box, [&finished] { finished = true; });
  box->show();
  qtbackend::FitOnScreen(box);
  qtbackend::RunNestedLoop(box, [&finished] { return finished; });
  if (box == nullptr) return IDCANCEL;  // its owner went away meanwhile
  const int answer = BoxAnswer(box->standardButton(box->clickedButton()));
  delete box;
  return answer;
}

void RunDialog(DialogModel* dialog) {
  if (!qtbackend::EnsureQtReady() || dialog == nullptr || dialog->resource == nullptr) return;
  const HWND handle = dialog->handle;
  QPointer<qtbackend::TemplateDialog> widget = new qtbackend::TemplateDialog(
      *dialog, qtbackend::OwnerWidget(dialog->owner), ClientOrigin(dialog->owner));
  // The model may be looked up again after each call into the core.
  auto model = [handle] { return wincore::FindDialog(handle); };
  QObject::connect(widget, &qtbackend::TemplateDialog::command, widget, [model](int id) {
    if (DialogModel* m = model()) wincore::DialogCommand(m, id);
  });
  QObject::connect(widget, &qtbackend::TemplateDialog::enter, widget, [model] {
    if (DialogModel* m = model()) wincore::DialogEnter(m);
  });
  QObject::connect(widget, &qtbackend::TemplateDialog::typed, widget,
                   [model, widget](int id, const QString& text) {
                     DialogModel* m = model();
                     if (m == nullptr || wincore::DialogTyped(m, id, text.toStdString())) return;
                     // Not a text the program can hold: the field keeps what it had.
                     for (int i = 0; i < static_cast<int>(m->controls.size()); ++i) {
                       if (m->controls[i].id == id && widget)
                         widget->showControl(m->controls[i], i);
                     }
                     QApplication::beep();
                   });
  qtbackend::RegisterDialogWidget(handle, widget);
  widget->setWindowModality(Qt::ApplicationModal);
  widget->show();
  qtbackend::FitOnScreen(widget);
  widget->focusFirstTabStop();
  qtbackend::RunNestedLoop(widget, [model] {
    DialogModel* m = model();
    return m == nullptr || m->ended;
  });
  qtbackend::UnregisterDialogWidget(handle);
  delete widget;
}

void DialogControlChanged(DialogModel* dialog, int index) {
  if (dialog == nullptr || index < 0 || index >= static_cast<int>(dialog->controls.size())) return;
  auto* widget = qobject_cast<qtbackend::TemplateDialog*>(qtbackend::OwnerWidget(dialog->handle));
  if (widget != nullptr) widget->showControl(dialog->controls[index], index);
}

bool RunOpenDialog(const OpenDialogRequest& request, std::string* nativePath) {
  if (!qtbackend::EnsureQtReady()) return false;
  QPointer<QFileDialog> dialog = new QFileDialog(qtbackend::OwnerWidget(request.owner));
  if (!request.title.empty()) dialog->setWindowTitle(qtbackend::TitleText(request.title.c_str()));
  // Qt's own dialog on every platform: its pattern matching ignores case,
  // as Windows 3.1's Open dialog does (*.BMP lists doll.bmp).
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setOption(QFileDialog::HideNameFilterDetails, true);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode((request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                          : QFileDialog::AnyFile);
  dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
  QStringList filters;
  for (const auto& [description, patterns] : request.filters) {
    // The patterns go last in parentheses; the combo box shows only the
    // description (HideNameFilterDetails).
    filters << qtbackend::ShownText(description.c_str()) + QStringLiteral(" (") +
                   QtPatterns(patterns) + QLatin1Char(')');
  }
  if (!filters.isEmpty()) {
    dialog->setNameFilters(filters);
    const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                          ? request.filterIndex - 1
                          : 0;
    dialog->selectNameFilter(filters[index]);
  }
  dialog->setProxyModel(new FileColumnsInTheInterfaceLanguage(dialog));
  WidenColumnsToTheirTexts(*dialog);
  StartPlace(*dialog, request);
  dialog->setWindowModality(Qt::ApplicationModal);
  bool finished = false;
  QObject::connect(dialog, &QDialog::finished, dialog, [&finished] { finished = true; });
  dialog->show();
  qtbackend::FitOnScreen(dialog);
  qtbackend::RunNestedLoop(dialog, [&finished] { return finished; });
  if (dialog == nullptr) return false;
  const bool chosen = dialog->result() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
  // The folder the user went to becomes current, also on Cancel, as Windows
  // 3.1's Open dialog makes it without OFN_NOCHANGEDIR.
  if (!(request.flags & OFN_NOCHANGEDIR)) {
    std::string folder;
    if (SystemPathToProgram(dialog->directory().absolutePath().toStdString(), folder)) {
      ChangeDirectory(folder.c_str());
    }
  }
  if (chosen) *nativePath = dialog->selectedFiles().first().toStdString();
  delete dialog;
  return chosen;
}

}  // namespace backend
