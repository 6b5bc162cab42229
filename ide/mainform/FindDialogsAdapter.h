// The main window's find and replace dialogs behind the link through which it loads and saves
// what they keep between runs.
#pragma once

#include "ide/mainform/MainFormLinks.h"

namespace qm {

class TCoolFindDialog;
class TCoolReplaceDialog;

class TFindDialogsAdapter : public TFindDialogsLink {
public:
  TFindDialogsAdapter(TCoolFindDialog& find, TCoolReplaceDialog& replace) : find_(find), replace_(replace) {}

  void Load(const TFindDialogValues& values) override;
  void Save(TFindDialogValues& values) const override;

private:
  TCoolFindDialog& find_;
  TCoolReplaceDialog& replace_;
};

}  // namespace qm
