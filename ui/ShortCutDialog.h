// The shortcut dialog as a component: it owns the catalogue the dialog edits. The owner fills the
// catalogue and loads its map into it, calls Execute and, when that returns true, reads the map
// back. A cancelled dialog leaves the catalogue's map as it was before, files loaded meanwhile
// included.
#pragma once

#include <cstdint>

#include "platform/rtl/Component.h"
#include "platform/rtl/Method.h"
#include "ui/ShortCutManager.h"

namespace qm {

class TShortCutDialog;
class TShortCutManagerDialog;

// The dialog component's own catalogue: a map loaded into it shows in the open form at once.
class TDlgInternalShortCutManager : public TShortCutManager {
public:
  explicit TDlgInternalShortCutManager(TShortCutDialog& dialog) : dialog_(dialog) {}
  TShortCutDialog& Dialog() const { return dialog_; }
  void LoadFromData(const TShortCutData& data) override;

private:
  TShortCutDialog& dialog_;
};

class TShortCutDialog : public TComponent {
public:
  using TNotifyEvent = TMethod<void(TObject* sender)>;

  explicit TShortCutDialog(TComponent* owner = nullptr);
  ~TShortCutDialog() override;

  // Shows the form modally; true when the user confirmed.
  virtual bool Execute();

  TShortCutManager& Manager() { return manager_; }
  // The form while it is shown, else null.
  TShortCutManagerDialog* Form() const { return form_; }

  int32_t HelpContext() const { return helpContext_; }
  void SetHelpContext(int32_t context) { helpContext_ = context; }
  // The form's file buttons: the owner loads a file into Manager() or saves its map.
  TNotifyEvent OnLoadFile;
  TNotifyEvent OnSaveFile;

private:
  TDlgInternalShortCutManager manager_{*this};
  TShortCutManagerDialog* form_ = nullptr;
  int32_t helpContext_ = 0;
};

}  // namespace qm
