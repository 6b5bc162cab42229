// The layout of the IDE's windows between runs: the main window's placement, the state of its
// tool windows, the layouts of its docking bars, and three sizes that dialogs share. The main
// window loads it once its tool windows exist and saves it when it closes.
#pragma once

#include <cstdint>

#include "foundation/CustomStore.h"
#include "ide/options/WindowLayoutSite.h"

namespace qm {

// Sizes shared by every window of their kind during a run; this store keeps them between runs.
inline int32_t InOptWindowSeparater = 100;  // the splitter of the run-settings window's lists
inline int32_t MemoDialogWidth = 300;
inline int32_t MemoDialogHeight = 220;

// A stored dock layout larger than this is not read.
inline constexpr int32_t kMaxDockLayoutBytes = 1 << 20;

class TWindowOption : public TCustomStore {
public:
  // The store "Window", kept under the program's registry root.
  explicit TWindowOption(TWindowLayoutSite& site);

protected:
  void LoadData(TStoreReader& reader) override;
  void SaveData(TStoreWriter& writer) override;

private:
  void LoadPlacement(TStoreReader& reader);
  void SavePlacement(TStoreWriter& writer);
  void LoadDockLayouts(TStoreReader& reader);
  void SaveDockLayouts(TStoreWriter& writer);

  TWindowLayoutSite& site_;
};

}  // namespace qm
