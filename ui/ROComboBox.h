// An editable combo box whose edit part can be made read-only: the list still drops down and
// picks an entry, but nothing can be typed.
#pragma once

#include <QComboBox>

namespace qm {

class TROComboBox : public QComboBox {
public:
  explicit TROComboBox(QWidget* parent = nullptr);

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  bool DroppedDown() const;

private:
  bool readOnly_ = false;
};

}  // namespace qm
