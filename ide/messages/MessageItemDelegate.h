// Draws a message on one line, vertically centred, with a small filled triangle before the
// selected message while the list has the focus.
#pragma once

#include <QStyledItemDelegate>

namespace qm {

class TMessageItemDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The width left free for the triangle before the text.
  static constexpr int kMarkWidth = 10;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace qm
