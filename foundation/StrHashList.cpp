/*
 * Keeps each value as a heap string whose pointer the inner map holds as untyped data. The map
 * appears with the first Add; until then the list counts as empty, so lookups give -1 and access
 * by index raises.
 */
#include "foundation/StrHashList.h"

#include "foundation/ArrayList.h"
#include "platform/rtl/Exception.h"

namespace qm {

TCustomStrHashList::~TCustomStrHashList() = default;  // the map's destructor frees the values

TCustomHashList& TCustomStrHashList::Map() {
  if (!map_) {
    map_ = HashListClass()();
    // Set before the first entry goes in, because the map sees only void pointers and cannot free
    // a string itself.
    map_->OnDelete = [](TObject*, void* data) { delete static_cast<std::string*>(data); };
  }
  return *map_;
}

const TCustomHashList& TCustomStrHashList::ExistingMap(int32_t index) const {
  if (!map_) throw EListError::Fmt(kListIndexError, index);
  return *map_;
}

int32_t TCustomStrHashList::GetCount() const { return map_ ? map_->GetCount() : 0; }

const std::string& TCustomStrHashList::GetKey(int32_t index) const { return ExistingMap(index).GetKey(index); }

const std::string& TCustomStrHashList::GetValue(int32_t index) const {
  return *static_cast<const std::string*>(ExistingMap(index).GetData(index));
}

int32_t TCustomStrHashList::Add(std::string_view key, std::string_view value) {
  TCustomHashList& map = Map();
  // The unique_ptr frees the copy if Add throws; release comes only after the map has taken the
  // pointer.
  auto copy = std::make_unique<std::string>(value);
  const int32_t index = map.Add(key, copy.get());
  copy.release();
  return index;
}

int32_t TCustomStrHashList::IndexOf(std::string_view key) const { return map_ ? map_->IndexOf(key) : -1; }

void TCustomStrHashList::Delete(int32_t index) {
  if (!map_) throw EListError::Fmt(kListIndexError, index);
  map_->Delete(index);
}

void TCustomStrHashList::Clear() {
  if (map_) map_->Clear();
}

THashListFactory TStrHashList::HashListClass() const { return &THashList::Create; }

}  // namespace qm
