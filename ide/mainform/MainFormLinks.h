// What the main window reaches of the windows and services that plug into it: the editor windows
// and their pages, the project window, the message window, the debugger and its runs, the browser
// windows and the CGI queue, the find dialogs, the window list and bar, the toolbars, the replace
// prompt and the shortcut dialog. Each part implements its interface and is handed to the main
// window; while a part is missing (null), the main window skips what would act on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CharCode.h"
#include "ide/options/FindOptions.h"

class QWidget;

namespace qm {

class TComponent;
class TEditorStatusBar;
class TKeyControler;
class TShortCutData;

// The MDI editor windows and the pages in them.
class TEditorWindowsLink {
public:
  virtual ~TEditorWindowsLink() = default;
  virtual bool IsEditorWindow(const QWidget* child) const = 0;
  // An editor window a run's output went to: opened files go to any other editor window.
  virtual bool IsOutputWindow(const QWidget* child) const = 0;
  // The editor window closing on its own (not with the program), or null.
  virtual QWidget* ClosingEditorWindow() const = 0;
  // A new, shown editor window with the tag, owned by owner.
  virtual QWidget* NewEditorWindow(TComponent* owner, int32_t tag) = 0;
  // Opens each name as a file, its character code detected.
  virtual void OpenFiles(const std::vector<std::string>& names) = 0;
  // Opens one file in the given code (ccUnknown: detected).
  virtual void OpenFile(const std::string& name, TCharCode code) = 0;
  // The window asks to reload each of its files that changed outside the program.
  virtual void CheckOutsideChanges(QWidget* editorWindow) = 0;
  virtual void ApplyEnvironment(QWidget* editorWindow) = 0;
  virtual void ApplyKeyMap(QWidget* editorWindow, const TKeyControler& keys) = 0;
  // The window's active page shows its state in the bar.
  virtual void UpdateStatus(QWidget* editorWindow, TEditorStatusBar& bar) = 0;
  virtual void FocusEditor(QWidget* editorWindow) = 0;
  // Every page follows the line numbers of the running script while it is edited.
  virtual void StartLineTracking() = 0;
  virtual void EndLineTracking() = 0;
  // Finds or opens the file's page and shows the execution line there; false without a page.
  virtual bool ShowExecutionLine(const std::string& fileName, int32_t line) = 0;
  virtual void ClearExecutionLine() = 0;
  // The file's page, when open, is marked as loaded by the running script.
  virtual void MarkLoaded(const std::string& fileName) = 0;
  // The character code of the file's page; false when no page shows the file.
  virtual bool PageCharCode(const std::string& fileName, TCharCode& code) const = 0;
};

class TProjectLink {
public:
  virtual ~TProjectLink() = default;
  virtual bool IsOpen() const = 0;
  virtual std::string FileName() const = 0;
  virtual void OpenProject(const std::string& fileName) = 0;
  // Closes the open project as the program closes, asking to save it; it stays recorded as the
  // last project for the next start. False when the user refused.
  virtual bool CloseProject() = 0;
  // Opens the project files among names and takes them out of the list.
  virtual void TakeProjectFiles(std::vector<std::string>& names) = 0;
  virtual void RefreshFileImages() = 0;
  // The file commands' calls.
  // The project or one of its settings changed since it was last written.
  virtual bool IsModified() const = 0;
  // Starts an unnamed project once the open one (or every window without one) has closed.
  virtual void NewProject() = 0;
  // Saves the changed pages, the project file and its desktop, then closes the project and its
  // windows when asked; an unnamed project asks for a name. False when refused or cancelled.
  virtual bool SaveProject(bool close) = 0;
  virtual bool SaveProjectAs(bool close) = 0;
  // Without a project: closes every MDI child, the last first, stopping at the first refusal;
  // with one: the question whether to save it, then it and its windows close. False when
  // something stayed open.
  virtual bool QueryCloseProject() = 0;
  // Adds the file to the open project as an entry; nothing without a project.
  virtual void AddFile(const std::string& fileName) = 0;
};

class TMessageLink {
public:
  virtual ~TMessageLink() = default;
  // A line the script wrote to its standard error; code is the run's output code.
  virtual void AddErrorOutput(const std::string& line, TCharCode code) = 0;
  // Removes the error-output messages.
  virtual void ClearErrorOutput() = 0;
};

// The debug session as the main window sees it.
class TDebuggerLink {
public:
  virtual ~TDebuggerLink() = default;
  // 0 idle, 1 starting, 2 running, 3 paused, 4 pausing, 5 ending.
  virtual int32_t State() const = 0;
  // Asks the session to end; the state reaches 0 later.
  virtual void Terminate() = 0;
  virtual std::string CurrentFile() const = 0;
  virtual int32_t CurrentLine() const = 0;
  // The file the run reads its standard input from.
  virtual std::string InputFileName() const = 0;
  // Forgets the values the variable hints showed.
  virtual void ClearVariableCache() = 0;
};

// The end of a CGI run: its kept output, the cookies, the browser windows and the request queue.
class TCgiRunLink {
public:
  virtual ~TCgiRunLink() = default;
  // Tells the open run-information dialog that the run ended and frees the current request.
  virtual void EndRequest() = 0;
  virtual bool HasKeptOutput() const = 0;
  // The kept output, read from its start; the kept output is then freed.
  virtual std::string TakeKeptOutput() = 0;
  virtual void DiscardKeptOutput() = 0;
  // Applies the cookies that the response's header sets to the cookie list.
  virtual void ApplySetCookies(const std::string& response) = 0;
  // A request that could not start: its browser window shows why in place of the page that says
  // it runs.
  virtual void ShowRunFailure(const std::string& /*text*/) {}
  // The browser window used last, or a new one when there is none or newWindow is set, shows
  // the response of the current request.
  virtual void ShowResponse(const std::string& response, bool newWindow) = 0;
  // Opens an HTML file in a new browser window.
  virtual void OpenHtmlFile(const std::string& fileName) = 0;
  // Starts the next queued CGI request, when there is one and the session is idle. The window
  // calls it after every change of the session to idle.
  virtual void StartNextRequest() = 0;
};

// What the find and replace dialogs keep between runs.
struct TFindDialogValues {
  TFindOptions FindOptions{TFindOption::frDown};
  TFindWhere FindPosition = TFindWhere::fwCurrent;
  TFindOptions ReplaceOptions{TFindOption::frDown};
  TFindWhere ReplacePosition = TFindWhere::fwCurrent;
  bool QueryReplacing = false;
  std::vector<std::string> FindTexts;     // the find dialog's history
  std::vector<std::string> SearchTexts;   // the replace dialog's find history
  std::vector<std::string> ReplaceTexts;  // the replace dialog's replace history
};

class TFindDialogsLink {
public:
  virtual ~TFindDialogsLink() = default;
  // Options are added to the dialogs' own; positions, the query flag and histories replace theirs.
  virtual void Load(const TFindDialogValues& values) = 0;
  virtual void Save(TFindDialogValues& values) const = 0;
};

// The window list of the Window menu, and the window bar: each keeps one entry per MDI window.
class TWindowListLink {
public:
  virtual ~TWindowListLink() = default;
  virtual void AddWindow(QWidget* window) = 0;
  virtual void RemoveWindow(QWidget* window) = 0;
  // The window's caption or state changed.
  virtual void UpdateWindow(QWidget* window) = 0;
};

class TToolBarsLink {
public:
  virtual ~TToolBarsLink() = default;
  virtual void LoadToolBars() = 0;
  virtual void SaveToolBars() = 0;
  virtual int32_t Count() const = 0;
  virtual std::string Caption(int32_t index) const = 0;
  virtual bool Visible(int32_t index) const = 0;
  virtual void SetVisible(int32_t index, bool visible) = 0;
  virtual bool CustomizeShowing() const = 0;
  virtual void Customize() = 0;
  virtual void CloseCustomize() = 0;
};

// The dialog shown while every match is replaced.
class TReplacePromptLink {
public:
  virtual ~TReplacePromptLink() = default;
  virtual void Start() = 0;
  // The button the user chose for the current match; the answer is reset.
  virtual uint16_t TakeAnswer() = 0;
  virtual void Progress(int32_t position, int32_t maximum) = 0;
  virtual void End() = 0;
};

// The manager of the shortcut dialog that is showing.
class TShortCutDialogLink {
public:
  virtual ~TShortCutDialogLink() = default;
  virtual TShortCutData Data() const = 0;
  virtual void SetData(const TShortCutData& data) = 0;
};

struct TMainFormLinks {
  TEditorWindowsLink* EditorWindows = nullptr;
  TProjectLink* Project = nullptr;
  TMessageLink* Messages = nullptr;
  TDebuggerLink* Debugger = nullptr;
  TCgiRunLink* CgiRun = nullptr;
  TFindDialogsLink* FindDialogs = nullptr;
  TWindowListLink* WindowList = nullptr;
  TWindowListLink* WindowBar = nullptr;
  TToolBarsLink* ToolBars = nullptr;
  TReplacePromptLink* ReplacePrompt = nullptr;
  TShortCutDialogLink* ShortCutDialog = nullptr;
};

}  // namespace qm
