/*
 * Presents the CGI queue to a Qt view as a flat table of three columns. It keeps no copy: each
 * call for data reads the queue as it is then. The view learns of a change through Refresh, which
 * has to follow each one; the reset also drops the view's selection, which the caller must
 * restore.
 */
#include "ide/cgi/CGICueListModel.h"

#include <QApplication>
#include <QStyle>

#include "debug/cgi/CGICueManager.h"

namespace qm {

namespace {

constexpr int kColumnCount = 3;
const char* const kColumnTitles[kColumnCount] = {"スクリプト", "パラメータ", "フレーム"};

}  // namespace

TCGICueListModel::TCGICueListModel(const TCGICueManager* queue, QObject* parent)
    : QAbstractTableModel(parent), queue_(queue) {}

void TCGICueListModel::Refresh() {
  beginResetModel();
  endResetModel();
}

int TCGICueListModel::rowCount(const QModelIndex& parent) const {
  // Only the root has rows, and without a queue it has none either.
  return parent.isValid() || !queue_ ? 0 : queue_->Count();
}

int TCGICueListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant TCGICueListModel::data(const QModelIndex& index, int role) const {
  // Null for an invalid index, a missing queue or a row for which the queue gives no request; the
  // answer is then empty for any role.
  const TCGICue* cue = queue_ && index.isValid() ? queue_->Items(index.row()) : nullptr;
  if (!cue) return {};
  const int32_t image = cue->Method == cmPost ? 1 : 0;
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case 0: return QString::fromStdString(cue->Script);
        case 1: return QString::fromStdString(cue->Data);
        case 2: return QString::fromStdString(cue->Frame);
        default: return {};
      }
    case Qt::DecorationRole:
      if (index.column() != 0) return {};
      return QApplication::style()->standardIcon(image == 1 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown);
    case ImageIndexRole:
      return image;
    default:
      return {};
  }
}

QVariant TCGICueListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount) return {};
  return QString::fromUtf8(kColumnTitles[section]);
}

}  // namespace qm
