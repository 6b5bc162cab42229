/*
 * Runs the shortcut form modally over the component's own catalogue. Execute takes a snapshot of
 * the map, lends manager_ and the file events to the form, and loads the snapshot back on any
 * result but mrOk.
 */
#include "ui/ShortCutDialog.h"

#include <memory>

#include "ui/ShortCutManagerDialog.h"

namespace qm {

void TDlgInternalShortCutManager::LoadFromData(const TShortCutData& data) {
  TShortCutManager::LoadFromData(data);
  if (TShortCutManagerDialog* form = dialog_.Form()) form->RefreshShortCuts();
}

TShortCutDialog::TShortCutDialog(TComponent* owner) : TComponent(owner) {}

TShortCutDialog::~TShortCutDialog() = default;

bool TShortCutDialog::Execute() {
  TShortCutData before;
  manager_.SaveToData(before);
  std::unique_ptr<TShortCutManagerDialog> form(MakeForm<TShortCutManagerDialog>(this));
  form->SetHelpContext(helpContext_);
  if (OnLoadFile) form->OnLoadFile = [this] { OnLoadFile(this); };
  if (OnSaveFile) form->OnSaveFile = [this] { OnSaveFile(this); };
  form->SetManager(&manager_);
  form_ = form.get();
  const bool confirmed = form->ShowModal() == TModalResult::mrOk;
  // Cleared before the rollback, because LoadFromData refreshes whatever Form() returns and the
  // closed form should not be touched.
  form_ = nullptr;
  if (!confirmed) manager_.LoadFromData(before);
  return confirmed;
}

}  // namespace qm
