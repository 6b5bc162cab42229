// What the project window needs of the main window around it: the module manager, the MDI
// children and their pages, the project save dialog and the opening of one file.
#pragma once

#include <cstdint>
#include <string>

#include <QIcon>

#include "foundation/CharCode.h"

namespace qm {

class TActionList;
class TDocumentType;
class TModuleManager;

class TProjectShell {
public:
  virtual ~TProjectShell() = default;
  virtual TModuleManager* Modules() = 0;
  // The document type files open as.
  virtual TDocumentType* FileType() = 0;
  virtual bool AnyPageModified() = 0;
  // Saves every changed page; false at the first that is not saved.
  virtual bool SaveAllPages() = 0;
  // Closes the MDI children, the last first, stopping at the first refusal; with
  // withoutQuestions their pages close without asking to save. True when every one closed.
  virtual bool CloseAllChildren(bool withoutQuestions) = 0;
  // The project save dialog with the title and name; the chosen path, false when cancelled.
  virtual bool ChooseProjectFileName(const std::string& title, std::string& fileName) = 0;
  // Opens the file in a page (or a browser window for HTML) and brings it up.
  virtual void OpenFile(const std::string& fileName, TCharCode code, bool writeProtect) = 0;
  // The editor windows' tab pictures follow the debug target.
  virtual void RefreshEditorImages() = 0;
  virtual QIcon FileIcon(int32_t imageIndex) = 0;
  // The main window's commands, for the toolbar and the pop-up menu; null without them.
  virtual TActionList* MainActionList() = 0;
};

}  // namespace qm
