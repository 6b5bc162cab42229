// The process's font width tables: found by font key and emulation key, counted by their
// users and freed with the last one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/window/FontWidthTable.h"

namespace qm {

class TFontInfoManager {
public:
  static TFontInfoManager& Instance();

  TFontInfoManager() = default;
  // Deleted because users hold its tables by address.
  TFontInfoManager(const TFontInfoManager&) = delete;
  TFontInfoManager& operator=(const TFontInfoManager&) = delete;

  // The index of the table with both keys, -1 when none.
  int Find(const TFontKey& key, const std::string& emulationKey) const;
  // The table with both keys, made when missing; one more user either way.
  TFontWidthTable* Acquire(const TFontKey& key, const std::string& emulationKey, const TEmulationSetup& setup);
  // One user less; the last frees the table. False for a table that is not this manager's.
  bool Release(TFontWidthTable* table);

  size_t Count() const { return tables_.size(); }
  int References(const TFontWidthTable* table) const { return table->references_; }

private:
  std::vector<std::unique_ptr<TFontWidthTable>> tables_;
};

}  // namespace qm
