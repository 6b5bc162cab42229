/*
 * Presents a vector of watches, owned elsewhere, as a two-column table. The model refers to that
 * vector rather than copying it, so the vector must outlive the model and its owner must report
 * changes through Reset or ValuesChanged. Formatted values are kept by watch address and filled in
 * on demand by ValueOf.
 */
#include "ide/debugwin/WatchListModel.h"

#include <QImage>

#include "debug/session/WatchList.h"
#include "ide/debugwin/WatchImages.h"
#include "resources/WatchWindowTexts.h"

namespace qm {

namespace {

int32_t KindImage(TWatchStyle kind) {
  switch (kind) {
    case TWatchStyle::Array: return kWatchImageArray;
    case TWatchStyle::Hash: return kWatchImageHash;
    default: return kWatchImageScalar;
  }
}

}  // namespace

TWatchValueText WatchValueOf(const TWatchListItem& watch) {
  return FormatWatchValue(watch.State(), watch.RawResult(), watch.DisplayText(), static_cast<int32_t>(watch.Style()),
                          watch.ResultLines());
}

TWatchListModel::TWatchListModel(const std::vector<TWatchListItem*>& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {}

// Dropping the kept values here also matters for lifetime: a deleted watch's address could be
// reused by a new one, which would then show the old text.
void TWatchListModel::Reset() {
  beginResetModel();
  values_.clear();
  endResetModel();
}

void TWatchListModel::ValuesChanged() {
  values_.clear();
  // With no rows the last index would be row -1, which is invalid, so nothing is announced.
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The reference holds until the next Reset or ValuesChanged; adding other watches' values does not
// move it, as unordered_map keeps its elements in place.
const TWatchValueText& TWatchListModel::ValueOf(const TWatchListItem& watch) const {
  auto found = values_.find(&watch);
  if (found == values_.end()) found = values_.emplace(&watch, WatchValueOf(watch)).first;
  return found->second;
}

TWatchListItem* TWatchListModel::Row(int row) const {
  return row >= 0 && row < rowCount() ? rows_[static_cast<size_t>(row)] : nullptr;
}

int TWatchListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TWatchListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant TWatchListModel::data(const QModelIndex& index, int role) const {
  // The row is checked against the live vector, since an index may be older than the last change
  // of the rows.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TWatchListItem& watch = *rows_[static_cast<size_t>(index.row())];
  if (index.column() == 0) {
    if (role == Qt::DisplayRole) return QString::fromStdU16String(watch.Expression());
    if (role == Qt::DecorationRole) return WatchImage(KindImage(watch.Kind()));
    return {};
  }
  // The value cell is drawn by the window; its text is given for measuring and reading only.
  if (role == ValueTextRole) return QString::fromStdU16String(ValueOf(watch).Display);
  return {};
}

QVariant TWatchListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return QString::fromUtf8(section == 0 ? kTextWatchColumnExpression : kTextWatchColumnValue);
}

}  // namespace qm
