// An invisible control that records the last scaling its form applied, so code can scale its
// own pixel values alike. Forms here are laid out in device-independent pixels and never
// rescaled, so it stays at 1/1 unless someone scales it.
#pragma once

#include <QWidget>

namespace qm {

class TScaleSpy : public QWidget {
public:
  explicit TScaleSpy(QWidget* parent = nullptr);
  // Made on its owner, which becomes its parent.
  static TScaleSpy* CreateOnParent(QWidget* owner);

  int Multiplier() const { return multiplier_; }
  int Divisor() const { return divisor_; }
  // Scales by M / D and remembers both.
  void ChangeScale(int multiplier, int divisor);

private:
  int multiplier_ = 1;
  int divisor_ = 1;
};

}  // namespace qm
