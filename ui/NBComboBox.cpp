// The borderless combo box holder.
#include "ui/NBComboBox.h"

#include <QResizeEvent>

#include "ui/ROComboBox.h"

namespace qm {

TNBComboBox::TNBComboBox(QWidget* parent) : QWidget(parent), combo_(new TROComboBox(this)) {
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(combo_);
  // With kHiddenFrame 2, a holder of 100 by 20 gives the combo box 104 by 24 at (-2, -2); the
  // holder clips what lies outside.
  combo_->setGeometry(rect().adjusted(-kHiddenFrame, -kHiddenFrame, kHiddenFrame, kHiddenFrame));
}

void TNBComboBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  combo_->setGeometry(rect().adjusted(-kHiddenFrame, -kHiddenFrame, kHiddenFrame, kHiddenFrame));
}

}  // namespace qm
