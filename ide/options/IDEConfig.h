// The IDE's configuration: the last directory and project, the state of the open and save
// dialogs, and the shortcut map. The map is kept keyed by command code; the registry keeps it
// keyed by command name in the binary value "ShortCut", so that it outlives changes of codes.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/CharCode.h"
#include "foundation/CustomStore.h"
#include "ui/ShortCutData.h"

namespace qm {

class TIDEConfig : public TCustomStore {
public:
  // The store's name, the key under the program's registry root.
  static constexpr const char* kStoreName = "Configuration";
  static constexpr const char* kShortCutValue = "ShortCut";

  // The defaults, with the default key map.
  TIDEConfig();

  bool ConditionsHelp = false;
  std::string LastDirectory;
  std::string LastProject;
  TCharCode OpenCharCode = TCharCode::ccUnknown;
  int32_t OpenFilterIndex = 0;
  int32_t SaveFilterIndex = 0;

  TShortCutData& ShortCuts() { return shortCuts_; }
  const TShortCutData& ShortCuts() const { return shortCuts_; }

protected:
  const TStoreProperties& PublishedProperties() const override;
  // A missing, empty, unreadable or oversized "ShortCut" gives the default key map; a malformed
  // one the bindings before its first bad entry.
  void LoadData(TStoreReader& reader) override;
  void SaveData(TStoreWriter& writer) override;

private:
  TShortCutData shortCuts_;
};

}  // namespace qm
