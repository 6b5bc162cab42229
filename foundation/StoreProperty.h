// The published properties of a settings store: a table, in declaration order, of each
// property's name and how it is saved and loaded. A store lists its properties once with
// Published(); the kind of each follows from the C++ type, so a property cannot be declared
// with the wrong kind, and an unsupported type does not compile.
#pragma once

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/StoreIO.h"
#include "foundation/Variant.h"
#include "platform/rtl/EnumSet.h"

namespace qm {

class TCustomStore;

struct TStoreProperty {
  std::string name;
  std::function<void(const TCustomStore& store, TStoreWriter& writer)> save;
  // Leaves the property unchanged when the stored value is missing or unreadable.
  std::function<void(TCustomStore& store, TStoreReader& reader)> load;
};

using TStoreProperties = std::vector<TStoreProperty>;

// Base class properties first, then the class's own: the declaration order.
TStoreProperties JoinProperties(const TStoreProperties& inherited, std::initializer_list<TStoreProperty> own);

// How each kind of property is written and read. Load returns false to leave it unchanged.
template <class T, class Enable = void>
struct TPropertyCodec {
  static_assert(sizeof(T) == 0, "this type cannot be a published store property");
};

// The highest ordinal of an enumeration that a store loads. A store that indexes a table by an
// enumeration specialises this, so that a stored value outside 0..value leaves the property as
// it was instead of reaching past the table:
//   template <> struct TEnumLast<TPageScrollKind> { static constexpr int32_t value = 6; };
template <class T>
struct TEnumLast {};

template <class T>
bool StoredEnumInRange(int32_t stored) {
  if constexpr (requires { TEnumLast<T>::value; })
    return stored >= 0 && stored <= TEnumLast<T>::value;
  else
    return true;
}

// Integers, enumerations, sets (as their bit mask) and Booleans: one integer.
template <class T>
struct TPropertyCodec<T, std::enable_if_t<(std::is_integral_v<T> && sizeof(T) <= 4 && !std::is_same_v<T, char> &&
                                           !std::is_same_v<T, char16_t>) ||
                                          std::is_enum_v<T>>> {
  static void Save(TStoreWriter& writer, const std::string& name, T value) {
    writer.WriteInteger(name, static_cast<int32_t>(value));
  }
  static bool Load(TStoreReader& reader, const std::string& name, T& value) {
    const int32_t stored = reader.ReadInteger(name);
    if constexpr (std::is_same_v<T, bool>) {
      value = stored != 0;
    } else if constexpr (std::is_enum_v<T>) {
      if (!StoredEnumInRange<T>(stored)) return false;
      value = static_cast<T>(stored);
    } else {
      value = static_cast<T>(stored);
    }
    return true;
  }
};

// A set: its bit mask as one integer; bits of no member are dropped on loading.
template <class E, E Last>
struct TPropertyCodec<TEnumSet<E, Last>> {
  static void Save(TStoreWriter& writer, const std::string& name, TEnumSet<E, Last> value) {
    writer.WriteInteger(name, static_cast<int32_t>(value.Bits()));
  }
  static bool Load(TStoreReader& reader, const std::string& name, TEnumSet<E, Last>& value) {
    value = TEnumSet<E, Last>::FromBits(static_cast<uint32_t>(reader.ReadInteger(name)));
    return true;
  }
};

template <>
struct TPropertyCodec<int64_t> {
  static void Save(TStoreWriter& writer, const std::string& name, int64_t value) { writer.WriteInt64(name, value); }
  static bool Load(TStoreReader& reader, const std::string& name, int64_t& value) {
    value = reader.ReadInt64(name);
    return true;
  }
};

// A single-byte character: a one-character string; an empty value changes nothing.
template <>
struct TPropertyCodec<char> {
  static void Save(TStoreWriter& writer, const std::string& name, char value) {
    writer.WriteString(name, std::string(1, value));
  }
  static bool Load(TStoreReader& reader, const std::string& name, char& value) {
    const std::string stored = reader.ReadString(name);
    if (stored.empty()) return false;
    value = stored[0];
    return true;
  }
};

// A wide character: two binary bytes, taken only when exactly two come back.
template <>
struct TPropertyCodec<char16_t> {
  static void Save(TStoreWriter& writer, const std::string& name, char16_t value) {
    writer.WriteBinaryData(name, &value, 2);
  }
  static bool Load(TStoreReader& reader, const std::string& name, char16_t& value) {
    char16_t stored = 0;
    if (reader.ReadBinaryData(name, &stored, 2) != 2) return false;
    value = stored;
    return true;
  }
};

// Floating point, and date-time and currency properties with it: a float.
template <class T>
struct TPropertyCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Save(TStoreWriter& writer, const std::string& name, T value) { writer.WriteFloat(name, value); }
  static bool Load(TStoreReader& reader, const std::string& name, T& value) {
    value = static_cast<T>(reader.ReadFloat(name));
    return true;
  }
};

template <>
struct TPropertyCodec<TDateTime> {
  static void Save(TStoreWriter& writer, const std::string& name, TDateTime value) { writer.WriteFloat(name, value.value); }
  static bool Load(TStoreReader& reader, const std::string& name, TDateTime& value) {
    value.value = reader.ReadFloat(name);
    return true;
  }
};

template <>
struct TPropertyCodec<TCurrency> {
  static void Save(TStoreWriter& writer, const std::string& name, TCurrency value) {
    writer.WriteFloat(name, value.ToDouble());
  }
  static bool Load(TStoreReader& reader, const std::string& name, TCurrency& value) {
    value = TCurrency::FromDouble(reader.ReadFloat(name));
    return true;
  }
};

template <>
struct TPropertyCodec<std::string> {
  static void Save(TStoreWriter& writer, const std::string& name, const std::string& value) {
    writer.WriteString(name, value);
  }
  static bool Load(TStoreReader& reader, const std::string& name, std::string& value) {
    value = reader.ReadString(name);
    return true;
  }
};

template <>
struct TPropertyCodec<std::u16string> {
  static void Save(TStoreWriter& writer, const std::string& name, const std::u16string& value) {
    writer.WriteWideString(name, value);
  }
  static bool Load(TStoreReader& reader, const std::string& name, std::u16string& value) {
    value = reader.ReadWideString(name);
    return true;
  }
};

template <>
struct TPropertyCodec<TVariant> {
  static void Save(TStoreWriter& writer, const std::string& name, const TVariant& value);
  static bool Load(TStoreReader& reader, const std::string& name, TVariant& value);
};

// A property kept in a field of the store.
template <class Store, class T>
TStoreProperty Published(const char* name, T Store::*field) {
  static_assert(std::is_base_of_v<TCustomStore, Store>);
  const std::string key = name;
  return TStoreProperty{
      key,
      [key, field](const TCustomStore& store, TStoreWriter& writer) {
        TPropertyCodec<T>::Save(writer, key, static_cast<const Store&>(store).*field);
      },
      [key, field](TCustomStore& store, TStoreReader& reader) {
        T value = static_cast<Store&>(store).*field;
        if (TPropertyCodec<T>::Load(reader, key, value)) static_cast<Store&>(store).*field = std::move(value);
      }};
}

// A property read and written through accessors; the setter sees only values that loaded.
template <class Store, class Get, class Set>
TStoreProperty Published(const char* name, Get (Store::*getter)() const, void (Store::*setter)(Set)) {
  static_assert(std::is_base_of_v<TCustomStore, Store>);
  using T = std::remove_cvref_t<Get>;
  static_assert(std::is_same_v<T, std::remove_cvref_t<Set>>, "getter and setter must agree on the type");
  const std::string key = name;
  return TStoreProperty{
      key,
      [key, getter](const TCustomStore& store, TStoreWriter& writer) {
        TPropertyCodec<T>::Save(writer, key, (static_cast<const Store&>(store).*getter)());
      },
      [key, getter, setter](TCustomStore& store, TStoreReader& reader) {
        auto& self = static_cast<Store&>(store);
        T value = (self.*getter)();
        if (TPropertyCodec<T>::Load(reader, key, value)) (self.*setter)(std::move(value));
      }};
}

}  // namespace qm
