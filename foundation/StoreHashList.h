// The sorted key maps behind the stream store: a section list from section name to a map from
// key to value string. Kept as arrays sorted by key and searched by binary search.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/HashDeleteEvent.h"
#include "platform/rtl/Object.h"

namespace qm {

struct TStoreHashEntry {
  std::string key;
  void* data = nullptr;
};

class TBaseHashList : public TObject {
public:
  TBaseHashList() = default;
  // Passes every entry's data to OnDelete.
  ~TBaseHashList() override;
  // Deleted so two maps never pass the same data to OnDelete.
  TBaseHashList(const TBaseHashList&) = delete;
  TBaseHashList& operator=(const TBaseHashList&) = delete;

  // Compare(item, key) < 0 when the item sorts first.
  virtual int Compare(const TStoreHashEntry& item, std::string_view key) const = 0;

  const std::string& GetKey(int32_t index) const;
  std::u16string GetWideKey(int32_t index) const;
  // Without duplicates an existing key gets the new data; its old data goes to OnDelete.
  // Returns the entry's index.
  int32_t AddKey(std::string_view key, void* data);
  // The same as AddKey for each entry in their order, sorting once instead of inserting each:
  // a section of a million keys loads in n log n.
  void AddKeys(const std::vector<std::pair<std::string, void*>>& entries);
  int32_t AddWideKey(std::u16string_view key, void* data);
  // Returns whether the key was there.
  bool DeleteKey(std::string_view key);
  bool DeleteWideKey(std::u16string_view key);
  // -1 when absent.
  int32_t IndexOfKey(std::string_view key) const;
  int32_t IndexOfWideKey(std::u16string_view key) const;
  // Moves the entry to the new key's sorted position and returns its new index. Raises, and
  // changes nothing, when duplicates are not allowed and another entry has that key.
  int32_t RenameKey(int32_t index, std::string_view key);
  int32_t RenameWideKey(int32_t index, std::u16string_view key);

  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }
  void* GetData(int32_t index) const;
  // Passes the entry's data to OnDelete and removes the entry; returns the data.
  void* Delete(int32_t index);
  // Deletes every entry, last first.
  void Clear();

  bool AllowDuplicates = false;
  THashDeleteEvent OnDelete;

protected:
  virtual std::unique_ptr<TStoreHashEntry> MakeEntry(std::string_view key, void* data) const;

private:
  int32_t FindPosition(std::string_view key, bool& found) const;
  const TStoreHashEntry& Entry(int32_t index) const;

  std::vector<std::unique_ptr<TStoreHashEntry>> entries_;
};

// The common base of the store maps; the key order is still left to a descendant.
class TCustomStoreHashList : public TBaseHashList {};

// Bytes compared as unsigned values; a key that is a prefix of another sorts first.
class TStoreHashList : public TCustomStoreHashList {
public:
  int Compare(const TStoreHashEntry& item, std::string_view key) const override;
};

// Section name -> TStoreHashList of key -> value (std::string*), with a current section. The
// list owns its section maps and they own their value strings.
class THashStoreList : public TStoreHashList {
public:
  THashStoreList();
  ~THashStoreList() override;

  // Makes the named section current, creating it when absent.
  TStoreHashList& OpenSection(std::string_view name);
  const std::string& CurrentSectionName() const { return currentName_; }
  TStoreHashList& Section(int32_t index) const;
  // Puts value under key in the current section, replacing an earlier value.
  void SetValue(std::string_view key, std::string value);
  // SetValue for each pair in its order into the named section, created when absent, sorting once.
  void SetValues(std::string_view section, std::vector<std::pair<std::string, std::string>> values);
  // Between these, SetValue only collects its values, and EndBatch puts each section's values in
  // with one sort: a file of a million values reads and writes in n log n. Lookups see the
  // values once the batch has ended.
  void BeginBatch();
  void EndBatch();
  // The value of key in the current section, or nullptr.
  const std::string* FindValue(std::string_view key) const;
  // The number of keys in the current section; 0 when it does not exist.
  int32_t CurrentSectionCount() const;
  // Removes every section that holds no key.
  void DropEmptySections();

  static const std::string& ValueAt(const TStoreHashList& section, int32_t index);

private:
  using TValues = std::vector<std::pair<std::string, std::string>>;

  std::string currentName_;
  bool batching_ = false;
  std::vector<std::pair<std::string, TValues>> batch_;  // per section, in the order first met
  std::unordered_map<std::string, size_t> batchIndex_;
};

}  // namespace qm
