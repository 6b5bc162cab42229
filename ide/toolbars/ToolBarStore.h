// The toolbars' layout in the registry: a version, a count, and per toolbar its name,
// visibility, place (in its bar, or its floating window's), bar, buttons and floating size.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/CustomStore.h"

namespace qm {

inline constexpr const char* kToolBarRegistryKey = "Software\\Tavrik\\Quarnel Mill\\1.0\\ToolBar";
// Any other stored version (or none) means that no layout is stored.
inline constexpr int32_t kToolBarStoreVersion = 4102;
// More toolbars than this are not read: a damaged count must not make the load spin.
inline constexpr int32_t kMaxStoredToolBars = 256;

struct TToolBarRecord {
  std::string Name;
  bool Visible = true;
  // Docked: the place in its bar; floating: its floating window's.
  int32_t Left = 0;
  int32_t Top = 0;
  // The bar's component name; empty when the toolbar floats.
  std::string DockSite;
  std::string Buttons;
  int32_t UndockWidth = 0;
  int32_t UndockHeight = 0;
  bool Floating() const { return DockSite.empty(); }
};

// The toolbars as the store sees them, in the customise dialog's list order.
class TToolBarStoreSite {
public:
  virtual ~TToolBarStoreSite() = default;
  // Removes every toolbar and makes the default ones.
  virtual void SetDefaultToolBars() = 0;
  virtual int32_t ToolBarCount() const = 0;
  virtual TToolBarRecord ToolBarRecord(int32_t index) const = 0;
  // Makes a toolbar as the record asks, docked on its bar or floating, empty and hidden; its
  // index in the list, or -1 when none was made.
  virtual int32_t AddStoredToolBar(const TToolBarRecord& record) = 0;
  virtual void FillToolBar(int32_t index, const std::string& buttons) = 0;
  // Moves a docked toolbar to its place in its bar, keeping its size.
  virtual void PlaceToolBar(int32_t index, int32_t left, int32_t top) = 0;
  virtual void SetToolBarVisible(int32_t index, bool visible) = 0;
};

class TToolBarStore : public TCustomStore {
public:
  explicit TToolBarStore(TToolBarStoreSite& site) : site_(site) {}

  static std::string ValueName(int32_t index, const char* suffix);

protected:
  void LoadData(TStoreReader& reader) override;
  void SaveData(TStoreWriter& writer) override;

private:
  TToolBarStoreSite& site_;
};

}  // namespace qm
