/*
 * Keeps each value as a heap string behind the map's untyped data pointer. The OnDelete hook set
 * in the constructor deletes it as a std::string, so whatever is stored must be allocated as in
 * Add. Writes through ValueAt are not reported here: the caller has to call Changed.
 */
#include "debug/cgi/NameValueStore.h"

#include "platform/rtl/NumberText.h"

namespace qm {

TNameValueStore::TNameValueStore() {
  map_.OnDelete = [](TObject*, void* data) { delete static_cast<std::string*>(data); };
}

const std::string& TNameValueStore::Values(int32_t index) const {
  return *static_cast<const std::string*>(map_.GetData(index));
}

std::string& TNameValueStore::ValueAt(int32_t index) { return *static_cast<std::string*>(map_.GetData(index)); }

int32_t TNameValueStore::Add(std::string_view name, std::string_view value) {
  const int32_t index = map_.Add(name, new std::string(value));
  Changed();
  return index;
}

void TNameValueStore::Delete(int32_t index) {
  map_.Delete(index);
  Changed();
}

void TNameValueStore::Clear() {
  if (Count() == 0) return;
  map_.Clear();
  Changed();
}

void TNameValueStore::SaveData(TStoreWriter& writer) {
  // Numbered from 0 to Count - 1, the range the loaders read back.
  for (int32_t i = 0; i < Count(); ++i) {
    const std::string number = IntToText(i);
    writer.WriteString("Key" + number, Keys(i));
    writer.WriteString("Value" + number, Values(i));
  }
  writer.WriteInteger("Count", Count());
}

}  // namespace qm
