/*
 * Presents the breakpoint rows to a Qt view without copying them: each request reads the row list
 * afresh. The model does not watch that list, so its user must call Refresh after rows come, go or
 * move, and Repaint when only their values change.
 */
#include "ide/debugwin/BreakPointListModel.h"

#include <QPainter>
#include <QPixmap>

#include "debug/session/BreakPointList.h"
#include "ide/debugwin/BreakPointRows.h"
#include "resources/BreakPointTexts.h"

namespace qm {

namespace {

// The titles, columnCount and the column cases in data all have to agree with this number.
constexpr int kColumnCount = 4;
const char* const kColumnTitles[kColumnCount] = {kTextBreakPointFileColumn, kTextBreakPointLineColumn,
                                                 kTextBreakPointConditionColumn, kTextBreakPointPassColumn};

// The number column's dot: filled for an enabled breakpoint, a ring for a disabled one.
QIcon Dot(bool filled) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(160, 0, 0), 1.5));
  painter.setBrush(filled ? QBrush(QColor(220, 30, 30)) : QBrush(Qt::NoBrush));
  // The circle spans 3 to 13 in both directions, which leaves 3 of the 16 pixels free on each
  // side.
  painter.drawEllipse(QRectF(3, 3, 10, 10));
  return QIcon(pixmap);
}

}  // namespace

// The rows are held by reference and must outlive the model; both icons are drawn once and reused.
TBreakPointListModel::TBreakPointListModel(const TBreakPointRows& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), enabledIcon_(Dot(true)), disabledIcon_(Dot(false)) {}

// A reset makes attached views read everything again and drop their selection, which Repaint
// avoids.
void TBreakPointListModel::Refresh() {
  beginResetModel();
  endResetModel();
}

void TBreakPointListModel::Repaint() {
  // Without rows there is no valid first or last cell to name.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

// A valid parent is a cell, and table cells have no children.
int TBreakPointListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.Count(); }

int TBreakPointListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant TBreakPointListModel::data(const QModelIndex& index, int role) const {
  // An invalid index or a row outside the list ends in an empty value.
  const TBreakPoint* breakPoint = index.isValid() ? rows_.At(index.row()) : nullptr;
  if (!breakPoint) return {};
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case 0: return QString::fromStdString(breakPoint->GetFileName());
        case 1: return QString::number(breakPoint->GetLine());
        case 2: return QString::fromStdString(breakPoint->GetCondition());
        case 3: return QString::fromStdString(breakPoint->PassText());
        default: return {};
      }
    case Qt::DecorationRole:
      if (index.column() != 0) return {};
      return breakPoint->Enabled() ? enabledIcon_ : disabledIcon_;
    // Answered for any column, while the icon above belongs to column 0 only.
    case ImageIndexRole:
      return breakPoint->Enabled() ? 2 : 1;
    default:
      return {};
  }
}

QVariant TBreakPointListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount) return {};
  return QString::fromUtf8(kColumnTitles[section]);
}

}  // namespace qm
