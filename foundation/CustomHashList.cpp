/*
 * Keeps heap-allocated entries in an array sorted by the virtual Compare, so that one binary
 * search serves lookup, insertion and renaming. FindPosition yields the index of a matching key,
 * or else the place where the key belongs. The concrete maps here supply just an order and a
 * factory. The map owns its entries but not the data they point to, which goes to OnDelete when an
 * entry is removed or gets different data.
 */
#include "foundation/CustomHashList.h"

#include <algorithm>
#include <cstring>

#include "foundation/SortHelpers.h"
#include "platform/rtl/Exception.h"

namespace qm {

namespace {

int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

int CompareLengths(size_t a, size_t b) { return a < b ? -1 : a > b ? 1 : 0; }

int CompareBytes(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  // An empty view may hold a null pointer, which memcmp must not get even for zero bytes. When the
  // common part is equal the length decides: "ab" against "abc" gives -1.
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);  // memcmp compares unsigned bytes
  return c != 0 ? Sign(c) : CompareLengths(a.size(), b.size());
}

unsigned char FoldAsciiByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - ('a' - 'A')) : byte;
}

int CompareFoldingAscii(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = FoldAsciiByte(a[i]), y = FoldAsciiByte(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return CompareLengths(a.size(), b.size());
}

}  // namespace

TCustomHashList::~TCustomHashList() { Clear(); }

THashListEntry& TCustomHashList::Entry(int32_t index) const { return *static_cast<THashListEntry*>(Items.Get(index)); }

int32_t TCustomHashList::FindPosition(std::string_view key, bool& found) const {
  // The map travels in the lambda, so searches need no shared state and no lock.
  return FindSortedPosition(key, Items.List(), Items.Count(), found,
                            [this](void* item, std::string_view k) {
                              return Compare(*static_cast<const THashListEntry*>(item), k);
                            });
}

void* TCustomHashList::GetData(int32_t index) const { return Entry(index).data; }

const std::string& TCustomHashList::GetKey(int32_t index) const { return Entry(index).key; }

int32_t TCustomHashList::SetKey(int32_t index, std::string_view key) {
  THashListEntry& entry = Entry(index);
  std::string newKey(key);  // key may view the entry's own key
  // The entry leaves the array before the search, so its own old key is no duplicate: a folding
  // map can rename "abc" to "ABC". The position found also fits the shortened array: with a, c, e,
  // renaming a to d searches c, e and inserts at 1.
  Items.Delete(index);
  bool found = false;
  const int32_t position = FindPosition(newKey, found);
  if (found) {
    // Nothing has been written to the entry yet, so putting it back at the old index restores the
    // map.
    Items.Insert(index, &entry);
    throw EListError::Fmt("Duplicate key \"%s\"", newKey);
  }
  entry.key = std::move(newKey);
  Items.Insert(position, &entry);
  return position;
}

int32_t TCustomHashList::Add(std::string_view key, void* data) {
  bool found = false;
  const int32_t index = FindPosition(key, found);
  if (found) {
    THashListEntry& entry = Entry(index);
    void* old = entry.data;
    // The stored key keeps its first spelling, which can differ from the given one in a folding
    // map.
    entry.data = data;
    // The old data would leak if nobody were told that the map let go of it.
    if (old != data && OnDelete) OnDelete(this, old);
    return index;
  }
  auto entry = std::make_unique<THashListEntry>();
  entry->key.assign(key);
  entry->data = data;
  // The unique_ptr lets go only after Insert has returned, so a failing Insert still frees the
  // entry.
  Items.Insert(index, entry.get());
  entry.release();
  return index;
}

void TCustomHashList::Clear() {
  // Counts the entries already freed. If OnDelete throws, the entry at this index is still whole,
  // and dropping the ones before it keeps a later Clear from freeing them twice.
  int32_t done = 0;
  try {
    for (; done < Items.Count(); ++done) {
      auto* entry = &Entry(done);
      if (OnDelete) OnDelete(this, entry->data);
      delete entry;
    }
  } catch (...) {
    if (done > 0) Items.DeleteRange(0, done);  // keep only the entries still alive
    throw;
  }
  Items.Clear();
}

void* TCustomHashList::Delete(int32_t index) {
  auto* entry = &Entry(index);
  void* data = entry->data;
  // The event runs first, so if it throws the entry stays in the map.
  if (OnDelete) OnDelete(this, data);
  Items.Delete(index);
  delete entry;
  return data;
}

int32_t TCustomHashList::IndexOfData(const void* data) const {
  for (int32_t i = 0; i < Items.Count(); ++i)
    if (Entry(i).data == data) return i;
  return -1;
}

int32_t TCustomHashList::IndexOf(std::string_view key) const {
  bool found = false;
  const int32_t index = FindPosition(key, found);
  return found ? index : -1;
}

std::unique_ptr<TCustomHashList> THashList::Create() { return std::make_unique<THashList>(); }

int THashList::Compare(const THashListEntry& item, std::string_view key) const { return CompareBytes(item.key, key); }

std::unique_ptr<TCustomHashList> TSameHashList::Create() { return std::make_unique<TSameHashList>(); }

int TSameHashList::Compare(const THashListEntry& item, std::string_view key) const {
  return CompareFoldingAscii(item.key, key);
}

std::unique_ptr<TCustomHashList> TAnsiSameHashList::Create() { return std::make_unique<TAnsiSameHashList>(); }

int TAnsiSameHashList::Compare(const THashListEntry& item, std::string_view key) const {
  // Folding ASCII only keeps the order stable whatever the locale; other letters compare exactly.
  return CompareFoldingAscii(item.key, key);
}

std::unique_ptr<TCustomHashList> TLHashList::Create() { return std::make_unique<TLHashList>(); }

int TLHashList::Compare(const THashListEntry& item, std::string_view key) const {
  // Length decides before any byte is compared, so "b" sorts before "aa".
  if (item.key.size() != key.size()) return CompareLengths(item.key.size(), key.size());
  return CompareBytes(item.key, key);
}

}  // namespace qm
