// The catalogue of commands and the shortcuts they hold.
#include "ui/ShortCutManager.h"

#include <algorithm>

#include "foundation/ArrayList.h"
#include "ui/ShortCutMgrError.h"

namespace qm {

TShortCutManager::~TShortCutManager() = default;

TSCCategory* TShortCutManager::AddCategory(const std::string& name) {
  // The name is tested before anything is stored, so a duplicate raises and leaves the list
  // unchanged.
  if (IndexOfCategory(name) >= 0) throw EShortCutMgrError::Fmt(kDuplicateCategory, name);
  // Each category is held by unique_ptr, so the returned pointer stays valid while the vector
  // grows.
  categories_.push_back(std::unique_ptr<TSCCategory>(new TSCCategory(name, this)));
  return categories_.back().get();
}

TSCCategory* TShortCutManager::Category(int32_t index) const {
  if (index < 0 || index >= CategoryCount()) throw EListError::Fmt(kListIndexError, index);
  return categories_[static_cast<size_t>(index)].get();
}

int32_t TShortCutManager::IndexOfCategory(const std::string& name) const {
  for (size_t i = 0; i < categories_.size(); ++i)
    if (categories_[i]->Name() == name) return static_cast<int32_t>(i);
  return -1;
}

TSCCommand* TShortCutManager::Command(int32_t index) const {
  if (index < 0 || index >= CommandCount()) throw EListError::Fmt(kListIndexError, index);
  return commands_[static_cast<size_t>(index)].get();
}

TSCCommand* TShortCutManager::CommandByCode(int32_t code) const {
  const auto found = commandsByCode_.find(code);
  return found == commandsByCode_.end() ? nullptr : found->second;
}

TSCCommand* TShortCutManager::CommandByName(const std::string& name) const {
  for (const auto& command : commands_)
    if (command->Name() == name) return command.get();
  return nullptr;
}

// index is written only on a hit; on a miss the caller's value stays as it was.
TSCCommand* TShortCutManager::FindShortCut(TShortCut shortCut, int32_t& index) const {
  const auto found = holders_.find(shortCut);
  if (found == holders_.end()) return nullptr;
  index = found->second->IndexOf(shortCut);
  return found->second;
}

TSCCommand* TShortCutManager::CreateCommand(int32_t code, std::span<TSCCategory* const> categories) {
  // Checked before anything is stored, so a refused code leaves the catalogue unchanged.
  if (commandsByCode_.contains(code)) throw EShortCutMgrError::Fmt(kDuplicateShortCutCode, code);
  commands_.push_back(std::unique_ptr<TSCCommand>(new TSCCommand(code, this)));
  TSCCommand* command = commands_.back().get();
  commandsByCode_.emplace(code, command);
  for (TSCCategory* category : categories) {
    // Null entries and categories of another manager are skipped. categoryCount_ goes up once per
    // listing, and ClearCategories counts the same listings down to find when a command has none
    // left.
    if (!category || category->Manager() != this) continue;
    category->commands_.push_back(command);
    ++command->categoryCount_;
  }
  return command;
}

// Drops the references before the object: the shortcuts through Clear, as nothing here touches
// holders_ itself, then the category lists, then the code index, whose key is read from the
// command. The erase from commands_ frees the command, so it must stay last.
void TShortCutManager::DestroyCommand(TSCCommand* command) {
  command->Clear();
  for (const auto& category : categories_) std::erase(category->commands_, command);
  commandsByCode_.erase(command->Code());
  std::erase_if(commands_, [command](const auto& owned) { return owned.get() == command; });
}

void TShortCutManager::ClearShortCuts() {
  for (const auto& command : commands_) command->Clear();
}

void TShortCutManager::ClearCategories() {
  while (!categories_.empty()) {
    // Copied because pop_back destroys the category together with its list. A command listed in
    // two categories goes from 2 to 1 with the first and survives, then to 0 with the second and
    // is destroyed.
    const std::vector<TSCCommand*> listed = categories_.back()->commands_;
    categories_.pop_back();
    for (TSCCommand* command : listed)
      if (--command->categoryCount_ == 0) DestroyCommand(command);
  }
}

void TShortCutManager::ClearCommands() {
  // The maps and the category lists hold raw pointers to commands, so they are emptied before
  // commands_ frees the objects.
  holders_.clear();
  commandsByCode_.clear();
  for (const auto& category : categories_) category->commands_.clear();
  commands_.clear();
}

void TShortCutManager::SaveToData(TShortCutData& data) const {
  data.Clear();
  for (const auto& command : commands_)
    for (int32_t i = 0; i < command->ShortCutCount(); ++i) data.AddShortCut(command->Code(), command->ShortCut(i));
}

void TShortCutManager::SaveToDataStr(TShortCutDataStr& data) const {
  data.Clear();
  std::unordered_map<std::string, int32_t> commandsOfName;
  std::unordered_map<std::string, int32_t> entriesOfName;
  for (const auto& command : commands_) {
    // k is the command's place among those of its name, counted even when it has no shortcuts.
    // With two commands of one name and only the second bound, k is 1 and entries is 0, so one
    // placeholder goes first and the second's shortcuts become entry 1.
    const int32_t k = commandsOfName[command->Name()]++;
    if (command->ShortCutCount() == 0) continue;
    // A later command of a name comes back as the k-th entry of that name; an earlier one
    // without shortcuts gets an entry holding only 0, which no load gives to anyone.
    int32_t& entries = entriesOfName[command->Name()];
    static constexpr TShortCut kNone[] = {0};
    for (; entries < k; ++entries) data.AddEntry(command->Name(), kNone);
    data.AddEntry(command->Name(), command->shortCuts_);
    ++entries;
  }
}

void TShortCutManager::TakeShortCut(TSCCommand& command, TShortCut shortCut) {
  if (shortCut != 0 && !holders_.contains(shortCut)) command.AddShortCut(shortCut);
}

void TShortCutManager::LoadFromData(const TShortCutData& data) {
  // Old bindings go first; otherwise a shortcut that the map moves to another command would count
  // as taken and be skipped.
  ClearShortCuts();
  for (const auto& entry : data.Entries())
    if (TSCCommand* command = CommandByCode(entry.Key))
      for (const TShortCut shortCut : entry.ShortCuts) TakeShortCut(*command, shortCut);
}

void TShortCutManager::LoadFromDataStr(const TShortCutDataStr& data) {
  ClearShortCuts();
  std::unordered_map<std::string, std::vector<TSCCommand*>> commandsOfName;
  for (const auto& command : commands_) commandsOfName[command->Name()].push_back(command.get());
  std::unordered_map<std::string, size_t> entriesOfName;
  for (const auto& entry : data.Entries()) {
    const auto found = commandsOfName.find(entry.Key);
    if (found == commandsOfName.end()) continue;
    const size_t k = entriesOfName[entry.Key]++;
    // With two commands of a name, entries 0 and 1 go to them in turn and entry 2 goes to the
    // first. front() is valid because a name gets into commandsOfName only together with a
    // command.
    TSCCommand* command = k < found->second.size() ? found->second[k] : found->second.front();
    for (const TShortCut shortCut : entry.ShortCuts) TakeShortCut(*command, shortCut);
  }
}

}  // namespace qm
