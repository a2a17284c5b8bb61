// SPDX-License-Identifier: MIT
// The wrapping menu bar. Items are laid out left to right; an item that
// does not fit the rest of a row starts the next row, unless it is the
// row's first item (a row always takes at least one item).
//
// Implemented: plain command items, chosen by a click (tracked along the
// bar) or by the keyboard (F10 or Alt, Left, Right, Enter, Escape; Alt with
// an item's mnemonic, or the mnemonic alone while an item is lit).
// Not modelled: pull-down menus, grey items.
#include "platform/qt/menu_bar.h"

#include <QMouseEvent>
#include <QPainter>

namespace qtbackend {

namespace {
constexpr int ItemPadding = 8;  // on each side of an item's text
constexpr int RowPadding = 1;   // above and below the text
}  // namespace

WrappingMenuBar::WrappingMenuBar(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover);
  setAutoFillBackground(true);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void WrappingMenuBar::addItem(int id, const QString& text) {
  items_.push_back({id, text});
  updateGeometry();
  update();
}

void WrappingMenuBar::clearItems() {
  items_.clear();
  hovered_ = pressed_ = -1;
  updateGeometry();
  update();
}

int WrappingMenuBar::itemWidth(int index) const {
  return fontMetrics().size(Qt::TextShowMnemonic, items_[index].text).width() + 2 * ItemPadding;
}

// The letter after a lone "&", as Windows 3.1 reads a menu text.
int WrappingMenuBar::itemWithMnemonic(int key) const {
  for (int i = 0; i < itemCount(); ++i) {
    const QString& text = items_[i].text;
    for (int at = 0; at + 1 < text.size(); ++at) {
      if (text[at] != QLatin1Char('&')) continue;
      if (text[at + 1] == QLatin1Char('&')) {
        ++at;
        continue;
      }
      if (text[at + 1].toUpper().unicode() == key) return i;
      break;
    }
  }
  return -1;
}

bool WrappingMenuBar::mnemonicKey(int key) {
  const int index = isEnabled() ? itemWithMnemonic(key) : -1;
  if (index < 0) return false;
  leaveKeyboardChoice();
  emit itemChosen(items_[index].id);
  return true;
}

int WrappingMenuBar::rowHeight() const {
  return fontMetrics().height() + 2 * RowPadding;
}

QVector<QRect> WrappingMenuBar::layoutFor(int width) const {
  QVector<QRect> rects;
  int x = 0;
  int y = 0;
  for (int i = 0; i < itemCount(); ++i) {
    const int w = itemWidth(i);
    if (x > 0 && x + w > width) {
      x = 0;
      y += rowHeight();
    }
    rects.push_back(QRect(x, y, w, rowHeight()));
    x += w;
  }
  return rects;
}

QRect WrappingMenuBar::itemRect(int index) const {
  const QVector<QRect> rects = layoutFor(width());
  return index >= 0 && index < rects.size() ? rects[index] : QRect();
}

int WrappingMenuBar::rowsForWidth(int width) const {
  const QVector<QRect> rects = layoutFor(width);
  return rects.isEmpty() ? 1 : rects.back().bottom() / rowHeight() + 1;
}

int WrappingMenuBar::heightForWidth(int width) const {
  return rowsForWidth(width) * rowHeight();
}

QSize WrappingMenuBar::sizeHint() const {
  int w = 0;
  for (int i = 0; i < itemCount(); ++i) w += itemWidth(i);
  return QSize(w, rowHeight());
}

// The bar may become as narrow as its widest item; below that it would cut
// an item, which Windows 3.1's menu bar never does either.
QSize WrappingMenuBar::minimumSizeHint() const {
  int w = 0;
  for (int i = 0; i < itemCount(); ++i) w = std::max(w, itemWidth(i));
  return QSize(w, rowHeight());
}

int WrappingMenuBar::itemAt(const QPoint& point) const {
  const QVector<QRect> rects = layoutFor(width());
  for (int i = 0; i < rects.size(); ++i) {
    if (rects[i].contains(point)) return i;
  }
  return -1;
}

// Always drawn in its active colours: while a box or dialog disables the
// window, the bar looks as it did, as Windows 3.1 draws a disabled window's bar.
void WrappingMenuBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette::ColorGroup group = QPalette::Active;
  const QVector<QRect> rects = layoutFor(width());
  for (int i = 0; i < rects.size(); ++i) {
    const bool lit = isEnabled() && (i == pressed_ || i == keyItem_ ||
                                     (pressed_ < 0 && keyItem_ < 0 && i == hovered_));
    if (lit) painter.fillRect(rects[i], palette().brush(group, QPalette::Highlight));
    painter.setPen(palette().color(group, lit ? QPalette::HighlightedText : QPalette::WindowText));
    painter.drawText(rects[i], Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     items_[i].text);
  }
  // The line that parts the bar from the client area.
  painter.setPen(palette().color(group, QPalette::Mid));
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void WrappingMenuBar::startKeyboardChoice() {
  if (!isEnabled() || items_.isEmpty()) return;
  keyItem_ = 0;
  update();
}

void WrappingMenuBar::leaveKeyboardChoice() {
  if (keyItem_ < 0) return;
  keyItem_ = -1;
  update();
}

bool WrappingMenuBar::keyboardChoiceKey(int key) {
  if (keyItem_ < 0) return false;
  const int count = itemCount();
  switch (key) {
    case Qt::Key_Left:
      keyItem_ = (keyItem_ + count - 1) % count;
      break;
    case Qt::Key_Right:
      keyItem_ = (keyItem_ + 1) % count;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const int id = items_[keyItem_].id;
      leaveKeyboardChoice();
      emit itemChosen(id);
      return true;
    }
    case Qt::Key_Escape:
    case Qt::Key_F10:
      leaveKeyboardChoice();
      break;
    default:
      if (mnemonicKey(key)) return true;
      break;
  }
  update();
  return true;
}

void WrappingMenuBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  leaveKeyboardChoice();
  pressed_ = itemAt(event->position().toPoint());
  tracking_ = pressed_ >= 0;
  update();
}

// As Windows 3.1 does, a press on an item tracks the pointer along the bar,
// and the command of the item it is let go over goes.
void WrappingMenuBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool tracked = tracking_;
  tracking_ = false;
  pressed_ = -1;
  update();
  const int chosen = itemAt(event->position().toPoint());
  if (tracked && chosen >= 0) emit itemChosen(items_[chosen].id);
}

void WrappingMenuBar::mouseMoveEvent(QMouseEvent* event) {
  const int over = itemAt(event->position().toPoint());
  if (tracking_ && over != pressed_) {
    pressed_ = over;
    update();
  }
  if (over != hovered_) {
    hovered_ = over;
    update();
  }
}

void WrappingMenuBar::leaveEvent(QEvent*) {
  hovered_ = -1;
  update();
}

void WrappingMenuBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) updateGeometry();
  if (event->type() == QEvent::EnabledChange && !isEnabled()) leaveKeyboardChoice();
  QWidget::changeEvent(event);
}

}  // namespace qtbackend
