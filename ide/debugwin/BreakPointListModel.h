// The rows of the breakpoint window, read from its row list when shown: file name, line,
// condition and pass count, with the picture of an enabled (2) or disabled (1) breakpoint.
#pragma once

#include <cstdint>

#include <QAbstractTableModel>
#include <QIcon>

namespace qm {

class TBreakPointRows;

class TBreakPointListModel : public QAbstractTableModel {
public:
  enum : int32_t { ImageIndexRole = Qt::UserRole + 1 };

  explicit TBreakPointListModel(const TBreakPointRows& rows, QObject* parent = nullptr);

  // The rows were added, removed or reordered.
  void Refresh();
  // What the rows show changed.
  void Repaint();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  const TBreakPointRows& rows_;
  QIcon enabledIcon_;
  QIcon disabledIcon_;
};

}  // namespace qm
