// The rows of the CGI queue window, read from the queue when shown: script, request data and
// target frame, with the picture of a GET (0) or a POST (1).
#pragma once

#include <cstdint>

#include <QAbstractTableModel>

namespace qm {

class TCGICueManager;

class TCGICueListModel : public QAbstractTableModel {
public:
  enum : int32_t { ImageIndexRole = Qt::UserRole + 1 };

  explicit TCGICueListModel(const TCGICueManager* queue, QObject* parent = nullptr);

  // The queue's count or contents changed.
  void Refresh();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  const TCGICueManager* queue_;
};

}  // namespace qm
