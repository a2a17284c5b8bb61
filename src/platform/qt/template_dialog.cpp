// SPDX-License-Identifier: MIT
// Building a dialog from its template, and its keyboard rules: Enter means
// the focused push button, else the default one; Escape and the close
// button mean IDCANCEL. Check boxes never change by themselves: the dialog
// procedure sets their state (an automatic one is toggled by the core).
//
// Implemented: EDIT (framed with WS_BORDER), BUTTON (push, default push,
// check box, automatic check box) and STATIC (left or centred) controls at
// their template places, grown where a text needs it; the tab order; the font
// the template names. Not modelled: other control classes (shown as labels)
// and styles, mnemonics.
#include "platform/qt/template_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "platform/qt/fonts.h"
#include "platform/qt/qt_support.h"

namespace qtbackend {

namespace {

// A check box that only reports its clicks.
class PlainCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {}
};

constexpr DWORD KindMask = 0x0F;  // button and static kinds

int Scale(int units, int base, int divisor) {
  return (units * base + divisor / 2) / divisor;  // rounded, as MulDiv does
}

}  // namespace

BaseUnits FontBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int average = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
  return {std::max(1, average), std::max(1, metrics.height())};
}

// Each edge is mapped on its own, as MapDialogRect maps a rectangle's, so
// that a gap of the template stays a gap of its size in pixels: a size
// rounded apart from its place could eat a one-unit gap (the last check
// box's to the dialog's bottom edge).
QRect DialogUnitsToPixels(const BaseUnits& units, int x, int y, int cx, int cy) {
  const int left = Scale(x, units.x, 4);
  const int top = Scale(y, units.y, 8);
  return QRect(left, top, Scale(x + cx, units.x, 4) - left, Scale(y + cy, units.y, 8) - top);
}

QRect TextRoom(QWidget* control) {
  QStyleOptionButton option;
  option.initFrom(control);
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  }
  if (auto* box = qobject_cast<QCheckBox*>(control)) {
    return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
  }
  return control->contentsRect();
}

TemplateDialog::TemplateDialog(const DialogModel& model, QWidget* owner,
                               const QPoint& ownerClientOrigin)
    : QDialog(owner) {
  const DialogResource& resource = *model.resource;
  setFont(TemplateFont(resource.fontName, resource.pointSize));
  units_ = FontBaseUnits(font());
  setWindowTitle(TitleText(resource.caption));
  // A caption with a close button and no "?" button (WS_CAPTION, WS_SYSMENU).
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // The template's size is that of the inside; its position is the frame's.
  resize(DialogUnitsToPixels(units_, 0, 0, resource.cx, resource.cy).size());
  move(ownerClientOrigin + DialogUnitsToPixels(units_, resource.x, resource.y, 0, 0).topLeft());

  QWidget* previousStop = nullptr;
  for (const DialogControl& item : model.controls) {
    QWidget* widget = makeControl(item);
    widget->setGeometry(DialogUnitsToPixels(units_, item.x, item.y, item.cx, item.cy));
    if (!(item.style & WS_VISIBLE)) widget->hide();
    controls_.push_back(widget);
    ids_.push_back(item.id);
    showControl(item, static_cast<int>(controls_.size()) - 1);
    if (widget->focusPolicy() != Qt::NoFocus) {
      if (previousStop != nullptr) setTabOrder(previousStop, widget);
      previousStop = widget;
    }
  }
  growToFitTexts();
}

// Where the style needs more room for a text than the template gives (its
// check box square is wider than the template allowed for, say), the control grows
// to the right into free space: never over another control, never past
// the dialog's edge.
void TemplateDialog::growToFitTexts() {
  for (QWidget* widget : controls_) {
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
    const int missing = widget->fontMetrics().horizontalAdvance(text) - TextRoom(widget).width();
    if (text.isEmpty() || missing <= 0) continue;
    const QRect place = widget->geometry();
    int limit = width();
    for (QWidget* other : controls_) {
      const QRect r = other->geometry();
      const bool sameRows = r.top() <= place.bottom() && r.bottom() >= place.top();
      if (other != widget && sameRows && r.left() > place.right())
        limit = std::min(limit, r.left());
    }
    widget->resize(std::min(place.width() + missing, limit - place.left()), place.height());
  }
}

QWidget* TemplateDialog::makeControl(const DialogControl& item) {
  const int id = item.id;
  const DWORD kind = item.style & KindMask;
  QWidget* widget = nullptr;
  if (item.className == "EDIT") {
    auto* edit = new QLineEdit(this);
    edit->setFrame((item.style & WS_BORDER) != 0);
    connect(edit, &QLineEdit::textEdited, this,
            [this, id](const QString& text) { emit typed(id, text); });
    widget = edit;
  } else if (item.className == "BUTTON" && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX)) {
    auto* box = new PlainCheckBox(this);
    connect(box, &QCheckBox::clicked, this, [this, id] { emit command(id); });
    widget = box;
  } else if (item.className == "BUTTON") {
    auto* button = new QPushButton(this);
    button->setAutoDefault(false);  // Enter is decided in keyPressEvent
    if (kind == BS_DEFPUSHBUTTON) {
      button->setDefault(true);
      defaultId_ = id;
    }
    connect(button, &QPushButton::clicked, this, [this, id] { emit command(id); });
    widget = button;
  } else {
    auto* label = new QLabel(this);
    label->setAlignment((kind == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
  }
  widget->setFocusPolicy((item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  return widget;
}

QWidget* TemplateDialog::control(int id) const {
  for (int i = 0; i < controls_.size(); ++i) {
    if (ids_[i] == id) return controls_[i];
  }
  return nullptr;
}

void TemplateDialog::showControl(const DialogControl& item, int index) {
  QWidget* widget = controlAt(index);
  const QString text = ShownText(item.text.c_str());
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // Unchanged text is left alone, so typing keeps its cursor.
    if (edit->text() != text) edit->setText(text);
  } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    box->setText(text);
    box->setChecked(item.checked != 0);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(text);
  }
}

void TemplateDialog::focusFirstTabStop() {
  for (QWidget* widget : controls_) {
    if (widget->focusPolicy() == Qt::StrongFocus && widget->isEnabled() && !widget->isHidden()) {
      widget->setFocus(Qt::TabFocusReason);
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
      return;
    }
  }
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      emit command(IDCANCEL);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // A push button with the focus answers Enter with its own id.
      auto* focused = qobject_cast<QPushButton*>(focusWidget());
      const int index = static_cast<int>(controls_.indexOf(focused));
      if (focused != nullptr && index >= 0) {
        emit command(ids_[index]);
      } else {
        emit enter();
      }
      return;
    }
    default:
      QDialog::keyPressEvent(event);
  }
}

void TemplateDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  emit command(IDCANCEL);
}

void TemplateDialog::reject() {
  emit command(IDCANCEL);
}
void TemplateDialog::accept() {}

}  // namespace qtbackend
