// The main window's reach into the source pages during a debug session: the execution line shown
// in the file's page, opened when needed, the pages tracking their lines while the session runs,
// and a page marked as loaded by the script.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ide/pages/EditorFrame.h"
#include "ide/pages/EditorWindowsAdapter.h"
#include "ide/pages/PerlModuleManager.h"
#include "tests/ide/pages/SourcePageSupport.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

class SourcePageAdapterTest : public testing::Test, public test::TSourcePageTestBase {
protected:
  void SetUp() override {
    folder_ = test::TestFolder() / "source-adapter";
    fs::create_directories(folder_);
    SetPageModules(manager_.get());
  }
  void TearDown() override {
    Shell.DeleteWindows();
    manager_.reset();
  }
  std::string Write(const char* name, const std::string& bytes) const {
    const std::string path = (folder_ / name).string();
    test::WriteWholeFile(path, bytes);
    return path;
  }

  fs::path folder_;
  std::unique_ptr<TPerlModuleManager> manager_ = std::make_unique<TPerlModuleManager>();
  TEditorWindowsAdapter adapter_{nullptr, manager_.get()};
};

TEST_F(SourcePageAdapterTest, TheExecutionLineOpensItsFileAndFollowsTheSession) {
  const std::string path = Write("debugged.pl", "print 1;\nprint 2;\nprint 3;\n");
  Site.Active = true;
  ASSERT_TRUE(adapter_.ShowExecutionLine(path, 2));
  auto* page = dynamic_cast<TEditorFrame*>(manager_->FindFile(path));
  ASSERT_NE(page, nullptr) << "the file was opened for its execution line";
  EXPECT_EQ(CurrentLine().Page, page);
  EXPECT_EQ(CurrentLine().Row, 1);

  adapter_.MarkLoaded(path);
  EXPECT_TRUE(page->ScriptLoaded());
  EXPECT_TRUE(page->LineTracking());
  adapter_.EndLineTracking();
  EXPECT_FALSE(page->LineTracking());
  EXPECT_FALSE(page->ScriptLoaded());
  adapter_.StartLineTracking();
  EXPECT_TRUE(page->LineTracking());

  adapter_.ClearExecutionLine();
  EXPECT_EQ(CurrentLine().Page, nullptr);
}

}  // namespace
}  // namespace qm
