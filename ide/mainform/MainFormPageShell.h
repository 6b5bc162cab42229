// The main window as the editor pages and windows reach it.
#pragma once

#include <cstdint>

#include "ide/pages/PageShell.h"

namespace qm {

class TMainForm;

class TMainFormPageShell : public TPageShell {
public:
  explicit TMainFormPageShell(TMainForm& form) : form_(form) {}

  bool CloseWithoutQuestions() const override;
  void StopClosingAll() override;
  TEditorStatusBar* StatusBarFor(const TEditorWindow& window) override;
  // The save dialog lists the seven codes from the first; a code it cannot show preselects the
  // first, and leaving none chosen keeps the code asked with.
  bool AskSaveName(TSaveNameRequest& request) override;
  TImageList* TabImages() override;
  int32_t TargetWindowTag() const override;
  TEditorWindow* NewEditorWindow() override;
  TEditorWindow* TargetEditorWindow() override;
  void SetTargetWindowTag(int32_t tag) override;
  TEditorWindow* FindTargetEditorWindow() override;
  std::vector<TEditorWindow*> EditorWindows() override;
  QMenu* EditorPopupMenu() override;

private:
  TMainForm& form_;
};

}  // namespace qm
