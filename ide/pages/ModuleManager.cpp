// The module register: opening, reloading, naming and closing modules, and moving linkers
// between the waiting list and the modules they are bound to.
#include "ide/pages/ModuleManager.h"

#include <algorithm>

namespace qm {
namespace {

// The file-name part of a name: what follows the last slash.
std::string NamePart(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

void Erase(std::vector<TMMLinker*>& list, TMMLinker* linker) {
  const auto found = std::find(list.begin(), list.end(), linker);
  if (found != list.end()) list.erase(found);
}

}  // namespace

// Leaving the manager's lists here keeps them free of pointers to destroyed linkers. The manager
// clears manager_ if it goes first.
TMMLinker::~TMMLinker() {
  if (manager_) manager_->Detach(*this);
}

TObject* TMMLinker::Open() {
  if (record_) return record_->Module;
  if (!manager_) return nullptr;
  // A linker without a record waits in the manager, so a successful open binds it in Register
  // before this returns.
  return manager_->FindOrOpen(fileName_, reinterpret_cast<TDocumentType*>(data_));
}

TModuleManager::~TModuleManager() {
  while (!modules_.empty()) {
    auto node = modules_.extract(modules_.begin());
    // Dispose sends the bound linkers to the waiting list, so that list must be walked after this
    // loop to cut them all off from the manager.
    Dispose(*node.mapped());
  }
  for (TMMLinker* linker : waiting_)
    if (linker) linker->manager_ = nullptr;
}

TDocumentType* TModuleManager::RegisterDocumentType(const std::string& name, const std::string& newName) {
  for (const auto& type : documentTypes_)
    if (type->Name == name) {
      type->NewName = newName;
      return type.get();
    }
  documentTypes_.push_back(std::make_unique<TDocumentType>(name, newName));
  return documentTypes_.back().get();
}

TObject* TModuleManager::FindModule(const std::string& fileName) const {
  const auto found = modules_.find(fileName);
  return found == modules_.end() ? nullptr : found->second->Module;
}

// The position holds only until a module is opened, renamed or closed, and each call walks from
// the first entry.
TObject* TModuleManager::Modules(int32_t index) const {
  if (index < 0 || index >= ModuleCount()) return nullptr;
  return std::next(modules_.begin(), index)->second->Module;
}

const std::string* TModuleManager::ModuleName(const TObject* module) const {
  // The result points at the register's own key, so copy it before renaming or unregistering the
  // module.
  for (const auto& [name, record] : modules_)
    if (record->Module == module) return &name;
  return nullptr;
}

int32_t TModuleManager::IndexOfModule(const TObject* module) const {
  int32_t index = 0;
  for (const auto& entry : modules_) {
    if (entry.second->Module == module) return index;
    ++index;
  }
  return -1;
}

TModuleManager::TModules::iterator TModuleManager::Find(const TObject* module) {
  return std::find_if(modules_.begin(), modules_.end(), [module](const auto& entry) { return entry.second->Module == module; });
}

EModuleManagerError TModuleManager::NotFound(const TObject* module) {
  return EModuleManagerError::Fmt("Not found Editor: %p", static_cast<const void*>(module));
}

bool TModuleManager::QueryReopen(TObject*, const std::string&) { return true; }

bool TModuleManager::ReloadModule(TObject* module, const std::string& name) { return LoadModule(module, name); }

void TModuleManager::Register(TObject* module, const std::string& name, TDocumentType* type) {
  ++type->OpenCount;
  auto record = std::make_unique<TModuleRecord>();
  record->Module = module;
  record->DocumentType = type;
  TModuleRecord& kept = *record;
  // The name must be free, as the assignment would replace a record already there: OpenModule and
  // Reopen see to it beforehand, NewModule by generating an unused one.
  modules_[name] = std::move(record);
  ModuleRegistered(module, name);
  // While walks_ is above zero Wait does not compact the list, so positions stay valid even if
  // ModuleOpened attaches or detaches linkers.
  ++walks_;
  try {
    for (size_t i = waiting_.size(); i-- > 0;) {
      TMMLinker* linker = i < waiting_.size() ? waiting_[i] : nullptr;
      if (!linker || linker->fileName_ != name) continue;
      waiting_[i] = nullptr;
      ++emptySlots_;
      kept.Linkers.push_back(linker);
      // Set before the call below, so that a linker calling Open from ModuleOpened gets the module
      // at once.
      linker->record_ = &kept;
      linker->ModuleOpened();
    }
  } catch (...) {
    --walks_;
    throw;
  }
  --walks_;
  Changed();
}

void TModuleManager::Dispose(TModuleRecord& record) {
  for (size_t i = record.Linkers.size(); i-- > 0;) {
    TMMLinker* linker = record.Linkers[i];
    // The linker still has its record during this call. Afterwards it waits under the same file
    // name, so opening the file again binds it again.
    linker->ModuleClosed();
    linker->record_ = nullptr;
    Wait(*linker);
  }
  record.Linkers.clear();
  // With the type's last module gone, generated names start from 1 again.
  if (--record.DocumentType->OpenCount <= 0) {
    record.DocumentType->OpenCount = 0;
    record.DocumentType->NextNumber = 1;
  }
}

void TModuleManager::UnregisterModule(TObject* module) {
  const auto found = Find(module);
  if (found == modules_.end()) return;
  // The hook runs while the module is still registered; the linkers are told after it has left the
  // register.
  ModuleClosing(module, found->first);
  auto node = modules_.extract(found);
  Dispose(*node.mapped());
  Changed();
}

TObject* TModuleManager::Reopen(TObject* module, const std::string& fileName, TDocumentType* type) {
  BeginUpdate();
  TObject* result = nullptr;
  try {
    // The page keeps its text and its place when the file cannot be read again.
    if (ReloadModule(module, fileName)) {
      // Unregistering and registering again sends the linkers through ModuleClosed and
      // ModuleOpened, so they can drop what they took from the old content.
      UnregisterModule(module);
      Register(module, fileName, type);
      result = module;
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  return result;
}

TObject* TModuleManager::OpenModule(const std::string& fileName, TDocumentType* type) {
  if (TObject* open = FindModule(fileName)) {
    if (!QueryReopen(open, fileName)) return open;
    // Null here means that the reload failed, while the old module stays registered.
    return Reopen(open, fileName, type);
  }
  TObject* module = CreateModule(type);
  if (!module) return nullptr;
  BeginUpdate();
  TObject* result = nullptr;
  try {
    if (LoadModule(module, fileName)) {
      Register(module, fileName, type);
      result = module;
    } else {
      FreeModule(module);
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  return result;
}

TObject* TModuleManager::FindOrOpen(const std::string& fileName, TDocumentType* type) {
  if (TObject* open = FindModule(fileName)) return open;
  return OpenModule(fileName, type);
}

TObject* TModuleManager::ReopenModule(const std::string& fileName, TDocumentType* type) {
  TObject* open = FindModule(fileName);
  return open ? Reopen(open, fileName, type) : nullptr;
}

std::string TModuleManager::GeneratedName(TDocumentType& type) {
  const size_t dot = type.NewName.rfind('.');
  const std::string base = dot == std::string::npos ? type.NewName : type.NewName.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : type.NewName.substr(dot);
  for (;;) {
    // With NewName "new.pl" and NextNumber 1 the first try is "new1.pl". If "lib/new1.pl" is open,
    // that counts as taken and "new2.pl" follows, leaving NextNumber at 3.
    std::string name = base + std::to_string(type.NextNumber++) + ext;
    const bool taken = std::any_of(modules_.begin(), modules_.end(),
                                   [&name](const auto& entry) { return NamePart(entry.first) == name; });
    if (!taken) return name;
  }
}

TObject* TModuleManager::NewModule(TDocumentType* type) {
  TObject* module = CreateModule(type);
  if (!module) return nullptr;
  Register(module, GeneratedName(*type), type);
  return module;
}

void TModuleManager::RenameModule(TObject* module, const std::string& newName) {
  const auto found = Find(module);
  if (found == modules_.end()) throw NotFound(module);
  if (found->first == newName) return;
  // Two modules never share a name: saving onto an open file's name is refused before this.
  if (modules_.count(newName)) throw EModuleManagerError::Fmt("Editor name in use: %s", newName.c_str());
  // Moving the node keeps the record at its address, so the linkers' pointers to it stay valid
  // under the new name.
  auto node = modules_.extract(found);
  node.key() = newName;
  const auto placed = modules_.insert(std::move(node));
  TModuleRecord& record = *placed.position->second;
  for (size_t i = record.Linkers.size(); i-- > 0;) {
    record.Linkers[i]->fileName_ = newName;
    record.Linkers[i]->ModuleRenamed();
  }
  Changed();
}

void TModuleManager::Attach(TMMLinker& linker) {
  linker.manager_ = this;
  const auto found = modules_.find(linker.fileName_);
  if (found == modules_.end()) {
    Wait(linker);
    return;
  }
  // The file is already open, so the linker is bound without a call to ModuleOpened.
  found->second->Linkers.push_back(&linker);
  linker.record_ = found->second.get();
}

void TModuleManager::Detach(TMMLinker& linker) {
  if (linker.record_) {
    Erase(linker.record_->Linkers, &linker);
    linker.record_ = nullptr;
  } else if (linker.waitingAt_ < waiting_.size() && waiting_[linker.waitingAt_] == &linker) {
    // Blanked, not erased, so that the other linkers' positions and a running walk stay valid.
    waiting_[linker.waitingAt_] = nullptr;
    ++emptySlots_;
  }
}

void TModuleManager::Wait(TMMLinker& linker) {
  // Compaction waits until at least half the slots are empty, which spreads its cost over many
  // calls. With 8 slots and 4 empty, 4 * 2 >= 8 holds: the 4 linkers left move to positions 0 to 3
  // and the new one gets 4.
  if (walks_ == 0 && emptySlots_ > 0 && emptySlots_ * 2 >= waiting_.size()) {
    size_t kept = 0;
    for (TMMLinker* waiting : waiting_) {
      if (!waiting) continue;
      waiting->waitingAt_ = kept;
      waiting_[kept++] = waiting;
    }
    waiting_.resize(kept);
    emptySlots_ = 0;
  }
  linker.waitingAt_ = waiting_.size();
  waiting_.push_back(&linker);
}

}  // namespace qm
