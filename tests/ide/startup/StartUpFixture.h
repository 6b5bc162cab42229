// Test helpers for the start-up: a registry without any of the program's keys, the program's
// registry values read back, and executable scripts written into the test's folder.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "ide/options/RegistryKeys.h"
#include "platform/os/Registry.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {

// The string value, or "<missing>" when the key or the value is missing.
inline std::string StoredString(const std::string& key, const std::string& name) {
  TRegistry registry;
  if (!registry.OpenKeyReadOnly(key) || !registry.ValueExists(name)) return "<missing>";
  return registry.ReadString(name);
}

inline void StoreString(const std::string& key, const std::string& name, const std::string& value) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(key, true));
  registry.WriteString(name, value);
}

// A shell script with the given body, executable.
inline std::filesystem::path WriteScript(const std::string& name, const std::string& body) {
  const std::filesystem::path path = TestFolder() / name;
  WriteWholeFile(path, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
  return path;
}

// Every test starts without the program's keys.
class ProgramRegistryTest : public testing::Test {
protected:
  void SetUp() override {
    TRegistry registry;
    registry.DeleteKey(std::string("\\") + kProgramRegistryRoot);
  }
};

}  // namespace qm::test
