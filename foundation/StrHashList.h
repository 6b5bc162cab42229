// A sorted map from a byte-string key to an owned string value, over one of the general maps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/CustomHashList.h"
#include "platform/rtl/Object.h"

namespace qm {

class TCustomStrHashList : public TObject {
public:
  TCustomStrHashList() = default;
  ~TCustomStrHashList() override;
  // Deleted so the owned values are never shared.
  TCustomStrHashList(const TCustomStrHashList&) = delete;
  TCustomStrHashList& operator=(const TCustomStrHashList&) = delete;

  // The kind of inner map, which decides the key order.
  virtual THashListFactory HashListClass() const = 0;

  int32_t GetCount() const;
  const std::string& GetKey(int32_t index) const;
  const std::string& GetValue(int32_t index) const;
  // Replaces the value of an existing key. Returns the entry's index.
  int32_t Add(std::string_view key, std::string_view value);
  // -1 when absent.
  int32_t IndexOf(std::string_view key) const;
  void Delete(int32_t index);
  void Clear();

private:
  // Made on first use: the constructor cannot call the descendant's HashListClass.
  TCustomHashList& Map();
  const TCustomHashList& ExistingMap(int32_t index) const;

  std::unique_ptr<TCustomHashList> map_;
};

class TStrHashList : public TCustomStrHashList {
public:
  THashListFactory HashListClass() const override;
};

}  // namespace qm
