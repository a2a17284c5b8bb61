// SPDX-License-Identifier: MIT
// The main window's menu bar: plain command items that wrap onto more rows
// when they do not fit the width, as Windows 3.1's menu bar does. An item's
// text may mark its mnemonic with "&" ("&&" is an "&"): the letter is
// underlined, and Alt with it chooses the item.
// QMenuBar cannot be used: it never wraps (it hides items behind an
// extension button) and its height does not depend on its width.
#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

namespace qtbackend {

class WrappingMenuBar : public QWidget {
  Q_OBJECT

 public:
  explicit WrappingMenuBar(QWidget* parent = nullptr);

  void addItem(int id, const QString& text);
  void clearItems();
  int itemCount() const { return static_cast<int>(items_.size()); }
  int itemId(int index) const { return items_[index].id; }
  QString itemText(int index) const { return items_[index].text; }
  // Where the item lies at the bar's present width.
  QRect itemRect(int index) const;
  // How many rows the items take at a width.
  int rowsForWidth(int width) const;
  int rowHeight() const;

  // The keyboard's way into the bar, as F10 or Alt gives it: the first item
  // is lit, Left and Right move along the bar, Enter chooses, Escape leaves.
  void startKeyboardChoice();
  bool inKeyboardChoice() const { return keyItem_ >= 0; }
  void leaveKeyboardChoice();
  // A key while the keyboard choice is on; false when it is off. A letter
  // chooses the item it is the mnemonic of.
  bool keyboardChoiceKey(int key);
  // Alt with a key: chooses the item whose mnemonic the key is; false when
  // no item has it.
  bool mnemonicKey(int key);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void itemChosen(int id);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Item {
    int id;
    QString text;
  };
  int itemWidth(int index) const;
  int itemWithMnemonic(int key) const;  // -1 for none
  // The items' rectangles for a width, row by row.
  QVector<QRect> layoutFor(int width) const;
  int itemAt(const QPoint& point) const;

  QVector<Item> items_;
  int hovered_ = -1;
  int pressed_ = -1;       // the item lit while the button is held
  bool tracking_ = false;  // the button went down on an item
  int keyItem_ = -1;       // the item lit by the keyboard
};

}  // namespace qtbackend
