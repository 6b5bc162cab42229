/*
 * Keeps a project's entries sorted and findable by path, and carries them to and from the project
 * file and its desktop. entries_ owns the entries and byPath_ points to them, so insertion and
 * removal change both together. The module manager reports opening, closing and renaming through
 * each entry's linker; a rename takes the entry out and inserts it again. A load appends unsorted
 * under loadBatch_ and sorts once at the end. The desktop store finds entries by path, so the
 * project's list has to be loaded before it.
 */
#include "ide/project/ProjectManager.h"

#include <QString>

#include <algorithm>

#include "foundation/PathNames.h"
#include "foundation/StoredCount.h"
#include "foundation/TolerantStoreLoad.h"
#include "ide/pages/PerlModuleManager.h"

namespace qm {

namespace {

// Names the section for both stores: the list in the project file and the per-entry values in the
// desktop.
constexpr char kSection[] = "Files";

int CompareFolded(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive);
}

// Name, then folder, without case; on a tie the exact name, then the exact folder.
bool EntryBefore(const TProjectEntry& a, const TProjectEntry& b) {
  // The exact comparisons further down make the order total: "A.pl" and "a.pl" in one folder tie
  // without case, yet still get a fixed order.
  if (const int c = CompareFolded(a.Name, b.Name); c != 0) return c < 0;
  if (const int c = CompareFolded(a.Dir, b.Dir); c != 0) return c < 0;
  if (const int c = a.Name.compare(b.Name); c != 0) return c < 0;
  return a.Dir.compare(b.Dir) < 0;
}

// Splits at the last separator; "\" counts only in a foreign path.
void SplitPath(const std::string& path, std::string& dir, std::string& name) {
  // Elsewhere "\" may be part of a file name. "C:\src\a.pl" gives "C:\src" and "a.pl", while
  // "/src/a\b.pl" gives "/src" and "a\b.pl".
  const size_t separator = IsForeignAbsolutePath(path) ? path.find_last_of("\\/") : path.rfind('/');
  if (separator == std::string::npos) {
    dir.clear();
    name = path;
    return;
  }
  // For a file in the root the separator itself is kept: "/a.pl" gives "/" and "a.pl", because an
  // empty folder would mean a document without a file.
  dir = path.substr(0, separator == 0 ? 1 : separator);
  name = path.substr(separator + 1);
}

// The two overloads let equal_range compare a list element with a bare pointer in either argument
// order.
const TProjectEntry* Raw(const std::unique_ptr<TProjectEntry>& entry) { return entry.get(); }
const TProjectEntry* Raw(const TProjectEntry* entry) { return entry; }

// Resolves "." and ".." so that different spellings of a path find the same entry. A name without
// "/" belongs to a document that has no file yet and must not be tied to a folder.
std::string KeyOf(const std::string& path) {
  if (IsForeignAbsolutePath(path) || path.find('/') == std::string::npos) return path;
  return ModuleFileName(path);
}

}  // namespace

bool IsForeignAbsolutePath(const std::string& path) {
  if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') return true;
  const bool letter = path.size() >= 2 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return letter && path[1] == ':';
}

int32_t BoundedCount(TStoreReader& reader, const std::string& section) {
  int32_t count = 0;
  try {
    count = reader.ReadInteger("Count");
  } catch (...) {
    std::string present;
    try {
      // A count that reads as text but not as a number is damaged and gets reported; one that
      // cannot be read even as text counts as missing and passes silently.
      present = reader.ReadString("Count");
    } catch (...) {
      return 0;  // missing: no entries
    }
    NoteSkippedValue(section, "Count");
    return 0;
  }
  return std::clamp(count, 0, StoredCountBound(reader));
}

// ---- linker

void TPMLinker::ModuleClosed() {
  // Entry and Manager are filled in only after AddLinker has returned, so a notification arriving
  // earlier is dropped here.
  if (Manager && Entry && Manager->OnModuleClosed) Manager->OnModuleClosed(*Entry);
}

void TPMLinker::ModuleOpened() {
  if (Manager && Entry && Manager->OnModuleOpened) Manager->OnModuleOpened(*Entry);
}

void TPMLinker::ModuleRenamed() {
  if (Manager && Entry) Manager->Renamed(*Entry);
}

// ---- manager

TProjectManager::TProjectManager(TModuleManager& modules, TDocumentType* documentType)
    : modules_(modules), documentType_(documentType) {
  SetName(kSection);
}

TProjectManager::~TProjectManager() {
  // The handlers go first, so that nothing set off by destroying the linkers reaches the window's
  // functions. The index goes before the entries its pointers refer to.
  OnRemoveEntry = nullptr;
  OnModuleClosed = nullptr;
  OnModuleOpened = nullptr;
  byPath_.clear();
  entries_.clear();
}

std::string TProjectManager::FullPath(const TProjectEntry& entry) {
  if (entry.Dir.empty()) return entry.Name;
  if (IsForeignAbsolutePath(entry.Dir)) return entry.Dir + "\\" + entry.Name;
  // Without this case a file in the root would come out as "//a.pl" and miss its key.
  if (entry.Dir == "/") return "/" + entry.Name;
  return entry.Dir + "/" + entry.Name;
}

int32_t TProjectManager::IndexOfEntry(const TProjectEntry* entry) const {
  // The binary search needs a sorted list, so a load under way uses the scan below. A null entry
  // also goes there and ends as -1.
  if (entry && !loadBatch_) {
    // The list is in EntryBefore order: only the entries equal to this one need a look.
    const auto [first, last] = std::equal_range(entries_.begin(), entries_.end(), entry,
                                                [](const auto& a, const auto& b) { return EntryBefore(*Raw(a), *Raw(b)); });
    // Entries may compare equal after a rename, so identity decides.
    for (auto it = first; it != last; ++it)
      if (it->get() == entry) return static_cast<int32_t>(it - entries_.begin());
  }
  // An entry whose name was changed in place is no longer where the order puts it.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].get() == entry) return static_cast<int32_t>(i);
  return -1;
}

TProjectEntry* TProjectManager::FindByPath(const std::string& key) const {
  const auto [first, last] = byPath_.equal_range(key);
  TProjectEntry* found = nullptr;
  int32_t foundIndex = -1;
  for (auto it = first; it != last; ++it) {
    // A single match is returned without asking for its index, which during a load would cost a
    // scan of the whole list for each path.
    if (!found) {
      found = it->second;
      continue;
    }
    // Two entries share a path only after a rename; the one listed first is the answer.
    if (foundIndex < 0) foundIndex = IndexOfEntry(found);
    const int32_t index = IndexOfEntry(it->second);
    if (index >= 0 && index < foundIndex) {
      found = it->second;
      foundIndex = index;
    }
  }
  return found;
}

int32_t TProjectManager::IndexOf(const std::string& path) const {
  const TProjectEntry* entry = FindByPath(KeyOf(path));
  return entry ? IndexOfEntry(entry) : -1;
}

void TProjectManager::ForgetPath(const TProjectEntry& entry) {
  // Looks under the path built from the current Dir and Name, so it has to run before either is
  // changed; otherwise a dangling pointer would stay in the index.
  const auto [first, last] = byPath_.equal_range(FullPath(entry));
  for (auto it = first; it != last; ++it)
    if (it->second == &entry) {
      byPath_.erase(it);
      return;
    }
}

void TProjectManager::Insert(std::unique_ptr<TProjectEntry> entry) {
  // Must come before the entry is moved into the list, since both the path and the pointer are
  // read from it.
  byPath_.emplace(FullPath(*entry), entry.get());
  if (loadBatch_) {
    entries_.push_back(std::move(entry));
    return;
  }
  // The upper bound puts an entry behind its equals, the same order the stable sort leaves after a
  // load.
  const auto place = std::upper_bound(entries_.begin(), entries_.end(), entry,
                                      [](const auto& a, const auto& b) { return EntryBefore(*a, *b); });
  TProjectEntry& kept = **entries_.insert(place, std::move(entry));
  if (OnAddEntry) OnAddEntry(kept);
}

void TProjectManager::EndLoadBatch() {
  if (!loadBatch_) return;
  // Cleared before the handlers run, so that an index they ask for comes from the sorted list by
  // binary search.
  loadBatch_ = false;
  // Stable: of equal entries the one added first stays first, as inserting one by one leaves them.
  std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return EntryBefore(*a, *b); });
  if (OnAddEntry)
    for (const auto& entry : entries_) OnAddEntry(*entry);
}

std::unique_ptr<TProjectEntry> TProjectManager::Take(const TProjectEntry* entry) {
  const int32_t index = IndexOfEntry(entry);
  if (index < 0) return nullptr;
  std::unique_ptr<TProjectEntry> taken = std::move(entries_[static_cast<size_t>(index)]);
  entries_.erase(entries_.begin() + index);
  ForgetPath(*taken);
  return taken;
}

TProjectEntry* TProjectManager::Add(const std::string& path) {
  if (path.empty()) return nullptr;
  const std::string key = KeyOf(path);
  // A path already listed returns its entry with no event and no change notice.
  if (TProjectEntry* existing = FindByPath(key)) return existing;
  auto entry = std::make_unique<TProjectEntry>();
  SplitPath(key, entry->Dir, entry->Name);
  entry->CharCode = DefaultCharCode;
  // The document type travels as the linker's data value. The linker is complete before Insert,
  // because Insert may call OnAddEntry with the entry at once.
  entry->Linker = modules_.AddLinker<TPMLinker>(key, reinterpret_cast<intptr_t>(documentType_));
  entry->Linker->Entry = entry.get();
  entry->Linker->Manager = this;
  TProjectEntry* added = entry.get();
  Insert(std::move(entry));
  Changed();
  return added;
}

void TProjectManager::Renamed(TProjectEntry& entry) {
  // The listener hears of the removal while the entry still has its old name and place; Insert
  // then announces it as added under the new one.
  if (OnRemoveEntry) OnRemoveEntry(entry);
  std::unique_ptr<TProjectEntry> taken = Take(&entry);
  if (!taken) return;
  // Safe to overwrite only now: Take has already used the old path to clear the index.
  SplitPath(taken->Linker->FileName(), taken->Dir, taken->Name);
  Insert(std::move(taken));
  Changed();
}

void TProjectManager::Delete(int32_t index) {
  if (index < 0 || index >= Count()) return;
  TProjectEntry& entry = *entries_[static_cast<size_t>(index)];
  if (OnRemoveEntry) OnRemoveEntry(entry);
  // Before the erase, which destroys the entry that the reference names.
  ForgetPath(entry);
  entries_.erase(entries_.begin() + index);
  Changed();
}

// An entry that is not in the list gives index -1, which Delete ignores.
void TProjectManager::Remove(TProjectEntry* entry) { Delete(IndexOfEntry(entry)); }

void TProjectManager::Clear() {
  if (entries_.empty()) return;
  for (const auto& entry : entries_)
    if (OnRemoveEntry) OnRemoveEntry(*entry);
  byPath_.clear();
  entries_.clear();
  Changed();
}

std::string TProjectManager::BaseDir() const {
  if (ProjectFileName.empty()) return {};
  return std::filesystem::path(ProjectFileName).parent_path().string();
}

std::string TProjectManager::StoredPath(const TProjectEntry& entry) const {
  const std::string full = FullPath(entry);
  // Stays as it is when there is no folder to be relative to: a document without a file, a foreign
  // path, or a project without a file name.
  if (entry.Dir.empty() || IsForeignAbsolutePath(full) || BaseDir().empty()) return full;
  return MakeRelativePath(BaseDir() + "/", full);
}

std::string TProjectManager::LoadedPath(const std::string& stored) const {
  if (stored.empty() || IsForeignAbsolutePath(stored)) return stored;
  const std::string base = BaseDir();
  if (base.empty()) return stored;
  return ExpandPath(base, stored);
}

void TProjectManager::LoadData(TStoreReader& reader) {
  // Paired with EndUpdate on both ways out, the throwing one included.
  BeginUpdate();
  try {
    Clear();
    // The entries are appended and sorted once at the end: a list of a million loads in n log n.
    loadBatch_ = true;
    const int32_t count = BoundedCount(reader, kSection);
    // Missing values are told only when a later one was there: a gap, not a count too large.
    std::vector<int32_t> missing;
    for (int32_t i = 0; i < count; ++i) {
      const std::string key = "File" + std::to_string(i);
      std::string stored;
      try {
        stored = reader.ReadString(key);
      } catch (...) {
        // With a count of 5 where File1, File3 and File4 are missing, reading File2 reports File1,
        // while File3 and File4 pass silently as an overlong count.
        missing.push_back(i);
        continue;
      }
      for (const int32_t gap : missing) NoteSkippedValue(kSection, "File" + std::to_string(gap));
      missing.clear();
      try {
        const std::string path = LoadedPath(stored);
        if (path.empty()) continue;
        TProjectEntry* entry = Add(path);
        // The number passed is the one in the file, not the entry's place in the list, which is
        // still unsorted. A path stored twice calls this again for the same entry.
        if (entry && OnLoadEntry) OnLoadEntry(reader, i, *entry);
      } catch (...) {
        NoteSkippedValue(kSection, key);
      }
    }
  } catch (...) {
    EndLoadBatch();
    EndUpdate();
    throw;
  }
  // Sorting and the OnAddEntry calls finish before the update ends.
  EndLoadBatch();
  EndUpdate();
}

void TProjectManager::SaveData(TStoreWriter& writer) {
  writer.WriteInteger("Count", Count());
  for (int32_t i = 0; i < Count(); ++i) {
    TProjectEntry& entry = Entries(i);
    // Uses the same number as the "File" key, so OnLoadEntry can find what was written here.
    if (OnSaveEntry) OnSaveEntry(writer, i, entry);
    writer.WriteString("File" + std::to_string(i), StoredPath(entry));
  }
}

// ---- desktop info

TProjectManagerInfo::TProjectManagerInfo(TProjectManager& manager) : manager_(manager) { SetName(kSection); }

void TProjectManagerInfo::LoadData(TStoreReader& reader) {
  const int32_t count = BoundedCount(reader, kSection);
  for (int32_t i = 0; i < count; ++i) {
    const std::string prefix = "File" + std::to_string(i) + ".";
    std::string stored;
    try {
      stored = reader.ReadString(prefix + "FileName");
    } catch (...) {
      NoteSkippedValue(kSection, prefix + "FileName");
      continue;
    }
    // Matched by path and not by number, as the list may have changed since the desktop was
    // written. Paths no longer listed are passed over silently.
    const int32_t index = manager_.IndexOf(manager_.LoadedPath(stored));
    if (index < 0) continue;
    TProjectEntry& entry = manager_.Entries(index);
    int32_t code = 0;
    try {
      code = reader.ReadInteger(prefix + "CharCode");
      // Checked before the cast below, so that a damaged number never becomes an enum value. An
      // out-of-range code is reported; one that cannot be read is not.
      if (code < 0 || code >= kCharCodeCount) {
        NoteSkippedValue(kSection, prefix + "CharCode");
        code = 0;
      }
    } catch (...) {
      code = 0;
    }
    // A stored 0, like a missing or rejected code, takes the manager's default.
    entry.CharCode = code == 0 ? manager_.DefaultCharCode : static_cast<TCharCode>(code);
    entry.WriteProtect = ReadBoolDef(reader, prefix + "WriteProtect", false);
  }
}

void TProjectManagerInfo::SaveData(TStoreWriter& writer) {
  writer.WriteInteger("Count", manager_.Count());
  for (int32_t i = 0; i < manager_.Count(); ++i) {
    const TProjectEntry& entry = manager_.Entries(i);
    const std::string prefix = "File" + std::to_string(i) + ".";
    // Stored in the same form as in the project file, so LoadedPath turns it back into the key
    // that IndexOf looks up.
    writer.WriteString(prefix + "FileName", manager_.StoredPath(entry));
    writer.WriteInteger(prefix + "CharCode", static_cast<int32_t>(entry.CharCode));
    writer.WriteBool(prefix + "WriteProtect", entry.WriteProtect);
  }
}

}  // namespace qm
