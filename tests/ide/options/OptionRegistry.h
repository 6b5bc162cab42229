// Test helpers for the option stores: a clean "Option" key per test, and the values a store
// left under it read back in their registry form.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "ide/options/RegistryKeys.h"
#include "platform/os/Registry.h"

namespace qm::test {

// A REG_DWORD as its 32-bit pattern, or a string.
using TStoredValue = std::variant<uint32_t, std::string>;

inline std::string OptionKey(const std::string& store) { return std::string(kOptionRegistryKey) + "\\" + store; }

// Every value under the store's key, by name; a value of another type fails the test.
inline std::map<std::string, TStoredValue> StoredValues(const std::string& store) {
  std::map<std::string, TStoredValue> values;
  TRegistry registry;
  if (!registry.OpenKeyReadOnly(OptionKey(store))) return values;
  for (const std::string& name : registry.GetValueNames()) {
    TRegValueType type = TRegValueType::None;
    std::string bytes;
    registry.ReadRaw(name, type, bytes);
    if (type == TRegValueType::DWord)
      values[name] = static_cast<uint32_t>(registry.ReadInteger(name));
    else if (type == TRegValueType::String)
      values[name] = registry.ReadString(name);
    else
      ADD_FAILURE() << name << " has registry type " << static_cast<int>(type);
  }
  return values;
}

inline void WriteStoredInteger(const std::string& store, const std::string& name, int32_t value) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(OptionKey(store), true));
  registry.WriteInteger(name, value);
}

inline void DeleteStoredValue(const std::string& store, const std::string& name) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(OptionKey(store), false));
  ASSERT_TRUE(registry.DeleteValue(name));
}

// Every test starts without any stored option.
class OptionRegistryTest : public testing::Test {
protected:
  void SetUp() override {
    TRegistry registry;
    registry.DeleteKey(std::string("\\") + kOptionRegistryKey);
  }
};

struct TExpectedValue {
  const char* name;
  TStoredValue value;
};

// The store's key holds exactly these values.
inline void ExpectStoredValues(const std::string& store, std::initializer_list<TExpectedValue> expected) {
  std::map<std::string, TStoredValue> actual = StoredValues(store);
  for (const TExpectedValue& row : expected) {
    SCOPED_TRACE(row.name);
    auto found = actual.find(row.name);
    if (found == actual.end()) {
      ADD_FAILURE() << "missing";
      continue;
    }
    EXPECT_EQ(found->second, row.value);
    actual.erase(found);
  }
  for (const auto& [name, value] : actual) ADD_FAILURE() << "unexpected value " << name;
}

}  // namespace qm::test
