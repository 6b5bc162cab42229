/*
 * Draws a watch's value cell as picture plus a single elided line. Measuring is limited to a head
 * of the text, so a very long value costs little more than its visible part.
 */
#include "ide/debugwin/WatchValueCell.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QImage>

#include "editor/document/SurrogatePair.h"
#include "ide/debugwin/WatchImages.h"
#include "ide/windows/WatchValueText.h"

namespace qm {

namespace {

constexpr int kCellMargin = 2;
constexpr size_t kFirstHead = 64;

// Each control character becomes one space, so CR LF leaves two and the length stays the same.
QString OneLine(std::u16string_view text) {
  QString line = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  for (QChar& c : line)
    if (c.unicode() < u' ') c = u' ';
  return line;
}

}  // namespace

// Heads of 64, 256, 1024 units and so on are tried. If 64 units already exceed the width, a value
// of 10000 units is never measured further, and eliding that head adds the ellipsis.
QString ElidedWatchLine(const QFontMetrics& metrics, std::u16string_view text, int width) {
  // Heads of growing length until one is wider than the room: what shows is decided within it.
  for (size_t take = kFirstHead;; take *= 4) {
    size_t length = std::min(take, text.size());
    // Takes the second half of a surrogate pair too, so no head ends in a broken character.
    if (length < text.size() && IsHighSurrogate(text[length - 1])) ++length;
    const QString head = OneLine(text.substr(0, length));
    if (length == text.size() || metrics.horizontalAdvance(head) > width)
      return metrics.elidedText(head, Qt::ElideRight, width);
  }
}

void PaintWatchValueCell(QPainter& painter, const QRect& cell, const TWatchValueText& value, const QColor& color) {
  QRect room = cell.adjusted(kCellMargin, 0, -kCellMargin, 0);
  const QImage& image = WatchImage(value.ImageIndex);
  if (!image.isNull()) {
    painter.drawImage(room.left(), room.top() + (room.height() - image.height()) / 2, image);
    // In a cell 100 wide starting at 0, the picture sits at 2 and the text runs from 20 to 97.
    room.setLeft(room.left() + image.width() + kCellMargin);
  }
  if (value.Display.empty() || room.width() <= 0) return;
  painter.save();
  painter.setPen(color);
  painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   ElidedWatchLine(painter.fontMetrics(), value.Display, room.width()));
  painter.restore();
}

}  // namespace qm
