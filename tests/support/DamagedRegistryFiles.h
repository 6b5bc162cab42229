// Registry database files that are damaged as real ones get: garbage where the database should
// be, and a real database cut short (a full disk or a crash during a copy).
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/os/Registry.h"
#include "tests/support/RegistryFileGuard.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {

struct TDamagedRegistryCase {
  const char* name;
  std::string bytes;
};

inline std::string GarbageBytes(size_t size) {
  std::mt19937 random(50);  // fixed: every run sees the same garbage
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

// A registry database with enough values to span many pages, all in the main file.
inline std::string RealDatabaseBytes() {
  const std::filesystem::path file = TestFolder() / "real-registry.db";
  std::filesystem::remove(file);
  {
    TRegistryFileGuard guard(file);
    TRegistry registry;
    registry.OpenKey("\\Software\\QuarnelTests\\Filled", true);
    for (int i = 0; i < 300; ++i) registry.WriteString("Value" + std::to_string(i), std::string(300, 'v'));
  }  // closing the last connection moves the log into the file
  return ReadWholeFile(file);
}

inline std::vector<TDamagedRegistryCase> DamagedRegistryCases() {
  const std::string real = RealDatabaseBytes();
  return {{"garbage bytes", GarbageBytes(8192)}, {"a real database cut in half", real.substr(0, real.size() / 2)}};
}

}  // namespace qm::test
