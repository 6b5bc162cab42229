// The main window under test: a registry without the program's keys, the program's histories,
// global objects and menu commands, recording doubles of the parts that plug into the window,
// and the window itself built with them before its creation hook runs.
#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPointer>

#include <string>
#include <vector>

#include "ide/mainform/MainForm.h"
#include "ide/mainform/MainFormLinks.h"

namespace qm::test {

// Every call a double hears, as "Call argument ...", in order.
using TCallLog = std::vector<std::string>;

class TEditorWindowsDouble : public TEditorWindowsLink {
public:
  explicit TEditorWindowsDouble(TCallLog& log) : log_(log) {}
  std::vector<QWidget*> editorWindows;  // the children that count as editor windows
  std::vector<QWidget*> outputWindows;  // those of them a run's output went to
  QWidget* closing = nullptr;

  bool IsEditorWindow(const QWidget* child) const override;
  bool IsOutputWindow(const QWidget* child) const override;
  QWidget* ClosingEditorWindow() const override { return closing; }
  QWidget* NewEditorWindow(TComponent* owner, int32_t tag) override;
  void OpenFiles(const std::vector<std::string>& names) override;
  void OpenFile(const std::string& name, TCharCode code) override;
  void CheckOutsideChanges(QWidget* editorWindow) override;
  void ApplyEnvironment(QWidget* editorWindow) override;
  void ApplyKeyMap(QWidget* editorWindow, const TKeyControler& keys) override;
  void UpdateStatus(QWidget* editorWindow, TEditorStatusBar& bar) override;
  void FocusEditor(QWidget* editorWindow) override;
  void StartLineTracking() override { log_.push_back("StartLineTracking"); }
  void EndLineTracking() override { log_.push_back("EndLineTracking"); }
  bool ShowExecutionLine(const std::string& fileName, int32_t line) override;
  void ClearExecutionLine() override { log_.push_back("ClearExecutionLine"); }
  void MarkLoaded(const std::string& fileName) override { log_.push_back("MarkLoaded " + fileName); }
  bool PageCharCode(const std::string& fileName, TCharCode& code) const override;

private:
  TCallLog& log_;
};

class TProjectDouble : public TProjectLink {
public:
  explicit TProjectDouble(TCallLog& log) : log_(log) {}
  std::string openProject;   // empty: no project is open
  bool refuseClose = false;  // the user refuses to close it

  bool IsOpen() const override { return !openProject.empty(); }
  std::string FileName() const override { return openProject; }
  void OpenProject(const std::string& fileName) override;
  bool CloseProject() override;
  void TakeProjectFiles(std::vector<std::string>& names) override;
  void RefreshFileImages() override { log_.push_back("RefreshFileImages"); }
  bool modified = false;
  bool refuseQuestions = false;  // the user cancels the project's save and close questions
  bool IsModified() const override { return modified; }
  void NewProject() override { log_.push_back("NewProject"); }
  bool SaveProject(bool close) override;
  bool SaveProjectAs(bool close) override;
  bool QueryCloseProject() override;
  void AddFile(const std::string& fileName) override { log_.push_back("AddFile " + fileName); }

private:
  TCallLog& log_;
};

class TDebuggerDouble : public TDebuggerLink {
public:
  explicit TDebuggerDouble(TCallLog& log) : log_(log) {}
  int32_t state = 0;
  std::string currentFile;
  int32_t currentLine = 0;
  std::string inputFile;

  int32_t State() const override { return state; }
  void Terminate() override { log_.push_back("Terminate"); }
  std::string CurrentFile() const override { return currentFile; }
  int32_t CurrentLine() const override { return currentLine; }
  std::string InputFileName() const override { return inputFile; }
  void ClearVariableCache() override { log_.push_back("ClearVariableCache"); }

private:
  TCallLog& log_;
};

class TCgiRunDouble : public TCgiRunLink {
public:
  explicit TCgiRunDouble(TCallLog& log) : log_(log) {}
  std::string keptOutput;
  bool hasKeptOutput = false;

  void EndRequest() override { log_.push_back("EndRequest"); }
  bool HasKeptOutput() const override { return hasKeptOutput; }
  std::string TakeKeptOutput() override;
  void DiscardKeptOutput() override;
  void ApplySetCookies(const std::string& response) override { log_.push_back("ApplySetCookies " + response); }
  void ShowResponse(const std::string& response, bool newWindow) override;
  void OpenHtmlFile(const std::string& fileName) override { log_.push_back("OpenHtmlFile " + fileName); }
  void StartNextRequest() override { log_.push_back("StartNextRequest"); }

private:
  TCallLog& log_;
};

class TFindDialogsDouble : public TFindDialogsLink {
public:
  // What the dialogs were given, and what they give back.
  TFindDialogValues loaded;
  TFindDialogValues current;
  void Load(const TFindDialogValues& values) override { loaded = values; }
  void Save(TFindDialogValues& values) const override { values = current; }
};

class TToolBarsDouble : public TToolBarsLink {
public:
  explicit TToolBarsDouble(TCallLog& log) : log_(log) {}
  bool customizeShowing = false;

  void LoadToolBars() override { log_.push_back("LoadToolBars"); }
  void SaveToolBars() override { log_.push_back("SaveToolBars"); }
  int32_t Count() const override { return 0; }
  std::string Caption(int32_t /*index*/) const override { return {}; }
  bool Visible(int32_t /*index*/) const override { return false; }
  void SetVisible(int32_t /*index*/, bool /*visible*/) override {}
  bool CustomizeShowing() const override { return customizeShowing; }
  void Customize() override { log_.push_back("Customize"); }
  void CloseCustomize() override;

private:
  TCallLog& log_;
};

class MainFormFixture : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The links of every double above (the message window, the window list and bar, the replace
  // prompt and the shortcut dialog stay null).
  TMainFormLinks AllDoubles();
  // A main window with the links, created; the fixture frees it unless it freed itself.
  TMainForm& MakeMainForm(const TMainFormLinks& links);
  TMainForm& MakeMainForm() { return MakeMainForm(AllDoubles()); }
  // Shows the window and lets its first showing run to its end.
  static void ShowMainForm(TMainForm& main);

  TCallLog calls;
  TEditorWindowsDouble editors{calls};
  TProjectDouble project{calls};
  TDebuggerDouble debugger{calls};
  TCgiRunDouble cgiRun{calls};
  TFindDialogsDouble findDialogs;
  TToolBarsDouble toolBars{calls};
  QPointer<TMainForm> form;
};

// Answers each message box that shows while it lives: notes its text and presses the button
// (or closes the box when it has no such button).
class TBoxAnswerer {
public:
  explicit TBoxAnswerer(QMessageBox::StandardButton press);
  ~TBoxAnswerer();
  TBoxAnswerer(const TBoxAnswerer&) = delete;
  TBoxAnswerer& operator=(const TBoxAnswerer&) = delete;
  // The texts of the boxes answered so far.
  const std::vector<std::string>& Texts() const { return texts_; }

private:
  class TWatch;
  QMessageBox::StandardButton press_;
  std::vector<std::string> texts_;
  TWatch* watch_;
};

}  // namespace qm::test
