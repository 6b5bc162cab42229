// A borderless holder of one read-only-capable combo box: the combo box is sized 2 pixels
// beyond the holder on every side, so that its own frame lies outside and only its edit part
// and arrow show. The focus goes to the combo box.
#pragma once

#include <QWidget>

namespace qm {

class TROComboBox;

class TNBComboBox : public QWidget {
public:
  static constexpr int kHiddenFrame = 2;

  explicit TNBComboBox(QWidget* parent = nullptr);

  TROComboBox* ComboBox() const { return combo_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  TROComboBox* combo_;
};

}  // namespace qm
