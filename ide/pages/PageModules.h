// What the editor pages and windows ask of the module manager that registers every open page
// under its file's name. Until one is set the pages ask nothing of it.
#pragma once

#include <cstdint>
#include <string>

#include <QRect>

namespace qm {

class TBaseEditorFrame;

class TPageModules {
public:
  virtual ~TPageModules() = default;
  // The page is going: its module and linkers must forget it.
  virtual void PageDestroyed(TBaseEditorFrame& page) = 0;
  // Reads the page's file again into it in the page's own code; false when that failed, the
  // page keeping its text.
  virtual bool ReopenPage(TBaseEditorFrame& page) = 0;
  // The page was saved under a new name.
  virtual void RenamePage(TBaseEditorFrame& page, const std::string& name) = 0;
  // The name is open in a page other than page, or is an entry of the open project.
  virtual bool NameTaken(const std::string& name, const TBaseEditorFrame& page) const = 0;
  // While a desktop is restored: the normal rectangle stored for the editor window with the
  // tag; false when no desktop is being restored.
  virtual bool StoredWindowRect(int32_t tag, QRect& rect) const = 0;
};

TPageModules* PageModules();
void SetPageModules(TPageModules* modules);

}  // namespace qm
