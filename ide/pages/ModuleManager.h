// The register of what is open in the editor: every open document is a module registered under
// a name (a file's absolute path, or a name generated for a new document), and linkers bind
// other objects (breakpoints, project entries) to a name whether or not it is open.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/NotifyStore.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"

namespace qm {

QM_DECLARE_EXCEPTION(EModuleManagerError, Exception);

class TModuleManager;
class TMMLinker;

// One kind of document and the numbering of its new documents.
class TDocumentType {
public:
  TDocumentType(std::string name, std::string newName) : Name(std::move(name)), NewName(std::move(newName)) {}

  std::string Name;
  // The template of generated names: "script.pl" gives script1.pl, script2.pl, ...
  std::string NewName;
  int32_t NextNumber = 1;
  // Modules of this type now registered; numbering starts again at 1 when it falls to 0.
  int32_t OpenCount = 0;
};

// A registered module with the linkers bound to it.
struct TModuleRecord {
  TObject* Module = nullptr;
  TDocumentType* DocumentType = nullptr;
  std::vector<TMMLinker*> Linkers;
};

// An observer bound to a file name: it hears when the file opens, is renamed and closes.
class TMMLinker : public TObject {
public:
  TMMLinker(std::string fileName, intptr_t data) : fileName_(std::move(fileName)), data_(data) {}
  // Leaves its record or the waiting list; touches nothing once its manager has gone.
  ~TMMLinker() override;
  TMMLinker(const TMMLinker&) = delete;
  TMMLinker& operator=(const TMMLinker&) = delete;

  const std::string& FileName() const { return fileName_; }
  // Null once the manager has gone.
  TModuleManager* Manager() const { return manager_; }
  TModuleRecord* Record() const { return record_; }
  // Given at creation; Open opens the file with it as the document type.
  intptr_t Data() const { return data_; }

  // The bound module, null while the file is not open.
  TObject* GetModule() const { return record_ ? record_->Module : nullptr; }
  // Opens the file when it is not open; the bound module or null.
  TObject* Open();

  virtual void ModuleClosed() {}
  virtual void ModuleOpened() {}
  virtual void ModuleRenamed() {}

private:
  friend class TModuleManager;
  std::string fileName_;
  intptr_t data_;
  TModuleManager* manager_ = nullptr;
  TModuleRecord* record_ = nullptr;
  size_t waitingAt_ = 0;  // its slot in the manager's waiting list while it waits
};

class TModuleManager : public TCustomNotifyStore {
public:
  TModuleManager() = default;
  // Every record goes as if unregistered (its linkers end up waiting), then the linkers forget
  // the manager.
  ~TModuleManager() override;

  // The type with that name (exact), its template set to newName; made when missing.
  TDocumentType* RegisterDocumentType(const std::string& name, const std::string& newName);

  TObject* FindModule(const std::string& fileName) const;
  int32_t ModuleCount() const { return static_cast<int32_t>(modules_.size()); }
  // In name order; null outside 0 .. ModuleCount - 1.
  TObject* Modules(int32_t index) const;
  const std::string* ModuleName(const TObject* module) const;
  int32_t IndexOfModule(const TObject* module) const;

  // Asks before reloading an open file; null when the load failed.
  TObject* OpenModule(const std::string& fileName, TDocumentType* type);
  TObject* FindOrOpen(const std::string& fileName, TDocumentType* type);
  // Reloads an open file into its module; null when it is not open or the load failed.
  TObject* ReopenModule(const std::string& fileName, TDocumentType* type);
  TObject* NewModule(TDocumentType* type);
  // No effect for an unknown module; the caller frees it.
  void UnregisterModule(TObject* module);
  void RenameModule(TObject* module, const std::string& newName);

  // A linker of class T bound at once when the file is open, else waiting. The caller owns it.
  template <class T>
  std::unique_ptr<T> AddLinker(const std::string& fileName, intptr_t data) {
    auto linker = std::make_unique<T>(fileName, data);
    Attach(*linker);
    return linker;
  }
  // A linker for an open module, named as it is.
  template <class T>
  std::unique_ptr<T> AddModuleLinker(TObject* module) {
    const std::string* name = ModuleName(module);
    if (!name) throw NotFound(module);
    return AddLinker<T>(*name, 0);
  }
  int32_t WaitingLinkerCount() const { return static_cast<int32_t>(waiting_.size() - emptySlots_); }

  // The generated name a new document of the type would get now, without using it up.
  std::string GeneratedName(TDocumentType& type);

protected:
  // True reloads a file that is already open.
  virtual bool QueryReopen(TObject* module, const std::string& name);
  virtual void ModuleRegistered(TObject* module, const std::string& name) = 0;
  virtual bool LoadModule(TObject* module, const std::string& name) = 0;
  virtual void ModuleClosing(TObject* module, const std::string& name) = 0;
  // Destroys a module whose first load failed.
  virtual void FreeModule(TObject* module) = 0;
  // Null for a type it cannot make.
  virtual TObject* CreateModule(TDocumentType* type) = 0;

  // Loads an already registered module again under its name; true on success.
  virtual bool ReloadModule(TObject* module, const std::string& name);

private:
  friend class TMMLinker;
  using TModules = std::map<std::string, std::unique_ptr<TModuleRecord>>;

  static EModuleManagerError NotFound(const TObject* module);
  TModules::iterator Find(const TObject* module);
  void Register(TObject* module, const std::string& name, TDocumentType* type);
  void Dispose(TModuleRecord& record);
  TObject* Reopen(TObject* module, const std::string& fileName, TDocumentType* type);
  void Attach(TMMLinker& linker);
  void Detach(TMMLinker& linker);
  void Wait(TMMLinker& linker);

  TModules modules_;
  // In the order they began to wait. A linker that stops waiting leaves an empty slot, so that
  // a project of a million entries closes without moving the rest each time; the slots are
  // given back when they are half the list and no walk over the list is running.
  std::vector<TMMLinker*> waiting_;
  size_t emptySlots_ = 0;
  int walks_ = 0;
  std::vector<std::unique_ptr<TDocumentType>> documentTypes_;
};

}  // namespace qm
