// Keeps a source page's breakpoints with its file: when the page saves the file under another
// name, the breakpoints stored under the old name take the new one.
#pragma once

#include <cstdint>
#include <string>

#include "ide/pages/ModuleManager.h"

namespace qm {

class TBreakPointList;

class TBPLinker : public TMMLinker {
public:
  TBPLinker(std::string fileName, intptr_t data);

  // The list whose breakpoints it renames; none: the page's debugger site's.
  void SetBreakPoints(TBreakPointList* list) { list_ = list; }
  // The name the page's breakpoints are stored under.
  const std::string& StoredName() const { return storedName_; }

  void ModuleRenamed() override;

private:
  TBreakPointList* list_ = nullptr;
  std::string storedName_;
};

}  // namespace qm
