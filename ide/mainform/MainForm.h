// The IDE's main window: the station form that holds the menu bar, the toolbar and docking bars
// around the MDI client area, the status bar, the command lists, the tool windows and the dialogs
// the commands share. It opens the files of the command line, the last project or the saved
// desktop on its first showing, answers a second instance's hand-over, follows the debugger,
// and saves placement, find settings, histories and the desktop when it closes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include "editor/document/LineBuffer.h"
#include "foundation/CharCode.h"
#include "ide/actions/MainFormCommands.h"
#include "ide/mainform/MainFormLinks.h"
#include "ide/mainform/StoreListening.h"
#include "ide/options/WindowLayoutSite.h"
#include "ui/MDIFrame.h"
#include "ui/StationForm.h"

class QMdiArea;
class QMdiSubWindow;
class QObject;
class QString;

namespace qm {

class TEditorPlumbing;

class TActionList;
class TCanvas;
class TCoolDockBar;
class TDockControl;
class TXControlBar;
class TBaseToolWindow;
class TBasicAction;
class TCoolOpenDialog;
class TCoolSaveDialog;
class TEditorStatusBar;
class TFileDropTarget;
class THistoryManager;
class TImageList;
class TLtAction;
class TMOXFinder;
class TCoolFindDialog;
class TCoolReplaceDialog;
class TFindNumberDialog;
class TFindDialogsAdapter;
class TMOXOpenDialog;
class TMOXSaveDialog;
class TMainMenu;
class TMenuItem;
class TMultiShortCut;
class TPopupMenu;

// Posted to itself: each editor window checks its files for changes made outside.
inline constexpr uint32_t QM_CHECK_OUTSIDE_CHANGES = 0x464;
// Posted by the close query: the debugger is told to end, then the window closes again.
inline constexpr uint32_t QM_CLOSE_AFTER_DEBUGGER = 0x465;
// Posted after a hand-over: restores a minimised window and opens the handed-over names.
inline constexpr uint32_t QM_OPEN_HANDED_OVER = 0x466;

// The caption while the debugger is idle, and the start of every other one.
inline constexpr char kMainFormCaption[] = "Quarnel Mill";

class TMainForm : public TStationForm,
                  public TMDIFrame,
                  public TMainFormCommands,
                  public TWindowLayoutSite {
public:
  explicit TMainForm(TComponent* owner = nullptr);
  // Frees the tool windows in creation order, then the form.
  ~TMainForm() override;

  // The parts that plug in; null members are skipped.
  TMainFormLinks& Links() { return links_; }
  // The editor's module manager with its links into this window; it goes first when the window
  // does, closing the editor windows while they can still reach everything.
  void SetEditorPlumbing(std::unique_ptr<TEditorPlumbing> plumbing);
  TEditorPlumbing* EditorPlumbing() const { return editorPlumbing_.get(); }

  // Fonts, colours and the background picture of the environment option, on this window, the
  // tool windows and every editor window.
  void ApplyEnvironmentOption();
  // Builds the key bindings from the stored shortcut map: actions into MultiShortCut1, editor
  // commands without an action into the key map.
  void ApplyShortCuts();
  void ApplyKeyMapToEditors();

  // The first MDI editor window, in MDI order, with Tag TargetWindowTag (any but an output window
  // when -1) that is not closing on its own; with create a new one when there is none, else null.
  QWidget* GetEditorWindow(bool create);
  // The MDI children that are editor windows, first to last in the MDI area's order.
  std::vector<QWidget*> EditorWindows() const;
  // The editor window that receives new pages while a desktop or project is restored; -1 any.
  int32_t TargetWindowTag = -1;
  // Set while a project that saved its files closes their windows: they close without asking.
  bool CloseWithoutQuestions = false;
  // Set while every child window is being closed; a window refusing to close clears it.
  bool ClosingAll = false;

  bool FirstShown() const { return firstShown_; }
  // Set while a close of the whole program is decided.
  bool Closing() const { return closing_; }
  // Set while the project closes during the program's close.
  bool ClosingProject() const { return closingProject_; }

  bool CloseQuery() override;

  // The single-instance checker's open event: another instance hands over a file name.
  void ReceiveOpenRequest(TObject* sender, const std::string& fileName, bool& accepted);

  // The debugger's events.
  void DebuggerStart(TObject* sender);
  void DebuggerBreak(TObject* sender);
  void DebuggerError(TObject* sender, int32_t code);
  void DebuggerTerminate(TObject* sender);
  // Safe from any thread: the work is done on the GUI thread.
  void DebuggerLoadFile(TObject* sender, const std::string& fileName);
  // Whether the running script has loaded that file; a page opened later asks.
  bool LoadedByScript(const std::string& fileName) const { return loadedByScript_.count(fileName) > 0; }
  void DebuggerStateChange(TObject* sender);
  // The script's standard error, cut into lines for the message window.
  void DebuggerErrorOutput(const char* data, int64_t count);
  void WatchCharCode(TObject* sender, TCharCode& charCode);
  // The syntax checker could not start the interpreter.
  void CheckerStartFailed(TObject* sender);

  // The caption from the debugger's state.
  void UpdateCaption();
  // The toolbars changed: the toolbar menus are filled again after the current event.
  void ToolBarsChanged();
  // Lays the menu bar, the bars and the client area out for the size the window has once shown
  // (the toolbars are placed by their bars' widths).
  void AlignBars();
  // Shows the kept output of a CGI run; at its end and after an error.
  void FinishCgiOutput();

  // Project files go to the project window; the rest open, ".html" and ".htm" in a browser
  // window, any other through the editor windows with its code detected.
  void OpenDroppedFiles(std::vector<std::string> names);
  // The window takes dropped files while it is enabled.
  void QueryFileDrop(TObject* sender, bool& accept);
  void FilesDropped(TObject* sender, const std::vector<std::string>& files);

  // The status bar follows the active MDI child.
  void StatusActionUpdate(TObject* sender);
  // While the toolbar customising dialog shows, every command is enabled.
  void ActionList1Update(TBasicAction* action, bool& handled);
  // Brings the window (or the list's current one when null) to the front, restoring it.
  void WindowList1Click(QWidget* window);
  QWidget* WindowList1QueryActive() const;
  // The shortcut dialog's ".map" buttons.
  void ShortCutDialog1LoadFile(TObject* sender);
  void ShortCutDialog1SaveFile(TObject* sender);

  // Components.
  TEditorStatusBar& EditorStatusBar() const { return *editorStatusBar_; }
  TMainMenu& MainMenu1() const { return *mainMenu1_; }
  TActionList& ActionList1() const { return *actionList1_; }
  TActionList& EditorActionList() const { return *editorActionList_; }
  TPopupMenu& EditorPopupMenu() const { return *editorPopupMenu_; }
  TPopupMenu& FileHistoryPopupMenu() const { return *fileHistoryPopupMenu_; }
  TPopupMenu& DbgTargetPopupMenu() const { return *dbgTargetPopupMenu_; }
  TPopupMenu& RunParamPopupMenu() const { return *runParamPopupMenu_; }
  TPopupMenu& ToolBarPopupMenu() const { return *toolBarPopupMenu_; }
  THistoryManager& DebugTargetManager() const { return *debugTargetManager_; }
  THistoryManager& RunParamManager() const { return *runParamManager_; }
  TMOXOpenDialog& MOXOpenDialog1() const { return *moxOpenDialog1_; }
  TMOXSaveDialog& MOXSaveDialog1() const { return *moxSaveDialog1_; }
  TCoolOpenDialog& CoolOpenDialog1() const { return *coolOpenDialog1_; }
  TCoolSaveDialog& CoolSaveDialog1() const { return *coolSaveDialog1_; }
  TMOXFinder& MOXFinder1() const { return *moxFinder1_; }
  TCoolFindDialog& CoolFindDialog1() const { return *coolFindDialog1_; }
  TCoolReplaceDialog& CoolReplaceDialog1() const { return *coolReplaceDialog1_; }
  TFindNumberDialog& FindNumberDialog1() const { return *findNumberDialog1_; }
  TMultiShortCut& MultiShortCut1() const { return *multiShortCut1_; }
  TImageList& MasterImageList() const { return *masterImageList_; }
  TImageList& MasterDisabledImageList() const { return *masterDisabledImageList_; }
  TXControlBar* XControlBar(int bar) const { return xControlBars_.at(static_cast<size_t>(bar)); }
  TCoolDockBar* CoolDockBar(int bar) const { return coolDockBars_.at(static_cast<size_t>(bar)); }
  // The tool window of that kind, null before it is created.
  TBaseToolWindow* ToolWindow(TToolWindowKind kind) const;
  // The controls around the client area in the order they take their sides.
  std::vector<TAlignedControl> LayoutOrder() const;
  // What the find and replace dialogs keep; the main window holds it while they are missing.
  TFindDialogValues& FindDialogValues() { return findValues_; }

  // TMDIFrame
  QMdiArea* MDIArea() const override { return mdiArea_; }

  // TMainFormCommands
  TActionList* MainActionList() override;
  TCustomHistoryManager* OpenFileHistoryManager() override;
  TCustomHistoryManager* ToolBarManager() override;
  int ToolBarCount() override;
  bool ToolBarVisible(int index) override;
  void AddCharCodeMenu(TMenuItem& item) override;

  // TWindowLayoutSite
  QWidget& MainWindow() override { return *this; }
  std::string MainWindowName() const override;
  void LoadToolWindowState(TToolWindowKind window, TStoreReader& reader) override;
  void SaveToolWindowState(TToolWindowKind window, TStoreWriter& writer) override;
  std::string DockBarName(int bar) const override;
  std::string DockLayout(int bar) override;
  void LoadDockLayout(int bar, const std::string& bytes) override;
  void UseBuiltInDockLayouts() override { builtInDockPlaces_ = true; }

protected:
  // The creation steps, in their order.
  void DoCreate() override;
  void DoClose(TCloseAction& action) override;
  void WndProc(TMessage& message) override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  // Creation steps that bind the handlers of the components; a form may run them on their own.
  // The history menus' entries, their pop-up events and the histories' change notifications.
  void BindHistoryMenus();
  // The replace prompt and the painting locks of MOXFinder1.
  void BindFinderEvents();
  // ActionList1's and StatusAction's update handlers.
  void BindComponentEvents();
  // The script's standard error, cut into lines.
  TLineBuffer& ErrorLines() { return errorLines_; }

private:
  // Creation, in MainForm.cpp.
  void CreateComponents();
  TXControlBar* MakeControlBar(const char* name, TAlign side);
  void XControlBar1GetSiteInfo(TDockControl* sender, TDockControl* client, QRect& influenceRect, QPoint mousePos,
                               bool& canDock);
  // The docking bars, in MainFormDockBars.cpp.
  TCoolDockBar* MakeDockBar(const char* name, TAlign side);
  void CoolDockBar1GetSiteInfo(TDockControl* sender, TDockControl* client, QRect& influenceRect, QPoint mousePos,
                               bool& canDock);
  void CoolDockBar1PaintBar(TCoolDockBar& sender, QWidget* control, TCanvas& canvas, const QRect& barRect,
                            const QRect& btnRect);
  // The caption fonts and the bars' caption height from the system's small caption font.
  void UpdateCaptionFonts();
  int DockBarMaxThickness(const TCoolDockBar& bar) const;
  TDockControl* DockedWindowNamed(const std::string& name) const;
  void CreateToolWindows();
  void LoadWindowPlacement();
  void SaveWindowPlacement();
  void DeliverErrorLine(const std::string& line);
  // In MainFormFindSettings.cpp.
  void LoadFindSettings();
  void SaveFindSettings();
  // In MainFormClosing.cpp.
  bool ChildrenCloseQuery();

  // First showing, in MainFormShowing.cpp.
  void MainFormFirstShow();
  void FinishFirstShow();
  void ShowToolWindowsAsSaved();
  // A first start: the window docks in its built-in place (false when it has none), then the
  // bars take their built-in sizes and shares.
  bool DockInBuiltInPlace(TToolWindowKind kind, TBaseToolWindow& window);
  void SizeBuiltInDockBars();
  // The client size the window has once shown: one on its way to maximised fills the work area.
  QSize ShownClientSize() const;
  void OpenPendingFiles();
  // Web pages in browser windows, the other files as pages.
  void OpenNamedFiles(const std::vector<std::string>& names);

  // Messages, in MainFormMessages.cpp.
  void WindowCreated(QWidget* window);
  void WindowDestroyed(QWidget* window);
  void WindowChanged(QWidget* window);
  void ApplicationActivated();
  void WindowActivated();
  void CheckOutsideChanges();
  void CloseAfterDebugger();
  void OpenHandedOver();
  bool IsMDIChild(const QWidget* window) const;
  // The MDI child the user works in, also while another program is active; null for none.
  QWidget* ActiveMDIChild() const;
  // Hears the application becoming active; made with the window.
  std::unique_ptr<QObject> WatchApplicationState();
  // The window's own minimising and restoring: the focus comes back to the control that had it.
  void WindowStateChanged(Qt::WindowStates oldState);

  // Debugger, in MainFormDebugger.cpp.
  void MarkLoadedByScript(const std::string& fileName);
  std::set<std::string> loadedByScript_;

  // History, toolbar and character-code menus, in MainFormMenus.cpp.
  void UpdateOpenFileMenu(TObject* sender, TComponent* client);
  void UpdateDebugTargetMenu(TObject* sender, TComponent* client);
  void UpdateRunParamMenu(TObject* sender, TComponent* client);
  void UpdateToolBarMenu(TObject* sender, TComponent* client);
  void OpenProjectItemClick(TObject* sender);
  void OpenFileItemClick(TObject* sender);
  void DebugTargetItemClick(TObject* sender);
  void RunParamItemClick(TObject* sender);
  void ToolBarItemClick(TObject* sender);
  void CustomizeItemClick(TObject* sender);
  void CharCodeItemClick(TObject* sender);

  void OpenFileHistoryChanged(TObject* sender);
  void RefillOpenFileMenusLater();
  void RefillToolBarMenusLater();
  void DebugTargetHistoryChanged(TObject* sender);
  void RunParamHistoryChanged(TObject* sender);
  // The entries of a history or toolbar menu that is rebuilt now.
  void UpdateHistoryPopup(THistoryManager& manager, TPopupMenu& menu);

  // The replace prompt and painting locks of the find engine, in MainFormHandlers.cpp.
  void ReplaceStarted(TObject* sender);
  void ReplaceQueried(TObject* sender, uint16_t& queryButton);
  void ReplaceProgressed(TObject* sender, int32_t position, int32_t maximum);
  void ReplaceEnded(TObject* sender);
  void FinderLockUpdate(TObject* sender);
  void FinderUnlockUpdate(TObject* sender);
  // A hovered menu item's long hint, or an empty one when it is left.
  void ShowStatusHint(const QString& hint);

  TMainFormLinks links_;
  std::unique_ptr<TEditorPlumbing> editorPlumbing_;
  TFindDialogValues findValues_;

  TEditorStatusBar* editorStatusBar_ = nullptr;
  TMainMenu* mainMenu1_ = nullptr;
  TActionList* actionList1_ = nullptr;
  TActionList* editorActionList_ = nullptr;
  TActionList* actionList2_ = nullptr;
  TLtAction* statusAction_ = nullptr;
  TPopupMenu* editorPopupMenu_ = nullptr;
  TPopupMenu* toolBarPopupMenu_ = nullptr;
  TPopupMenu* fileHistoryPopupMenu_ = nullptr;
  TPopupMenu* dbgTargetPopupMenu_ = nullptr;
  TPopupMenu* runParamPopupMenu_ = nullptr;
  THistoryManager* openFileHistoryManager_ = nullptr;
  THistoryManager* toolBarManager_ = nullptr;
  bool toolBarMenusRefillPending_ = false;
  THistoryManager* debugTargetManager_ = nullptr;
  THistoryManager* runParamManager_ = nullptr;
  TMOXOpenDialog* moxOpenDialog1_ = nullptr;
  TMOXSaveDialog* moxSaveDialog1_ = nullptr;
  TCoolOpenDialog* coolOpenDialog1_ = nullptr;
  TCoolSaveDialog* coolSaveDialog1_ = nullptr;
  TMOXFinder* moxFinder1_ = nullptr;
  TCoolFindDialog* coolFindDialog1_ = nullptr;
  TCoolReplaceDialog* coolReplaceDialog1_ = nullptr;
  TFindNumberDialog* findNumberDialog1_ = nullptr;
  // The link to the two find dialogs, which the window's links start with.
  std::unique_ptr<TFindDialogsAdapter> findDialogsAdapter_;
  std::shared_ptr<TFileDropTarget> fileDropTarget_;
  TMultiShortCut* multiShortCut1_ = nullptr;
  TImageList* masterImageList_ = nullptr;
  TImageList* masterDisabledImageList_ = nullptr;
  // The toolbar bars, top, bottom, left, right.
  std::array<TXControlBar*, 4> xControlBars_{};
  // The docking bars, top, bottom, left, right.
  std::array<TCoolDockBar*, 4> coolDockBars_{};
  // No dock layout was stored: some windows start docked in their built-in places.
  bool builtInDockPlaces_ = false;
  // Their caption fonts: as the system has it, and turned for the captions down the side.
  QFont captionFont_;
  QFont rotatedCaptionFont_;
  QMdiArea* mdiArea_ = nullptr;
  // The tiled picture behind the MDI children; null for the plain colour.
  QImage background_;

  TLineBuffer errorLines_;

  bool firstShown_ = false;
  bool closing_ = false;
  bool closingProject_ = false;
  bool reactivatePending_ = false;
  bool checkPending_ = false;
  // Set between 0x465 and the debugger's idle state.
  bool closeWhenIdle_ = false;
  // The MDI child the status bar showed last.
  QPointer<QWidget> statusChild_;
  bool statusChildKnown_ = false;
  bool statusHadChild_ = false;
  // The control that had the focus when the window was minimised.
  QPointer<QWidget> focusBeforeMinimise_;
  // Lives as long as the window: work passed to the GUI thread checks it first.
  std::shared_ptr<char> lifeToken_ = std::make_shared<char>();
  // The histories whose changes mark their menus for rebuilding.
  std::vector<std::unique_ptr<TStoreListening>> historyListenings_;
  std::unique_ptr<QObject> applicationWatch_ = WatchApplicationState();
};

// The program's main window, null outside its life.
extern TMainForm* MainForm;
// Its tool windows, null outside the main window's life.
extern TBaseToolWindow* CodeExploreWindow;
extern TBaseToolWindow* MessageWindow;
extern TBaseToolWindow* ProjectWindow;
extern TBaseToolWindow* WatchWindow;
extern TBaseToolWindow* BreakPointWindow;
extern TBaseToolWindow* CGICueWindow;
extern TBaseToolWindow* WinBarWindow;

}  // namespace qm
