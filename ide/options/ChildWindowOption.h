// The placement of the input-text window and the run-settings window, and whether they were
// open: a project or the desktop that reopens opens them again.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/CustomStore.h"

namespace qm {

// How the store reaches one of these windows, which the main window owns. With nothing
// installed the window counts as closed and is never created.
struct TChildWindowHook {
  std::function<bool()> Exists;
  std::function<void()> Create;
};

class TChildWindowOption : public TCustomStore {
public:
  TChildWindowOption();

  int32_t InOptWindowLeft = 0;
  int32_t InOptWindowTop = 0;
  int32_t InOptWindowWidth = 300;
  int32_t InOptWindowHeight = 200;
  int32_t TextWindowLeft = 0;
  int32_t TextWindowTop = 0;
  int32_t TextWindowWidth = 300;
  int32_t TextWindowHeight = 200;

  TChildWindowHook TextWindow;
  TChildWindowHook InOptWindow;

protected:
  const TStoreProperties& PublishedProperties() const override;
  // "TextWindowVisible" and "InOptWindowVisible": whether each window is open.
  void LoadData(TStoreReader& reader) override;
  void SaveData(TStoreWriter& writer) override;
};

}  // namespace qm
