/*
 * Paints a row in two layers, the base delegate's text shifted right by kMarkWidth and then a
 * triangle in the strip this leaves free. The size hint grows by the same width, so the shifted
 * text still has the room it asked for.
 */
#include "ide/messages/MessageItemDelegate.h"

#include <QPainter>
#include <QPolygon>

namespace qm {

void TMessageItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  const bool focused = option.state & QStyle::State_HasFocus;
  // The base class gets only the shifted rectangle, so the highlight behind the strip has to be
  // filled here.
  if (selected) painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
  QStyleOptionViewItem text = option;
  text.rect.setLeft(option.rect.left() + kMarkWidth);
  text.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  // Messages never wrap: perl's lines stay whole.
  text.features &= ~QStyleOptionViewItem::WrapText;
  QStyledItemDelegate::paint(painter, text, index);
  if (selected && focused) {
    const int middle = option.rect.center().y();
    const int left = option.rect.left() + 2;
    // For a row starting at x = 0 the points span x 2 to 6, within the 10 pixels of the strip.
    const QPolygon triangle({QPoint(left, middle - 4), QPoint(left + 4, middle), QPoint(left, middle + 4)});
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(option.palette.color(QPalette::HighlightedText));
    painter->setBrush(option.palette.brush(QPalette::HighlightedText));
    painter->drawPolygon(triangle);
    painter->restore();
  }
}

QSize TMessageItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.rwidth() += kMarkWidth;
  return size;
}

}  // namespace qm
