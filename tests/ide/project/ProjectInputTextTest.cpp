// The input text belongs to the project: typing it marks the project modified, and it comes back
// with the project, also when it was still only in the window when the project was saved.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QCoreApplication>
#include <QKeyEvent>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "ide/GlobalObjects.h"
#include "ide/project/ProjectFiles.h"
#include "ide/project/ProjectShell.h"
#include "ide/project/ProjectWindow.h"
#include "ide/runset/TextWindow.h"
#include "tests/ide/project/ProjectTestSupport.h"
#include "tests/ide/support/TypeKeys.h"

namespace qm::test {
namespace {

// The least a project window needs around it. It reports no modified page and agrees to every save
// and close, so in these tests only the project itself can be modified. It keeps a reference to
// the module manager, which must outlive it.
class InputTextProjectShell : public TProjectShell {
public:
  InputTextProjectShell(TModuleManager& modules, TDocumentType* type) : modules_(modules), type_(type) {}
  TModuleManager* Modules() override { return &modules_; }
  TDocumentType* FileType() override { return type_; }
  bool AnyPageModified() override { return false; }
  bool SaveAllPages() override { return true; }
  bool CloseAllChildren(bool) override { return true; }
  // Answers the question for a file name from a queue filled by the test, one name for each call.
  // An empty queue answers false, with fileName left as it was.
  bool ChooseProjectFileName(const std::string&, std::string& fileName) override {
    if (names.empty()) return false;
    fileName = names.front();
    names.pop_front();
    return true;
  }
  void OpenFile(const std::string&, TCharCode, bool) override {}
  void RefreshEditorImages() override {}
  QIcon FileIcon(int32_t) override { return {}; }
  TActionList* MainActionList() override { return nullptr; }
  std::deque<std::string> names;

private:
  TModuleManager& modules_;
  TDocumentType* type_;
};

class ProjectInputTextTest : public ProjectStoresFixture {
protected:
  // The base runs first because it creates the modules that the shell refers to.
  void SetUp() override {
    ProjectStoresFixture::SetUp();
    EnvironmentOption->Backup = false;
    shell = std::make_unique<InputTextProjectShell>(*modules, modules->type);
    project = std::make_unique<TProjectWindow>(nullptr, *shell);
    project->SetName("ProjectWindow");
    PlugTextWindow(nullptr);
  }
  // Taken down from the user to the used: the text window, then the writer registered for its
  // unsaved text, then the project window, which refers to the shell, then the shell, which refers
  // to the modules. The base comes last.
  void TearDown() override {
    text.reset();
    SetPendingEditWriter(TPendingEditSlot::InputText, {});
    project.reset();
    shell.reset();
    ProjectStoresFixture::TearDown();
  }

  std::unique_ptr<InputTextProjectShell> shell;
  std::unique_ptr<TProjectWindow> project;
  std::unique_ptr<TTextWindow> text;
};

TEST_F(ProjectInputTextTest, TypedTextMarksTheProjectAndComesBackWithIt) {
  const std::string path = (folder / "work/input.qnp").string();
  ASSERT_TRUE(project->NewProject(false));
  // A new project has no file yet, so the save asks the shell for a name. The queue has to be
  // filled before it.
  shell->names = {path};
  ASSERT_TRUE(project->SaveProject(false));
  ASSERT_FALSE(project->Modified());

  text = std::make_unique<TTextWindow>();
  EXPECT_EQ(TextWindow, text.get());
  text->show();
  Type(text->Memo1(), QString::fromUtf8("line one\n行二"));
  EXPECT_TRUE(project->Modified());
  // Not yet handed over: the save takes it from the window.
  EXPECT_EQ(RunOptionText->Text(), "");
  ASSERT_TRUE(project->SaveProject(false));
  EXPECT_EQ(RunOptionText->Text(), "line one\n行二");
  EXPECT_FALSE(project->Modified());

  // The window goes first, so the empty text seen after closing and the text seen after opening
  // are those of the project alone.
  text.reset();
  ASSERT_TRUE(project->QueryCloseProject());
  EXPECT_EQ(RunOptionText->Text(), "");
  project->OpenProject(path);
  EXPECT_EQ(RunOptionText->Text(), "line one\n行二");
  EXPECT_FALSE(project->Modified());
  // A window made after the load takes its text from the project. Its document must count as
  // unmodified, since filling it is not typing.
  text = std::make_unique<TTextWindow>();
  EXPECT_EQ(text->Memo1().toPlainText(), QString::fromUtf8("line one\n行二"));
  EXPECT_FALSE(text->Memo1().document()->isModified());
}

TEST_F(ProjectInputTextTest, AProjectFileWithoutInputTextLoadsAsBeforeWithAnEmptyText) {
  const std::string path = (folder / "work/old.qnp").string();
  ASSERT_TRUE(project->NewProject(false));
  shell->names = {path};
  ASSERT_TRUE(project->SaveProject(false));
  ASSERT_TRUE(project->QueryCloseProject());
  // The file as an older program wrote it: no input-text section.
  std::string stored = ReadWholeFile(path);
  const size_t section = stored.find("[InText]");
  ASSERT_NE(section, std::string::npos);
  // The section ends at the line break before the next "[", and that line break is erased with it:
  // with the section at 20 and the break at 50, 31 characters go and the next "[" moves to 20. If
  // no section follows, everything up to the end goes.
  const size_t next = stored.find("\n[", section + 1);
  stored.erase(section, next == std::string::npos ? std::string::npos : next + 1 - section);
  WriteWholeFile(path, stored);
  // Text from before the load, which opening the project must replace with an empty one even
  // though the file says nothing about it.
  RunOptionText->SetText("left over");
  project->OpenProject(path);
  EXPECT_TRUE(project->IsProjectOpen());
  EXPECT_EQ(RunOptionText->Text(), "");
}

}  // namespace
}  // namespace qm::test
