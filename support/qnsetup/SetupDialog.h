// The set-up helper's dialog: the interpreter's path, preset to the perl on PATH, with a file
// picker. OK records the choice when check.pl confirms it; otherwise the dialog says why and stays.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace qm {

class TSetupDialog : public QDialog {
public:
  explicit TSetupDialog(QWidget* parent = nullptr);

  void accept() override;

private:
  void Browse();

  QLineEdit* path_ = nullptr;
  QLabel* failure_ = nullptr;
};

}  // namespace qm
