// A category of the shortcut catalogue.
#include "ui/SCCategory.h"

#include "foundation/ArrayList.h"
#include "ui/ShortCutManager.h"
#include "ui/ShortCutMgrError.h"

namespace qm {

// An index outside the list raises EListError instead of returning null.
TSCCommand* TSCCategory::Command(int32_t index) const {
  if (index < 0 || index >= CommandCount()) throw EListError::Fmt(kListIndexError, index);
  return commands_[static_cast<size_t>(index)];
}

TSCCommand* TSCCategory::AddCommand(int32_t code) {
  if (!manager_) throw EShortCutMgrError(kInternalErrorOwnerEmpty);
  TSCCategory* const self = this;
  // The manager makes the command and receives this category as a list of one; commands_ is not
  // touched here.
  return manager_->CreateCommand(code, std::span(&self, 1));
}

}  // namespace qm
