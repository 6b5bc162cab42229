// A published property whose every load starts from its default: a value missing from the
// store, unreadable, or outside its enumeration's range loads as the default, not as whatever
// the store held before. The setter sees one value per load, so a load that ends where it
// began notifies nothing.
#pragma once

#include <string>
#include <type_traits>

#include "foundation/StoreProperty.h"

namespace qm {

template <class Store, class Get, class Set>
TStoreProperty PublishedWithDefault(const char* name, Get (Store::*getter)() const, void (Store::*setter)(Set),
                                    std::remove_cvref_t<Get> defaultValue) {
  using T = std::remove_cvref_t<Get>;
  TStoreProperty property = Published(name, getter, setter);
  property.load = [key = property.name, setter, defaultValue](TCustomStore& store, TStoreReader& reader) {
    T value = defaultValue;
    try {
      if (!TPropertyCodec<T>::Load(reader, key, value)) value = defaultValue;
    } catch (...) {
      value = defaultValue;  // missing or unreadable
    }
    (static_cast<Store&>(store).*setter)(value);
  };
  return property;
}

}  // namespace qm
