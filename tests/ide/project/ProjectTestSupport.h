// What the project tests share: the global objects, a module manager, and a project folder of
// their own with script files in it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/pages/ModuleManager.h"
#include "ide/project/ProjectManager.h"
#include "tests/ide/project/PlainModules.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {

class ProjectStoresFixture : public testing::Test {
protected:
  void SetUp() override {
    CreateGlobalObjects();
    CreateHistories();
    modules = std::make_unique<TPlainModules>();
    manager = std::make_unique<TProjectManager>(*modules, modules->type);
    folder = TestFolder() / ("project-" + std::to_string(++counter));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "work");
  }
  void TearDown() override {
    manager.reset();
    modules.reset();
    FreeHistories();
    FreeGlobalObjects();
  }
  // A file with a line in it, its folders made.
  std::string MakeFile(const std::filesystem::path& relative) {
    const std::filesystem::path path = folder / relative;
    std::filesystem::create_directories(path.parent_path());
    WriteWholeFile(path, "print 1;\n");
    return path.lexically_normal().string();
  }
  std::string Fixture(const std::string& name) {
    return ReadWholeFile(std::filesystem::path(QM_IDE_TEST_DIR) / "project" / "fixtures" / name);
  }

  std::unique_ptr<TPlainModules> modules;
  std::unique_ptr<TProjectManager> manager;
  std::filesystem::path folder;
  static inline int counter = 0;
};

}  // namespace qm::test
