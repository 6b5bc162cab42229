#include "ui/MOXDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace qm {
namespace {

// Puts the caption and the list in the row under the file-type row, in its columns, so that the
// list lines up with the file-type list. Returns false when the dialog has no such row.
bool PlaceUnderFileTypeRow(QFileDialog& dialog, QLabel& label, QComboBox& combo) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  auto* typeCombo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  auto* typeLabel = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
  if (!grid || !typeCombo || !typeLabel) return false;
  const int comboAt = grid->indexOf(typeCombo);
  const int labelAt = grid->indexOf(typeLabel);
  if (comboAt < 0 || labelAt < 0) return false;
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  grid->getItemPosition(comboAt, &row, &column, &rowSpan, &columnSpan);
  int labelRow = 0, labelColumn = 0, labelRowSpan = 0, labelColumnSpan = 0;
  grid->getItemPosition(labelAt, &labelRow, &labelColumn, &labelRowSpan, &labelColumnSpan);
  const int below = row + rowSpan;
  grid->addWidget(&label, below, labelColumn, 1, labelColumnSpan);
  grid->addWidget(&combo, below, column, 1, columnSpan);
  return true;
}

}  // namespace

bool TMOXSaveDialog::Execute() { return Run(TDialogKind::Save); }

void TMOXOpenDialog::DialogShown(QFileDialog& dialog) {
  auto* label = new QLabel(QString::fromStdString(extText_), &dialog);
  label->setObjectName(QStringLiteral("ExtText"));
  auto* combo = new QComboBox(&dialog);
  combo->setObjectName(QStringLiteral("ExtList"));
  for (const std::string& entry : extList_) combo->addItem(QString::fromStdString(entry));
  combo->setCurrentIndex(extIndex_ >= 0 && extIndex_ < combo->count() ? extIndex_ : -1);
  label->setBuddy(combo);
  if (!PlaceUnderFileTypeRow(dialog, *label, *combo)) {
    // A layout of Qt's that this code does not know: the row goes at the bottom.
    auto* row = new QWidget(&dialog);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(label);
    rowLayout->addWidget(combo, 1);
    if (dialog.layout()) dialog.layout()->addWidget(row);
  }
  extCombo_ = combo;
}

void TMOXOpenDialog::DialogClosed(QFileDialog& /*dialog*/) {
  if (extCombo_) extIndex_ = extCombo_->currentIndex();
  extCombo_ = nullptr;
}

}  // namespace qm
