// The rows of the watch window: the watches in the window's order, the expression with the
// picture of its kind, and the value, formatted once per change of the watches.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <QAbstractTableModel>

#include "ide/windows/WatchValueText.h"

namespace qm {

class TWatchListItem;

class TWatchListModel : public QAbstractTableModel {
public:
  // The value column's role: its text, as drawn.
  enum : int32_t { ValueTextRole = Qt::UserRole + 1 };

  explicit TWatchListModel(const std::vector<TWatchListItem*>& rows, QObject* parent = nullptr);

  // The rows changed in number or order.
  void Reset();
  // Values or settings changed: formatted again when next shown.
  void ValuesChanged();
  const TWatchValueText& ValueOf(const TWatchListItem& watch) const;
  // Null outside the rows.
  TWatchListItem* Row(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  const std::vector<TWatchListItem*>& rows_;
  mutable std::unordered_map<const TWatchListItem*, TWatchValueText> values_;
};

// The text of the value column, as it is drawn.
TWatchValueText WatchValueOf(const TWatchListItem& watch);

}  // namespace qm
