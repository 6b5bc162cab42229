// The real main window with its editor windows, made after the command handlers registered, with
// scripts opened as pages and the commands run and updated by name as the menus do.
#pragma once

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "editor/document/MOXDef.h"

class QWidget;

namespace qm {
class TBaseEditorFrame;
class TCustomAction;
class TMainForm;
class TMOXPane;
class TMOXView;
}  // namespace qm

namespace qm::test {

class EditCommandsWindow : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // The modules start and the main window shows, as the program starts; and the other way round.
  void StartProgram();
  void EndProgram();

  TMainForm& Form() const;
  // Writes bytes to a file of the test folder and opens it as a page with its pane focused.
  TBaseEditorFrame* OpenScript(const std::string& name, const std::string& bytes);
  static TMOXPane& PaneOf(TBaseEditorFrame& page);
  static TMOXView& ViewOf(TBaseEditorFrame& page);
  static void Focus(TBaseEditorFrame& page);
  // The document as UTF-8, line ends as "\n".
  static std::string Text(TBaseEditorFrame& page);
  static void Select(TBaseEditorFrame& page, TLinePosition start, TLinePosition end);
  static TLinePosition Caret(TBaseEditorFrame& page);
  // The selected text, as UTF-8.
  static std::string Selected(TBaseEditorFrame& page);

  // The command of that name, updated as a menu would before showing it.
  TCustomAction& Updated(const std::string& name) const;
  bool Enabled(const std::string& name) const;
  bool Checked(const std::string& name) const;
  // Updates the command and runs it when it is enabled; false when it was not.
  bool Run(const std::string& name) const;

  std::unique_ptr<QWidget> window;
};

// Runs work while a timer waits for a modal form of the class to show, then lets act answer it;
// a form act leaves open is cancelled, so a test never hangs.
template <class Form>
void AnswerModal(const std::function<void()>& work, const std::function<void(Form&)>& act);

// A file name in the test folder, made unique per test.
std::string EditCommandsFile(const std::string& name);

}  // namespace qm::test

#include "tests/ide/commands/EditCommandsModal.h"
