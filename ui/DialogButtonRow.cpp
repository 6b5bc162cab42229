/*
 * Puts a stretch ahead of the buttons, so that spare width gathers at their left, and clears
 * autoDefault.
 */
#include "ui/DialogButtonRow.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace qm {

QHBoxLayout* DialogButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) {
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  return row;
}

}  // namespace qm
