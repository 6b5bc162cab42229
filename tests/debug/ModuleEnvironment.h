// Where the tests that run the real debugger module find it and their scripts, and the
// environment that points perl at it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "debug/DebugPort.h"
#include "debug/DebugSecret.h"

extern char** environ;

namespace qm::test {

inline const std::filesystem::path kModuleFixtures = QM_DEBUG_FIXTURES;
inline const std::filesystem::path kModuleShare = QM_SHARE_DIR;

// This process's environment with the module's folder, port and secret set, as the debug session
// sets them.
inline std::vector<std::string> ModuleEnvironment(int port, const std::string& secret) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    if (text.rfind("PERL5LIB=", 0) == 0 || text.rfind(std::string(kDebugPortVariable) + "=", 0) == 0 ||
        text.rfind(std::string(kDebugSecretVariable) + "=", 0) == 0)
      continue;
    environment.push_back(text);
  }
  environment.push_back("PERL5LIB=" + (kModuleShare / "perl").string());
  environment.push_back(std::string(kDebugPortVariable) + "=" + std::to_string(port));
  environment.push_back(std::string(kDebugSecretVariable) + "=" + secret);
  return environment;
}

}  // namespace qm::test
