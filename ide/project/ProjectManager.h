// A project's file list: entries sorted by name, then folder, each bound to the module manager by
// a linker so that it knows when its file is open in a page, with the project file's "Files"
// section; and the desktop's "Files" section, which keeps each entry's code and protection.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/CharCode.h"
#include "foundation/NotifyStore.h"
#include "ide/pages/ModuleManager.h"

class QTreeWidgetItem;

namespace qm {

class TProjectManager;
class TPMLinker;

struct TProjectEntry {
  std::string Name;
  // Without a trailing separator; empty for a document that has no file yet.
  std::string Dir;
  TCharCode CharCode = TCharCode::ccUnknown;
  bool WriteProtect = false;
  std::unique_ptr<TPMLinker> Linker;
  // The project window's node, or null.
  QTreeWidgetItem* Node = nullptr;
};

class TPMLinker : public TMMLinker {
public:
  TPMLinker(std::string fileName, intptr_t data) : TMMLinker(std::move(fileName), data) {}
  TProjectEntry* Entry = nullptr;
  TProjectManager* Manager = nullptr;

  void ModuleClosed() override;
  void ModuleOpened() override;
  void ModuleRenamed() override;
};

// A path written on Windows with a drive letter or a server: it cannot be reached here and is
// kept as written.
bool IsForeignAbsolutePath(const std::string& path);

class TProjectManager : public TCustomNotifyStore {
public:
  TProjectManager(TModuleManager& modules, TDocumentType* documentType);
  ~TProjectManager() override;

  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  TProjectEntry& Entries(int32_t index) const { return *entries_.at(static_cast<size_t>(index)); }
  // The entry of the path, made when missing; two paths share an entry only when equal.
  TProjectEntry* Add(const std::string& path);
  void Delete(int32_t index);
  void Remove(TProjectEntry* entry);
  int32_t IndexOfEntry(const TProjectEntry* entry) const;
  int32_t IndexOf(const std::string& path) const;
  void Clear();
  static std::string FullPath(const TProjectEntry& entry);

  TCharCode DefaultCharCode = TCharCode::ccUnknown;
  std::string ProjectFileName;
  TModuleManager& ModuleManager() const { return modules_; }

  std::function<void(TProjectEntry&)> OnAddEntry;
  std::function<void(TProjectEntry&)> OnRemoveEntry;
  std::function<void(TStoreReader&, int32_t, TProjectEntry&)> OnLoadEntry;
  std::function<void(TStoreWriter&, int32_t, TProjectEntry&)> OnSaveEntry;
  std::function<void(TProjectEntry&)> OnModuleClosed;
  std::function<void(TProjectEntry&)> OnModuleOpened;

  // The path as stored: relative to the project file's folder where possible.
  std::string StoredPath(const TProjectEntry& entry) const;
  // A stored path made absolute against the project file's folder; foreign paths stay.
  std::string LoadedPath(const std::string& stored) const;

protected:
  void LoadData(TStoreReader& reader) override;
  void SaveData(TStoreWriter& writer) override;

private:
  friend class TPMLinker;
  void Renamed(TProjectEntry& entry);
  void Insert(std::unique_ptr<TProjectEntry> entry);
  std::unique_ptr<TProjectEntry> Take(const TProjectEntry* entry);
  // The entries whose full path is key; nullptr for none. Of several, the one listed first.
  TProjectEntry* FindByPath(const std::string& key) const;
  void ForgetPath(const TProjectEntry& entry);
  // Sorts what a load appended and tells each entry added, in the list's order.
  void EndLoadBatch();
  std::string BaseDir() const;

  TModuleManager& modules_;
  TDocumentType* documentType_;
  // Kept in EntryBefore order, except while a load appends (loadBatch_).
  std::vector<std::unique_ptr<TProjectEntry>> entries_;
  // Full path -> entry, so that a load of a million entries looks each one up at once.
  std::unordered_multimap<std::string, TProjectEntry*> byPath_;
  bool loadBatch_ = false;
};

// The desktop's per-entry code and write protection.
class TProjectManagerInfo : public TCustomStore {
public:
  explicit TProjectManagerInfo(TProjectManager& manager);

protected:
  void LoadData(TStoreReader& reader) override;
  void SaveData(TStoreWriter& writer) override;

private:
  TProjectManager& manager_;
};

// The number of values a stored "Count" lets a loader visit: negative counts none, and no more
// than the file holds values.
int32_t BoundedCount(TStoreReader& reader, const std::string& section);

}  // namespace qm
