// A command of the shortcut catalogue: a code unique within its manager, a name (the key of the
// map the registry keeps), a description shown to the user, and its shortcuts in the order added.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/KeyCodes.h"
#include "platform/rtl/Object.h"

namespace qm {

class TShortCutManager;

class TSCCommand : public TObject {
public:
  // A command outside any manager; it can hold no shortcut. Commands of a manager are made by
  // TSCCategory::AddCommand and belong to the manager.
  explicit TSCCommand(int32_t code) : code_(code) {}
  // Deleted so a manager's lists and its shortcut index never see a copy.
  TSCCommand(const TSCCommand&) = delete;
  TSCCommand& operator=(const TSCCommand&) = delete;

  int32_t Code() const { return code_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Description() const { return description_; }
  void SetDescription(std::string description) { description_ = std::move(description); }
  TShortCutManager* Manager() const { return manager_; }
  // How many categories list the command.
  int32_t CategoryCount() const { return categoryCount_; }

  int32_t ShortCutCount() const { return static_cast<int32_t>(shortCuts_.size()); }
  TShortCut ShortCut(int32_t index) const;
  // -1 when the command does not hold it.
  int32_t IndexOf(TShortCut shortCut) const;
  // Raises EShortCutMgrError when a command of the manager, this one included, holds it already,
  // and when the command has no manager.
  void AddShortCut(TShortCut shortCut);
  void Delete(int32_t index);
  // Takes the shortcut at curIndex out and puts it back at newIndex.
  void Move(int32_t curIndex, int32_t newIndex);
  void Clear();

private:
  friend class TShortCutManager;
  TSCCommand(int32_t code, TShortCutManager* manager) : code_(code), manager_(manager) {}
  void CheckIndex(int32_t index) const;

  int32_t code_;
  std::string name_;
  std::string description_;
  TShortCutManager* manager_ = nullptr;
  int32_t categoryCount_ = 0;
  std::vector<TShortCut> shortCuts_;
};

}  // namespace qm
