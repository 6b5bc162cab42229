// The about dialog: the program's icon, name, version and copyright on a shadowed panel, a link
// to the program's site, and what the system runs (see AboutInfo.h). Its pop-up menu opens the
// link or copies it, or copies the whole environment report.
#pragma once

#include <string>

#include "ui/ModalChildForm.h"

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class TShadowPanel;

inline constexpr char kAboutDialogCaption[] = "バージョン情報";
inline constexpr char kProductSiteUrl[] = "https://quarnel-mill.example.org/";

class TAboutDialog : public TModalChildForm {
public:
  // The interpreter is the environment option's PerlExecutePath.
  explicit TAboutDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);
  // A fade still running ends with the dialog.
  ~TAboutDialog() override;

  // The link's text opened in the desktop's browser, copied, and the environment report copied.
  void JumpToWebSite() const;
  void CopyUrl() const;
  void CopyEnvironment() const;

  TShadowPanel* Panel1 = nullptr;
  QLabel* Image1 = nullptr;  // the program's icon
  QLabel* ProductLabel = nullptr;
  QLabel* CreditLabel = nullptr;
  QLabel* VersionLabel = nullptr;
  QLabel* CopyrightLabel = nullptr;
  QLabel* LinkLabel = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* OKButton = nullptr;
  QMenu* PopupMenu1 = nullptr;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void Close();

  std::string perlPath_;
  bool closing_ = false;
};

}  // namespace qm
