// A category of the shortcut catalogue: a name unique within its manager and the commands it
// lists, which belong to the manager.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Object.h"

namespace qm {

class TSCCommand;
class TShortCutManager;

class TSCCategory : public TObject {
public:
  // A category outside any manager; it can make no command. Categories of a manager are made
  // by TShortCutManager::AddCategory and belong to the manager.
  explicit TSCCategory(std::string name) : name_(std::move(name)) {}
  // Deleted so a manager's lists never see a copy.
  TSCCategory(const TSCCategory&) = delete;
  TSCCategory& operator=(const TSCCategory&) = delete;

  const std::string& Name() const { return name_; }
  TShortCutManager* Manager() const { return manager_; }
  int32_t CommandCount() const { return static_cast<int32_t>(commands_.size()); }
  TSCCommand* Command(int32_t index) const;

  // A new command of the manager listed in this category; the caller then names and describes
  // it. Raises EShortCutMgrError when the code is registered already or there is no manager.
  TSCCommand* AddCommand(int32_t code);

private:
  friend class TShortCutManager;
  TSCCategory(std::string name, TShortCutManager* manager) : name_(std::move(name)), manager_(manager) {}

  std::string name_;
  TShortCutManager* manager_ = nullptr;
  std::vector<TSCCommand*> commands_;
};

}  // namespace qm
