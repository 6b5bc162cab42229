// The general sorted key maps from a byte-string key to a pointer, differing only in key order:
// exact bytes, ASCII case folded, case-insensitive text, and shorter-key-first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/ArrayList.h"
#include "foundation/HashDeleteEvent.h"
#include "platform/rtl/Object.h"

namespace qm {

struct THashListEntry {
  std::string key;
  void* data = nullptr;
};

class TCustomHashList : public TObject {
public:
  TCustomHashList() = default;
  // Passes every entry's data to OnDelete.
  ~TCustomHashList() override;
  // Deleted so two maps never pass the same data to OnDelete.
  TCustomHashList(const TCustomHashList&) = delete;
  TCustomHashList& operator=(const TCustomHashList&) = delete;

  // Compare(item, key) < 0 when the item sorts first.
  virtual int Compare(const THashListEntry& item, std::string_view key) const = 0;

  int32_t GetCount() const { return Items.Count(); }
  void* GetData(int32_t index) const;
  const std::string& GetKey(int32_t index) const;
  // Moves the entry to the new key's sorted position and returns its new index. Raises, and
  // changes nothing, when another entry has that key.
  int32_t SetKey(int32_t index, std::string_view key);
  // An existing key gets the new data; its old data goes to OnDelete. Returns the entry's index.
  int32_t Add(std::string_view key, void* data);
  // Deletes every entry, first first.
  void Clear();
  // Passes the entry's data to OnDelete and removes the entry; returns the data.
  void* Delete(int32_t index);
  // Linear; -1 when absent.
  int32_t IndexOfData(const void* data) const;
  // Binary; -1 when absent.
  int32_t IndexOf(std::string_view key) const;

  // THashListEntry* items, owned by the map.
  TArrayList Items;
  THashDeleteEvent OnDelete;

private:
  int32_t FindPosition(std::string_view key, bool& found) const;
  THashListEntry& Entry(int32_t index) const;
};

// Makes an empty map of one concrete order; stands in for a class reference.
using THashListFactory = std::unique_ptr<TCustomHashList> (*)();

// Bytes compared as unsigned values; a key that is a prefix of another sorts first.
class THashList : public TCustomHashList {
public:
  static std::unique_ptr<TCustomHashList> Create();
  int Compare(const THashListEntry& item, std::string_view key) const override;
};

// As THashList with a-z folded to A-Z.
class TSameHashList : public TCustomHashList {
public:
  static std::unique_ptr<TCustomHashList> Create();
  int Compare(const THashListEntry& item, std::string_view key) const override;
};

// Case-insensitive UTF-8 text: ASCII letters fold, every other byte compares by value.
class TAnsiSameHashList : public TCustomHashList {
public:
  static std::unique_ptr<TCustomHashList> Create();
  int Compare(const THashListEntry& item, std::string_view key) const override;
};

// The shorter key first; keys of equal length byte by byte.
class TLHashList : public TCustomHashList {
public:
  static std::unique_ptr<TCustomHashList> Create();
  int Compare(const THashListEntry& item, std::string_view key) const override;
};

}  // namespace qm
