// Points the process's registry at another database file for the life of the guard. The
// connection is closed on the way in and out, so each use opens the file then in force.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/os/RegistryDatabase.h"

namespace qm::test {

class TRegistryFileGuard {
public:
  explicit TRegistryFileGuard(const std::filesystem::path& file) {
    registry::CloseDatabase();
    if (const char* old = std::getenv("QUARNEL_REGISTRY")) old_ = old;
    ::setenv("QUARNEL_REGISTRY", file.c_str(), 1);
  }
  ~TRegistryFileGuard() {
    try {
      registry::CloseDatabase();
    } catch (...) {
      // A test that left a transaction open has failed already.
    }
    old_ ? ::setenv("QUARNEL_REGISTRY", old_->c_str(), 1) : ::unsetenv("QUARNEL_REGISTRY");
  }
  // Deleted so that the file is restored once.
  TRegistryFileGuard(const TRegistryFileGuard&) = delete;
  TRegistryFileGuard& operator=(const TRegistryFileGuard&) = delete;

private:
  std::optional<std::string> old_;
};

}  // namespace qm::test
