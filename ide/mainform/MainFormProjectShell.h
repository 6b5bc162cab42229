// The main window as the project window sees it.
#pragma once

#include "ide/project/ProjectShell.h"

namespace qm {

class TMainForm;

// Bridges TProjectShell to the main window, so the project window can work against the interface
// alone.
class TMainFormProjectShell : public TProjectShell {
public:
  explicit TMainFormProjectShell(TMainForm& form) : form_(form) {}

  TModuleManager* Modules() override;
  TDocumentType* FileType() override;
  bool AnyPageModified() override;
  bool SaveAllPages() override;
  bool CloseAllChildren(bool withoutQuestions) override;
  bool ChooseProjectFileName(const std::string& title, std::string& fileName) override;
  void OpenFile(const std::string& fileName, TCharCode code, bool writeProtect) override;
  void RefreshEditorImages() override;
  QIcon FileIcon(int32_t imageIndex) override;
  TActionList* MainActionList() override;

private:
  // Not owned. The project window's maker creates this shell with the form and deletes it when the
  // project window is destroyed, so the form has to last at least that long.
  TMainForm& form_;
};

}  // namespace qm
