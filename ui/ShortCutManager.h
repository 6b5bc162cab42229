// The catalogue of commands that shortcuts can be bound to, grouped in categories, together with
// the shortcuts each command holds: a shortcut belongs to at most one command. It converts its
// shortcuts to and from the two map forms.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gui/KeyCodes.h"
#include "platform/rtl/Object.h"
#include "ui/SCCategory.h"
#include "ui/SCCommand.h"
#include "ui/ShortCutData.h"
#include "ui/ShortCutDataStr.h"

namespace qm {

class TShortCutManager : public TObject {
public:
  TShortCutManager() = default;
  ~TShortCutManager() override;
  // Deleted so commands and categories keep one manager.
  TShortCutManager(const TShortCutManager&) = delete;
  TShortCutManager& operator=(const TShortCutManager&) = delete;

  // Raises EShortCutMgrError for a name present already (compared exactly).
  TSCCategory* AddCategory(const std::string& name);
  int32_t CategoryCount() const { return static_cast<int32_t>(categories_.size()); }
  TSCCategory* Category(int32_t index) const;
  // -1 when absent.
  int32_t IndexOfCategory(const std::string& name) const;

  // All commands in registration order.
  int32_t CommandCount() const { return static_cast<int32_t>(commands_.size()); }
  TSCCommand* Command(int32_t index) const;
  TSCCommand* CommandByCode(int32_t code) const;
  // The first registered command of that name.
  TSCCommand* CommandByName(const std::string& name) const;
  // The command that holds the shortcut and its index there; nullptr when none does.
  TSCCommand* FindShortCut(TShortCut shortCut, int32_t& index) const;

  void ClearShortCuts();
  // Each category releases its commands: a command no category lists any more is freed.
  void ClearCategories();
  void ClearCommands();

  // data := every command's shortcuts, command by command in registration order.
  virtual void SaveToData(TShortCutData& data) const;
  // The same keyed by name. A command whose name an earlier command has gets an entry of its own,
  // so that the two come back apart.
  virtual void SaveToDataStr(TShortCutDataStr& data) const;
  // Replaces every command's shortcuts with those of the map. Unknown commands, shortcuts that a
  // command took already and the empty shortcut 0 are skipped; nothing raises.
  virtual void LoadFromData(const TShortCutData& data);
  // The same by name: the k-th entry of a name goes to the k-th command of that name, entries
  // beyond the commands of that name to the first of them.
  virtual void LoadFromDataStr(const TShortCutDataStr& data);

private:
  friend class TSCCategory;
  friend class TSCCommand;

  TSCCommand* CreateCommand(int32_t code, std::span<TSCCategory* const> categories);
  void DestroyCommand(TSCCommand* command);
  // Adds a loaded shortcut unless it is 0 or taken.
  void TakeShortCut(TSCCommand& command, TShortCut shortCut);

  std::vector<std::unique_ptr<TSCCategory>> categories_;
  std::vector<std::unique_ptr<TSCCommand>> commands_;
  std::unordered_map<int32_t, TSCCommand*> commandsByCode_;
  // Which command holds each shortcut.
  std::unordered_map<TShortCut, TSCCommand*> holders_;
};

}  // namespace qm
