// The combo box with a read-only edit part.
#include "ui/ROComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace qm {

TROComboBox::TROComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // Entries come from the owner each time; typed text must not become one.
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
}

void TROComboBox::SetReadOnly(bool value) {
  readOnly_ = value;
  if (QLineEdit* edit = lineEdit()) edit->setReadOnly(value);
}

bool TROComboBox::DroppedDown() const { return view() && view()->isVisible(); }

}  // namespace qm
