// The dialog that fetches a web server's environment: it edits the fetch settings, runs the
// progress dialog and reads the reply. It ends with mrOk once a reply was fetched and read; a
// failure is shown and the dialog stays open.
#pragma once

#include <functional>

#include "foundation/StrHashList.h"
#include "ui/ModalChildForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class TEnvSrvOption;
class TEveSrvProgDialog;

class TEnvSrvWizDialog : public TModalChildForm {
public:
  explicit TEnvSrvWizDialog(TEnvSrvOption& option, TComponent* owner = nullptr, QWidget* parent = nullptr);
  ~TEnvSrvWizDialog() override;

  // The fetched names and values, after mrOk.
  const TStrHashList& Result() const { return result_; }

  // Called with each progress dialog before it runs; tests watch the fetch through it.
  std::function<void(TEveSrvProgDialog& dialog)> OnProgress;

  QLabel* Label1 = nullptr;
  QComboBox* URLComboBox = nullptr;
  QGroupBox* OptionGroup = nullptr;
  QRadioButton* KeyAndValueRadio = nullptr;
  QRadioButton* KeyOnlyRadio = nullptr;
  QRadioButton* ValueOnlyRadio = nullptr;
  QCheckBox* UseProxyCheckBox = nullptr;
  QGroupBox* ProxyGroup = nullptr;
  QComboBox* ProxyComboBox = nullptr;
  QLineEdit* PortEdit = nullptr;
  QLineEdit* UserNameEdit = nullptr;
  QLineEdit* PassWordEdit = nullptr;
  QPushButton* GetButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* HelpButton = nullptr;

private:
  void Fetch();
  // Tells the user why the text is refused and puts the focus there.
  void Refuse(QWidget* box, const char* message);
  void WriteOption(int32_t port);
  void ReloadHistories();

  TEnvSrvOption& option_;
  TStrHashList result_;
};

}  // namespace qm
