/*
 * Keeps string keys in a sorted vector, finds them by binary search and builds a two-level
 * settings store on top: section names lead to inner maps, whose keys lead to strings on the heap.
 * The maps hold plain void pointers, and OnDelete is where an owner frees data that a map lets go
 * of. Writes go to the section named by currentName_, which is looked up again by name on each
 * use. Between BeginBatch and EndBatch they are collected instead and then merged section by
 * section, which saves an insertion into the vector per key.
 */
#include "foundation/StoreHashList.h"

#include <algorithm>
#include <cstring>

#include "foundation/ArrayList.h"
#include "foundation/SortHelpers.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Utf.h"

namespace qm {

namespace {

// The cast must name the very type the pointer had when it was stored as void*; SetValue and
// SetValues store std::string pointers.
void FreeValue(TObject*, void* data) { delete static_cast<std::string*>(data); }

// Deleting the inner map runs its Clear, whose own OnDelete frees the strings, so dropping one
// section entry releases everything below it.
void FreeSection(TObject*, void* data) { delete static_cast<TStoreHashList*>(data); }

}  // namespace

TBaseHashList::~TBaseHashList() { Clear(); }

std::unique_ptr<TStoreHashEntry> TBaseHashList::MakeEntry(std::string_view key, void* data) const {
  auto entry = std::make_unique<TStoreHashEntry>();
  entry->key.assign(key);
  entry->data = data;
  return entry;
}

const TStoreHashEntry& TBaseHashList::Entry(int32_t index) const {
  if (index < 0 || index >= GetCount()) throw EListError::Fmt(kListIndexError, index);
  return *entries_[static_cast<size_t>(index)];
}

// When found is false the result is the insertion point, which may equal GetCount(). It holds only
// until entries_ changes.
int32_t TBaseHashList::FindPosition(std::string_view key, bool& found) const {
  return FindSortedPosition(key, entries_.data(), GetCount(), found,
                            [this](const std::unique_ptr<TStoreHashEntry>& item, std::string_view k) {
                              return Compare(*item, k);
                            });
}

const std::string& TBaseHashList::GetKey(int32_t index) const { return Entry(index).key; }

std::u16string TBaseHashList::GetWideKey(int32_t index) const { return Utf8ToUtf16(Entry(index).key); }

void* TBaseHashList::GetData(int32_t index) const { return Entry(index).data; }

// The key is copied, the data is not. If the insertion throws, the map has not taken data and the
// caller still owns it; SetValue and OpenSection rely on that.
int32_t TBaseHashList::AddKey(std::string_view key, void* data) {
  bool found = false;
  const int32_t index = FindPosition(key, found);
  if (found && !AllowDuplicates) {
    TStoreHashEntry& entry = *entries_[static_cast<size_t>(index)];
    void* old = entry.data;
    entry.data = data;
    // The old data would leak if nobody were told that the map let go of it.
    if (old != data && OnDelete) OnDelete(this, old);
    return index;
  }
  if (GetCount() >= TArrayList::kMaxListSize - 1) throw EListError::Fmt(kListCountError, GetCount());
  entries_.insert(entries_.begin() + index, MakeEntry(key, data));
  return index;
}

int32_t TBaseHashList::AddWideKey(std::u16string_view key, void* data) { return AddKey(Utf16ToUtf8(key), data); }

void TBaseHashList::AddKeys(const std::vector<std::pair<std::string, void*>>& entries) {
  // On this route entries go in one at a time, so a failure midway leaves the earlier ones in the
  // map.
  if (AllowDuplicates) {
    // Where an equal entry goes is the binary search's choice; keep it.
    for (const auto& [key, data] : entries) AddKey(key, data);
    return;
  }
  if (entries_.size() + entries.size() >= static_cast<size_t>(TArrayList::kMaxListSize - 1))
    throw EListError::Fmt(kListCountError, GetCount());
  const auto before = [this](const std::unique_ptr<TStoreHashEntry>& a, const std::unique_ptr<TStoreHashEntry>& b) {
    return Compare(*a, b->key) < 0;
  };
  std::vector<std::unique_ptr<TStoreHashEntry>> fresh;
  fresh.reserve(entries.size());
  for (const auto& [key, data] : entries) fresh.push_back(MakeEntry(key, data));
  // Stable, so that of equal keys the one added last comes last, as a run of AddKey leaves it.
  std::stable_sort(fresh.begin(), fresh.end(), before);
  std::vector<std::unique_ptr<TStoreHashEntry>> merged;
  merged.reserve(entries_.size() + fresh.size());
  // Nothing below allocates: the map changes completely or, above, not at all.
  const auto place = [this, &merged](std::unique_ptr<TStoreHashEntry>& entry) {
    if (merged.empty() || Compare(*merged.back(), entry->key) != 0) {
      merged.push_back(std::move(entry));
      return;
    }
    // An equal key added later replaces the data of the one before it.
    TStoreHashEntry& kept = *merged.back();
    void* old = kept.data;
    kept.data = entry->data;
    if (old != kept.data && OnDelete) OnDelete(this, old);
  };
  // A merge of two sorted runs. With b and d in the map and a, b, c fresh: a goes before the old
  // b, the fresh b meets it as merged.back() and replaces its data, then c and d follow.
  size_t next = 0;
  for (std::unique_ptr<TStoreHashEntry>& entry : entries_) {
    for (; next < fresh.size() && before(fresh[next], entry); ++next) place(fresh[next]);
    // Needs no check for an equal key: only strictly smaller fresh keys were placed ahead of this
    // entry.
    merged.push_back(std::move(entry));
  }
  for (; next < fresh.size(); ++next) place(fresh[next]);
  entries_ = std::move(merged);
}

bool TBaseHashList::DeleteKey(std::string_view key) {
  const int32_t index = IndexOfKey(key);
  if (index < 0) return false;
  Delete(index);
  return true;
}

bool TBaseHashList::DeleteWideKey(std::u16string_view key) { return DeleteKey(Utf16ToUtf8(key)); }

int32_t TBaseHashList::IndexOfKey(std::string_view key) const {
  bool found = false;
  const int32_t index = FindPosition(key, found);
  return found ? index : -1;
}

int32_t TBaseHashList::IndexOfWideKey(std::u16string_view key) const { return IndexOfKey(Utf16ToUtf8(key)); }

// Returns the new index, counted with the entry taken out: in a, b, c, renaming index 0 to "d"
// searches b, c, finds position 2 and leaves b, c, d.
int32_t TBaseHashList::RenameKey(int32_t index, std::string_view key) {
  Entry(index);  // checks the index
  std::string newKey(key);  // key may view the entry's own key
  // Out of the list during the search, the entry cannot clash with its own old key. Erasing keeps
  // the vector's capacity, so putting it back on either route needs no allocation.
  std::unique_ptr<TStoreHashEntry> entry = std::move(entries_[static_cast<size_t>(index)]);
  entries_.erase(entries_.begin() + index);
  bool found = false;
  const int32_t position = FindPosition(newKey, found);
  if (found && !AllowDuplicates) {
    entries_.insert(entries_.begin() + index, std::move(entry));
    throw EListError::Fmt("Duplicate key \"%s\"", newKey);
  }
  entry->key = std::move(newKey);
  entries_.insert(entries_.begin() + position, std::move(entry));
  return position;
}

int32_t TBaseHashList::RenameWideKey(int32_t index, std::u16string_view key) {
  return RenameKey(index, Utf16ToUtf8(key));
}

// OnDelete runs while the entry is still listed. Where the handler frees the data, as both
// handlers here do, the returned pointer must not be followed.
void* TBaseHashList::Delete(int32_t index) {
  void* data = Entry(index).data;
  if (OnDelete) OnDelete(this, data);
  entries_.erase(entries_.begin() + index);
  return data;
}

void TBaseHashList::Clear() {
  // The destructor comes here when the derived part is already gone, so nothing in this loop may
  // need Compare. Working from the back avoids shifting entries.
  while (!entries_.empty()) {
    if (OnDelete) OnDelete(this, entries_.back()->data);
    entries_.pop_back();
  }
}

int TStoreHashList::Compare(const TStoreHashEntry& item, std::string_view key) const {
  const size_t n = std::min(item.key.size(), key.size());
  // An empty view may have a null data pointer, which memcmp must not be given even for zero
  // bytes.
  const int c = n == 0 ? 0 : std::memcmp(item.key.data(), key.data(), n);  // memcmp compares unsigned bytes
  if (c != 0) return c < 0 ? -1 : 1;
  // With a common prefix the shorter key sorts first: "ab" comes before "abc".
  return item.key.size() < key.size() ? -1 : item.key.size() > key.size() ? 1 : 0;
}

THashStoreList::THashStoreList() { OnDelete = FreeSection; }

THashStoreList::~THashStoreList() = default;

TStoreHashList& THashStoreList::OpenSection(std::string_view name) {
  currentName_.assign(name);
  const int32_t index = IndexOfKey(name);
  if (index >= 0) return Section(index);
  auto section = std::make_unique<TStoreHashList>();
  section->OnDelete = FreeValue;
  // Ownership passes only after AddKey has returned; if it throws, section still frees the new
  // map.
  AddKey(name, section.get());
  return *section.release();
}

TStoreHashList& THashStoreList::Section(int32_t index) const { return *static_cast<TStoreHashList*>(GetData(index)); }

void THashStoreList::SetValue(std::string_view key, std::string value) {
  if (batching_) {
    // batchIndex_ maps a section name to its place in batch_. An index stays right when batch_
    // grows and moves its elements, and batch_ keeps the sections in the order they were first
    // written.
    const auto [at, added] = batchIndex_.try_emplace(currentName_, batch_.size());
    if (added) batch_.emplace_back(currentName_, TValues());
    batch_[at->second].second.emplace_back(std::string(key), std::move(value));
    return;
  }
  // Looked up each time: a dropped section comes back on the next write.
  TStoreHashList& section = OpenSection(std::string(currentName_));
  auto text = std::make_unique<std::string>(std::move(value));
  section.AddKey(key, text.get());
  text.release();
}

// Makes section the current one as a side effect of OpenSection.
void THashStoreList::SetValues(std::string_view section, std::vector<std::pair<std::string, std::string>> values) {
  TStoreHashList& list = OpenSection(section);
  std::vector<std::pair<std::string, void*>> entries;
  entries.reserve(values.size());
  try {
    // The reserve above means emplace_back does not reallocate here, so a string just made with
    // new cannot be lost before entries holds it.
    for (auto& [key, value] : values) entries.emplace_back(std::move(key), new std::string(std::move(value)));
    list.AddKeys(entries);
  } catch (...) {
    // The map took none of them.
    for (const auto& entry : entries) delete static_cast<std::string*>(entry.second);
    throw;
  }
}

void THashStoreList::BeginBatch() { batching_ = true; }

void THashStoreList::EndBatch() {
  batching_ = false;
  std::vector<std::pair<std::string, TValues>> batch = std::move(batch_);
  batch_.clear();
  batchIndex_.clear();
  // SetValues changes currentName_ for each section it fills, so the caller's section is put back
  // afterwards.
  const std::string current = currentName_;
  for (auto& [name, values] : batch) SetValues(name, std::move(values));
  currentName_ = current;
}

// Looks in the map alone: values collected in a batch are not found until EndBatch. The pointer is
// good until the key is written again or its section is dropped.
const std::string* THashStoreList::FindValue(std::string_view key) const {
  const int32_t sectionIndex = IndexOfKey(currentName_);
  if (sectionIndex < 0) return nullptr;
  const TStoreHashList& section = Section(sectionIndex);
  const int32_t index = section.IndexOfKey(key);
  return index < 0 ? nullptr : &ValueAt(section, index);
}

int32_t THashStoreList::CurrentSectionCount() const {
  const int32_t sectionIndex = IndexOfKey(currentName_);
  return sectionIndex < 0 ? 0 : Section(sectionIndex).GetCount();
}

void THashStoreList::DropEmptySections() {
  // Counts down because Delete shifts the later entries, which would make an upward loop skip one.
  for (int32_t i = GetCount() - 1; i >= 0; --i)
    if (Section(i).GetCount() == 0) Delete(i);
}

const std::string& THashStoreList::ValueAt(const TStoreHashList& section, int32_t index) {
  return *static_cast<const std::string*>(section.GetData(index));
}

}  // namespace qm
