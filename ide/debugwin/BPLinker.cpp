#include "ide/debugwin/BPLinker.h"

#include <utility>

#include "debug/session/BreakPointList.h"
#include "ide/pages/PageDebugSite.h"

namespace qm {

TBPLinker::TBPLinker(std::string fileName, intptr_t data) : TMMLinker(fileName, data), storedName_(std::move(fileName)) {}

void TBPLinker::ModuleRenamed() {
  // The manager has given the linker the new name already.
  if (FileName() == storedName_) return;
  TBreakPointList* list = list_;
  if (!list)
    if (TPageDebugSite* site = PageDebugSite()) list = site->BreakPoints();
  if (list) list->RenameFile(storedName_, FileName());
  storedName_ = FileName();
}

}  // namespace qm
