// The process's font width tables.
#include "editor/window/FontInfoManager.h"

#include <algorithm>

namespace qm {

// Shares one width table among users with equal font and emulation keys, with the user count kept
// in the table itself. Each Acquire needs one matching Release, and the last Release destroys the
// table.
TFontInfoManager& TFontInfoManager::Instance() {
  static TFontInfoManager manager;
  return manager;
}

int TFontInfoManager::Find(const TFontKey& key, const std::string& emulationKey) const {
  for (size_t i = 0; i < tables_.size(); ++i)
    if (tables_[i]->Key() == key && tables_[i]->EmulationKey() == emulationKey) return static_cast<int>(i);
  return -1;
}

TFontWidthTable* TFontInfoManager::Acquire(const TFontKey& key, const std::string& emulationKey,
                                           const TEmulationSetup& setup) {
  TFontWidthTable* table;
  if (const int index = Find(key, emulationKey); index >= 0) {
    table = tables_[static_cast<size_t>(index)].get();
  } else {
    // The set-up matters only here; a table found by its keys is returned without looking at it.
    tables_.push_back(std::make_unique<TFontWidthTable>(key, emulationKey, setup));
    table = tables_.back().get();
  }
  ++table->references_;
  return table;
}

bool TFontInfoManager::Release(TFontWidthTable* table) {
  // Only addresses are compared, so a pointer that is not in the list is never dereferenced.
  auto found = std::find_if(tables_.begin(), tables_.end(), [&](const auto& t) { return t.get() == table; });
  if (found == tables_.end()) return false;
  if (--table->references_ <= 0) tables_.erase(found);
  return true;
}

}  // namespace qm
