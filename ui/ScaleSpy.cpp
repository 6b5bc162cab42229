// The scale spy.
#include "ui/ScaleSpy.h"

namespace qm {

TScaleSpy::TScaleSpy(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  resize(0, 0);
  hide();
}

TScaleSpy* TScaleSpy::CreateOnParent(QWidget* owner) { return new TScaleSpy(owner); }

void TScaleSpy::ChangeScale(int multiplier, int divisor) {
  // Equal values leave the geometry alone, and a zero divisor never reaches the division. Each
  // product is formed before dividing, so 3/2 turns a width of 5 into 7, not 5.
  if (divisor != 0 && multiplier != divisor) {
    setGeometry(geometry().x() * multiplier / divisor, geometry().y() * multiplier / divisor,
                width() * multiplier / divisor, height() * multiplier / divisor);
  }
  multiplier_ = multiplier;
  divisor_ = divisor;
}

}  // namespace qm
