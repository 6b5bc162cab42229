// The file commands under test: the real main window with its module manager and editor windows,
// the project and CGI doubles plugged in as a test asks, the commands registered for the test and
// taken back afterwards, and a way to answer the file dialogs and message boxes that come up.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QMessageBox>

#include "foundation/CharCode.h"
#include "ide/actions/CommandProcs.h"
#include "tests/ide/mainform/MainFormFixture.h"

class QFileDialog;

namespace qm {

class TBaseEditorFrame;
class TCustomAction;
class TEditorWindow;
class TPerlModuleManager;

namespace test {

class FileCommandsFixture : public MainFormFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  // The shown main window with the editor plumbing; the project and CGI links only when asked.
  TMainForm& MakeFileMainForm(bool withProject, bool withCgiRun);
  TPerlModuleManager& Modules();
  TCustomAction& Action(const char* name);
  // The command's enabled state after an update.
  bool Enabled(const char* name);
  void Execute(const char* name);
  // Runs the command while a file dialog comes up; act looks at it and ends it (a dialog it
  // leaves open is cancelled).
  void ExecuteWithDialog(const char* name, const std::function<void(QFileDialog&)>& act);
  // The window of the page is made the active MDI child.
  void Activate(TBaseEditorFrame& page);
  static void Type(TBaseEditorFrame& page, const std::u16string& text);
  static std::u16string Text(TBaseEditorFrame& page);
  // Lets the windows emptied or closed go.
  static void DeleteClosed();

  std::filesystem::path folder;

private:
  std::vector<TCommandProcs> keptProcs_;
  bool keptNewWindow_ = false;
};

}  // namespace test
}  // namespace qm
