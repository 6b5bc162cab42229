// A main window for the tests of its messages, debugger events, shortcuts, menus and handlers:
// its components and command lists, its handlers bound, the IDE's global objects and histories
// made, and doubles behind the links that write what reaches them into one log.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/StartUp.h"
#include "ide/actions/ActionCreation.h"
#include "ide/actions/CommandTable.h"
#include "ide/actions/MainFormCommands.h"
#include "ide/mainform/MainForm.h"
#include "platform/gui/ActionList.h"
#include "tests/gui/RunLoopUntil.h"
#include "tests/ide/startup/StartUpFixture.h"

namespace qm::handlertest {

// The registry and folder fixtures.
using namespace qm::test;

using TLog = std::vector<std::string>;

// Answers the form's questions from fields the tests fill, and writes the calls that matter to
// them into the shared log as short lines. Calls with an empty body leave no trace, so a test
// cannot tell whether they were made.
class TEditorWindowsDouble : public TEditorWindowsLink {
public:
  explicit TEditorWindowsDouble(TLog& log) : log_(log) {}

  // The children that count as editor windows, filled by AddMDIChild. The pointers are only
  // compared, never followed.
  std::set<const QWidget*> editorWindows;
  // The pages' files and codes, for PageCharCode.
  std::vector<std::pair<std::string, TCharCode>> pages;
  // The threads MarkLoaded ran on.
  std::vector<std::thread::id> markThreads;

  bool IsEditorWindow(const QWidget* child) const override { return editorWindows.contains(child); }
  bool IsOutputWindow(const QWidget*) const override { return false; }
  QWidget* ClosingEditorWindow() const override { return nullptr; }
  QWidget* NewEditorWindow(TComponent*, int32_t) override { return nullptr; }
  // One call makes one line with its names in order, as in "open files /w/a.pl /w/b.pl". Two files
  // opened together can thus be told from two separate calls.
  void OpenFiles(const std::vector<std::string>& names) override {
    std::string line = "open files";
    for (const std::string& name : names) line += " " + name;
    log_.push_back(line);
  }
  void OpenFile(const std::string& name, TCharCode code) override {
    // The code is written as its number, so an expected line has to convert the enumerator in the
    // same way.
    log_.push_back("open file " + name + " code " + std::to_string(static_cast<int>(code)));
  }
  void CheckOutsideChanges(QWidget* window) override { log_.push_back("check " + window->objectName().toStdString()); }
  void ApplyEnvironment(QWidget*) override {}
  void ApplyKeyMap(QWidget* window, const TKeyControler&) override {
    log_.push_back("key map " + window->objectName().toStdString());
  }
  void UpdateStatus(QWidget* window, TEditorStatusBar&) override {
    log_.push_back("status " + window->objectName().toStdString());
  }
  void FocusEditor(QWidget*) override {}
  void StartLineTracking() override { log_.push_back("start tracking"); }
  void EndLineTracking() override { log_.push_back("end tracking"); }
  bool ShowExecutionLine(const std::string& fileName, int32_t line) override {
    log_.push_back("execution line " + fileName + ":" + std::to_string(line));
    // Reports the line as shown whatever the file, so the form always takes the path of a
    // successful display.
    return true;
  }
  void ClearExecutionLine() override { log_.push_back("clear execution line"); }
  void MarkLoaded(const std::string& fileName) override {
    // The thread is noted beside the log line, which lets a test check where the call was made as
    // well as that it was made.
    markThreads.push_back(std::this_thread::get_id());
    log_.push_back("loaded " + fileName);
  }
  // The first page with the name wins. On a miss the result is false and code is left as the
  // caller set it.
  bool PageCharCode(const std::string& fileName, TCharCode& code) const override {
    for (const auto& [name, pageCode] : pages)
      if (name == fileName) {
        code = pageCode;
        return true;
      }
    return false;
  }

private:
  TLog& log_;
};

// A project is open exactly when openProject is not empty. OpenProject only logs and leaves that
// field alone, so a test that needs an open project sets the field itself.
class TProjectDouble : public TProjectLink {
public:
  explicit TProjectDouble(TLog& log) : log_(log) {}
  std::string openProject;  // empty: none is open

  bool IsOpen() const override { return !openProject.empty(); }
  std::string FileName() const override { return openProject; }
  void OpenProject(const std::string& fileName) override { log_.push_back("open project " + fileName); }
  // Closing, saving and the question before closing all succeed, so the project never holds up
  // what the form is doing.
  bool CloseProject() override { return true; }
  void TakeProjectFiles(std::vector<std::string>&) override {}
  void RefreshFileImages() override { log_.push_back("refresh file images"); }
  bool IsModified() const override { return false; }
  void NewProject() override {}
  bool SaveProject(bool) override { return true; }
  bool SaveProjectAs(bool) override { return true; }
  bool QueryCloseProject() override { return true; }
  void AddFile(const std::string&) override {}

private:
  TLog& log_;
};

// The state is a plain number that the tests set. Terminate only logs, so a test plays the
// debugger's part: it changes state and then calls the form's DebuggerStateChange.
class TDebuggerDouble : public TDebuggerLink {
public:
  explicit TDebuggerDouble(TLog& log) : log_(log) {}
  int32_t state = 0;
  std::string currentFile = "/w/main.pl";
  int32_t currentLine = 12;
  std::string inputFile = "/w/input.txt";

  int32_t State() const override { return state; }
  void Terminate() override { log_.push_back("terminate"); }
  std::string CurrentFile() const override { return currentFile; }
  int32_t CurrentLine() const override { return currentLine; }
  std::string InputFileName() const override { return inputFile; }
  void ClearVariableCache() override { log_.push_back("clear variable cache"); }

private:
  TLog& log_;
};

class TCgiRunDouble : public TCgiRunLink {
public:
  explicit TCgiRunDouble(TLog& log) : log_(log) {}
  std::string keptOutput;
  bool hasKeptOutput = false;

  void EndRequest() override { log_.push_back("end request"); }
  bool HasKeptOutput() const override { return hasKeptOutput; }
  // Taking the output lowers the flag but leaves the text in keptOutput. It writes no log line,
  // unlike DiscardKeptOutput, so a test sees the taking by the flag or by what is done with the
  // text.
  std::string TakeKeptOutput() override {
    hasKeptOutput = false;
    return keptOutput;
  }
  void DiscardKeptOutput() override {
    hasKeptOutput = false;
    log_.push_back("discard output");
  }
  void ApplySetCookies(const std::string& response) override { log_.push_back("cookies from " + response); }
  void ShowResponse(const std::string& response, bool newWindow) override {
    log_.push_back("show " + response + (newWindow ? " in a new window" : ""));
  }
  void OpenHtmlFile(const std::string& fileName) override { log_.push_back("browse " + fileName); }
  void StartNextRequest() override { log_.push_back("next request"); }

private:
  TLog& log_;
};

class TMessagesDouble : public TMessageLink {
public:
  explicit TMessagesDouble(TLog& log) : log_(log) {}
  void AddErrorOutput(const std::string& line, TCharCode) override { log_.push_back("error output " + line); }
  void ClearErrorOutput() override { log_.push_back("clear error output"); }

private:
  TLog& log_;
};

// One class stands for both the window list and the window bar. The name given at construction
// starts each line, so "list add child" and "bar add child" show which of the two was told, and in
// what order.
class TWindowListDouble : public TWindowListLink {
public:
  TWindowListDouble(TLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  void AddWindow(QWidget* window) override { Log("add", window); }
  void RemoveWindow(QWidget* window) override { Log("remove", window); }
  void UpdateWindow(QWidget* window) override { Log("update", window); }

private:
  // The window is named by its object name, so it must not be null and should have been given a
  // name by the test.
  void Log(const char* what, QWidget* window) {
    log_.push_back(name_ + " " + what + " " + window->objectName().toStdString());
  }
  TLog& log_;
  std::string name_;
};

// The main window with only the steps these tests rely on: the station's own creation, the
// command lists with their codes, and the handlers' bindings.
class TMainFormUnderTest : public TMainForm {
public:
  using TMainForm::TMainForm;
  using TMainForm::ErrorLines;

protected:
  void DoCreate() override {
    // Calls the station's step directly and so passes over TMainForm's own DoCreate. What follows
    // is the part the tests need, in order: the commands have to exist in ActionList1 before codes
    // can be assigned to them.
    TStationForm::DoCreate();
    CreateMainActions(ActionList1());
    CreateEditorActions(EditorActionList());
    AssignCommandCodes(ActionList1());
    BindHistoryMenus();
    BindFinderEvents();
    BindComponentEvents();
  }
  // Closing hides the form, which the test owns.
  void DoClose(TCloseAction& action) override { action = TCloseAction::Hide; }
};

// SetUp builds from the outside in: histories and global objects, then the form, then the links,
// and AfterConstruction last. TearDown goes the other way, so the form never outlives what it
// uses. A test can count on an open form with no project, an idle debugger and an empty list of
// pending files.
class MainFormFixture : public ProgramRegistryTest {
protected:
  void SetUp() override {
    ProgramRegistryTest::SetUp();
    CreateHistories();
    CreateGlobalObjects();
    // The list is global and outlasts a test, so it is emptied at both ends to keep one test's
    // names from being opened in the next.
    PendingOpenFiles.clear();
    form = std::make_unique<TMainFormUnderTest>();
    SetMainFormCommands(form.get());
    TMainFormLinks& links = form->Links();
    links.EditorWindows = &editors;
    links.Project = &project;
    links.Debugger = &debugger;
    links.CgiRun = &cgiRun;
    links.Messages = &messages;
    links.WindowList = &windowList;
    links.WindowBar = &windowBar;
    // Comes after the links are set, so that whatever creation runs finds the doubles in place.
    form->AfterConstruction();
  }

  void TearDown() override {
    // The form goes first, while the global objects and histories it works with still exist. The
    // two calls after it drop the pointers kept outside the form, which would otherwise refer to a
    // destroyed object.
    form.reset();
    SetMainFormCommands(nullptr);
    SetCurrentActionList(nullptr);
    PendingOpenFiles.clear();
    FreeGlobalObjects();
    FreeHistories();
  }

  // An MDI child of the form, named, shown unless told otherwise; an editor window when told.
  QWidget* AddMDIChild(const char* name, bool editor, bool shown = true) {
    auto* child = new QWidget;
    child->setObjectName(name);
    // addSubWindow wraps the child in a frame that the MDI area owns, so tests do not delete the
    // child. The name is on the child and the visibility is set on the frame.
    QMdiSubWindow* frame = form->MDIArea()->addSubWindow(child);
    frame->setVisible(shown);
    if (editor) editors.editorWindows.insert(child);
    return child;
  }

  // Lets the posted messages run.
  static void RunPosted() { QApplication::processEvents(); }

  // Hands over the lines and leaves the log empty, so each check sees only what happened since the
  // one before.
  TLog TakeLog() { return std::exchange(log, {}); }

  // Declared ahead of the doubles because each of them keeps a reference to it. The form comes
  // last, so it is also the first to be destroyed.
  TLog log;
  TEditorWindowsDouble editors{log};
  TProjectDouble project{log};
  TDebuggerDouble debugger{log};
  TCgiRunDouble cgiRun{log};
  TMessagesDouble messages{log};
  TWindowListDouble windowList{log, "list"};
  TWindowListDouble windowBar{log, "bar"};
  std::unique_ptr<TMainFormUnderTest> form;
};

// Waits for the message box, notes its text and presses OK.
class TMessageBoxWatch {
public:
  TMessageBoxWatch() {
    // The timer fires inside the message box's own event loop, while the code that opened the box
    // is still waiting. The watch must therefore exist before the call that shows the box.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The cast gives null both when no modal widget is up and when it is some other dialog.
      // Either way the next tick tries again.
      if (!box || !box->isVisible()) return;
      // The text is read before accept, which ends the box and lets the waiting code carry on.
      texts.push_back(box->text().toStdString());
      box->accept();
    });
    timer_.start(5);
  }
  std::vector<std::string> texts;

private:
  QTimer timer_;
};

}  // namespace qm::handlertest
