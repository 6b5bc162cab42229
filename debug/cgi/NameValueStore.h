// A settings store of unique names with one string value each, kept in the byte order of the
// names and saved as "Key<i>", "Value<i>" and "Count".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/CustomHashList.h"
#include "foundation/NotifyStore.h"

namespace qm {

class TNameValueStore : public TCustomNotifyStore {
public:
  TNameValueStore();

  int32_t Count() const { return map_.GetCount(); }
  const std::string& Keys(int32_t index) const { return map_.GetKey(index); }
  const std::string& Values(int32_t index) const;
  // Exact match; -1 when absent.
  int32_t IndexOf(std::string_view name) const { return map_.IndexOf(name); }
  // A name already present takes the new value. Returns the entry's index.
  int32_t Add(std::string_view name, std::string_view value);
  void Delete(int32_t index);
  // Tells the listeners only when something was there.
  void Clear();

protected:
  std::string& ValueAt(int32_t index);
  void SaveData(TStoreWriter& writer) override;

private:
  THashList map_;
};

}  // namespace qm
