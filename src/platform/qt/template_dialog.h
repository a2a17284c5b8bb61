// SPDX-License-Identifier: MIT
// A modal dialog built from a dialog template: each control becomes a Qt
// widget at its place, converted from dialog units with the dialog font's
// base units. The dialog decides nothing itself: clicks, Enter, Escape, the
// close button and typing are reported, and the dialog procedure (through
// the core's model of the dialog) says what changes.
#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QVector>

#include "platform/core/windows/backend.h"

namespace qtbackend {

// Base units of a font: the average width of a Latin letter and the height
// of a line. A dialog unit is a quarter of the first across and an eighth
// of the second down.
struct BaseUnits {
  int x;
  int y;
};
BaseUnits FontBaseUnits(const QFont& font);
QRect DialogUnitsToPixels(const BaseUnits& units, int x, int y, int cx, int cy);
// The room that a control's style leaves for its text.
QRect TextRoom(QWidget* control);

class TemplateDialog : public QDialog {
  Q_OBJECT

 public:
  // `ownerClientOrigin`: the screen point that the template's position is
  // relative to.
  TemplateDialog(const DialogModel& model, QWidget* owner, const QPoint& ownerClientOrigin);

  // The widget of control `index` (template order, also the tab order).
  QWidget* controlAt(int index) const { return controls_.value(index); }
  int controlCount() const { return static_cast<int>(controls_.size()); }
  // The widget of the first control with this id, or null.
  QWidget* control(int id) const;
  int defaultButtonId() const { return defaultId_; }
  const BaseUnits& baseUnits() const { return units_; }

  // Shows control `index` as the model holds it.
  void showControl(const DialogControl& control, int index);
  // Gives the focus to the first control that has a tab stop.
  void focusFirstTabStop();

 signals:
  // A push button or check box was clicked (by mouse or by its key), or
  // Escape or the close button was used (IDCANCEL).
  void command(int id);
  // Enter while no push button has the focus.
  void enter();
  // The user changed the text of edit control `id`.
  void typed(int id, const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 public slots:
  // QDialog's own ways out are only commands here; the dialog ends when
  // its procedure says so.
  void reject() override;
  void accept() override;

 private:
  QWidget* makeControl(const DialogControl& item);
  void growToFitTexts();

  QVector<QWidget*> controls_;
  QVector<int> ids_;
  int defaultId_ = 0;
  BaseUnits units_;
};

}  // namespace qtbackend
