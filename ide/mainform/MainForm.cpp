#include "ide/mainform/MainForm.h"

#include <memory>
#include <span>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QApplication>

#include "editor/window/MOXFinder.h"
#include "foundation/HistoryManager.h"
#include "ide/GlobalObjects.h"
#include "ide/StartUp.h"
#include "ide/actions/CommandTable.h"
#include "ide/actions/MainFormCommands.h"
#include "ide/actions/MenuFile.h"
#include "ide/mainform/EditorPlumbing.h"
#include "ide/mainform/FindDialogsAdapter.h"
#include "ide/mainform/OtherWindowsDisabled.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "ide/options/FindOptionStore.h"
#include "ide/options/RegistryKeys.h"
#include "ide/options/WindowOption.h"
#include "ide/windows/DisabledImages.h"
#include "ide/windows/FileKinds.h"
#include "ide/windows/IDEImages.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/Application.h"
#include "platform/gui/DragDrop.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/MainMenu.h"
#include "platform/gui/PopupMenu.h"
#include "platform/os/ProgramFolders.h"
#include "resources/FileDialogTexts.h"
#include "resources/MainFormTexts.h"
#include "ui/BaseToolWindow.h"
#include "ui/CoolDockBar.h"
#include "ui/CoolFindDialog.h"
#include "ui/EditorStatusBar.h"
#include "ui/FileDropTarget.h"
#include "ui/FindNumberDialog.h"
#include "ui/LtAction.h"
#include "ui/MOXDialog.h"
#include "ui/MultiShortCut.h"
#include "ui/NeoToolBar.h"
#include "ui/XControlBar.h"

namespace qm {

TMainForm* MainForm = nullptr;
TBaseToolWindow* CodeExploreWindow = nullptr;
TBaseToolWindow* MessageWindow = nullptr;
TBaseToolWindow* ProjectWindow = nullptr;
TBaseToolWindow* WatchWindow = nullptr;
TBaseToolWindow* BreakPointWindow = nullptr;
TBaseToolWindow* CGICueWindow = nullptr;
TBaseToolWindow* WinBarWindow = nullptr;

namespace {

// Pages feed the bar their position times 256 over the total.
constexpr int32_t kProgressMax = 256;

TBaseToolWindow*& ToolWindowGlobal(TToolWindowKind kind) {
  switch (kind) {
    case TToolWindowKind::CodeExplorer:
      return CodeExploreWindow;
    case TToolWindowKind::Messages:
      return MessageWindow;
    case TToolWindowKind::Project:
      return ProjectWindow;
    case TToolWindowKind::Watches:
      return WatchWindow;
    case TToolWindowKind::Breakpoints:
      return BreakPointWindow;
    case TToolWindowKind::CGIQueue:
      return CGICueWindow;
    case TToolWindowKind::WindowBar:
      break;
  }
  return WinBarWindow;
}

template <class Component>
Component* Named(Component* component, const char* name) {
  component->SetName(name);
  return component;
}

}  // namespace

TMainForm::TMainForm(TComponent* owner) : TStationForm(owner) { CreateComponents(); }

// A toolbar bar along one side: it takes only toolbars, sizes itself to its rows (27-pixel
// columns on the sides), and its pop-up menu is the toolbar menu.
TXControlBar* TMainForm::MakeControlBar(const char* name, TAlign side) {
  auto* bar = new TXControlBar(this);
  bar->setObjectName(name);
  bar->SetAlign(side);
  bar->SetAutoDock(false);
  if (side == TAlign::Left || side == TAlign::Right) bar->SetRowSize(27);
  bar->SetAutoSize(true);
  bar->OnGetSiteInfo = TDockControl::TGetSiteInfoEvent::Of<&TMainForm::XControlBar1GetSiteInfo>(this);
  bar->OnAutoSized = [this](TCustomXControlBar&) { AlignBars(); };
  bar->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](const QPoint& point) {
    const QPoint screen = bar->mapToGlobal(point);
    toolBarPopupMenu_->Popup(screen.x(), screen.y());
  });
  return bar;
}

// A toolbar bar takes toolbars only.
void TMainForm::XControlBar1GetSiteInfo(TDockControl* /*sender*/, TDockControl* client, QRect& /*influenceRect*/,
                                        QPoint /*mousePos*/, bool& canDock) {
  canDock = client && dynamic_cast<TCustomNeoToolBar*>(client->DragWidget()) != nullptr;
}

void TMainForm::ToolBarsChanged() {
  toolBarManager_->InvalidateAll();
  RefillToolBarMenusLater();
}

// Runs also after a creation that failed half-way: every step checks what exists.
TMainForm::~TMainForm() {
  // The bars lose their toolbars after this window has gone: they must not lay it out then.
  for (TXControlBar* bar : xControlBars_)
    if (bar) bar->OnAutoSized = {};
  if (fileDropTarget_) RevokeDragDrop(this);
  editorPlumbing_.reset();
  if (OpenChecker && Created()) OpenChecker->SetOnOpenRequest({});
  errorLines_.SetOnLine({});
  for (const TToolWindowKind kind : kToolWindowCreationOrder) {
    TBaseToolWindow*& window = ToolWindowGlobal(kind);
    delete window;
    window = nullptr;
  }
  if (MainFormCommands() == this) SetMainFormCommands(nullptr);
  if (Application().MainForm() == this) Application().SetMainForm(nullptr);
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::SetEditorPlumbing(std::unique_ptr<TEditorPlumbing> plumbing) { editorPlumbing_ = std::move(plumbing); }

// What the form's layout holds before its creation hook runs: every component, empty.
void TMainForm::CreateComponents() {
  setObjectName("MainForm");
  SetName("MainForm");
  masterImageList_ = Named(new TImageList(this), "MasterImageList");
  masterDisabledImageList_ = Named(new TImageList(this), "MasterDisabledImageList");
  mainMenu1_ = Named(new TMainMenu(this), "MainMenu1");
  mainMenu1_->SetImages(masterImageList_);
  mainMenu1_->MenuBar()->setParent(this);
  actionList1_ = Named(new TActionList(this), "ActionList1");
  editorActionList_ = Named(new TActionList(this), "EditorActionList");
  actionList2_ = Named(new TActionList(this), "ActionList2");
  statusAction_ = Named(new TLtAction(this), "StatusAction");
  statusAction_->SetActionList(actionList2_);
  editorPopupMenu_ = Named(new TPopupMenu(this), "EditorPopupMenu");
  toolBarPopupMenu_ = Named(new TPopupMenu(this), "ToolBarPopupMenu");
  fileHistoryPopupMenu_ = Named(new TPopupMenu(this), "FileHistoryPopupMenu");
  dbgTargetPopupMenu_ = Named(new TPopupMenu(this), "DbgTargetPopupMenu");
  runParamPopupMenu_ = Named(new TPopupMenu(this), "RunParamPopupMenu");
  for (TPopupMenu* menu : {editorPopupMenu_, toolBarPopupMenu_, fileHistoryPopupMenu_, dbgTargetPopupMenu_,
                           runParamPopupMenu_})
    menu->SetImages(masterImageList_);
  openFileHistoryManager_ = Named(new THistoryManager(this), "OpenFileHistoryManager");
  toolBarManager_ = Named(new THistoryManager(this), "ToolBarManager");
  debugTargetManager_ = Named(new THistoryManager(this), "DebugTargetManager");
  runParamManager_ = Named(new THistoryManager(this), "RunParamManager");
  moxOpenDialog1_ = Named(new TMOXOpenDialog(this), "MOXOpenDialog1");
  moxSaveDialog1_ = Named(new TMOXSaveDialog(this), "MOXSaveDialog1");
  coolOpenDialog1_ = Named(new TCoolOpenDialog(this), "CoolOpenDialog1");
  coolSaveDialog1_ = Named(new TCoolSaveDialog(this), "CoolSaveDialog1");
  moxFinder1_ = Named(new TMOXFinder(this), "MOXFinder1");
  coolFindDialog1_ = Named(new TCoolFindDialog(this), "CoolFindDialog1");
  coolReplaceDialog1_ = Named(new TCoolReplaceDialog(this), "CoolReplaceDialog1");
  findNumberDialog1_ = Named(new TFindNumberDialog(this), "FindNumberDialog1");
  multiShortCut1_ = Named(new TMultiShortCut(this), "MultiShortCut1");

  static constexpr const char* kControlBarNames[] = {"XControlBar1", "XControlBar2", "XControlBar3", "XControlBar4"};
  static constexpr const char* kDockBarNames[] = {"CoolDockBar1", "CoolDockBar2", "CoolDockBar3", "CoolDockBar4"};
  static constexpr TAlign kControlBarSides[] = {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right};
  for (size_t bar = 0; bar < xControlBars_.size(); ++bar) {
    xControlBars_[bar] = MakeControlBar(kControlBarNames[bar], kControlBarSides[bar]);
    coolDockBars_[bar] = MakeDockBar(kDockBarNames[bar], kControlBarSides[bar]);
  }
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName("MDIClient");
  editorStatusBar_ = new TEditorStatusBar(this);
  editorStatusBar_->setObjectName("EditorStatusBar");
  editorStatusBar_->SetAction(statusAction_);
  // The dialogs' fixed settings.
  for (TMOXOpenDialog* dialog : {static_cast<TMOXOpenDialog*>(moxOpenDialog1_), static_cast<TMOXOpenDialog*>(moxSaveDialog1_)}) {
    dialog->SetDefaultExt("pl");
    dialog->SetExtText(kTextCharCodeRowCaption);
  }
  moxOpenDialog1_->SetExtList({kTextOpenCharCodes.begin(), kTextOpenCharCodes.end()});
  moxSaveDialog1_->SetExtList({kTextSaveCharCodes.begin(), kTextSaveCharCodes.end()});
  // Several files open at once; a save over an existing file asks first.
  moxOpenDialog1_->SetOptions(TOpenOption::HideReadOnly | TOpenOption::ShowHelp | TOpenOption::AllowMultiSelect |
                              TOpenOption::FileMustExist | TOpenOption::EnableSizing);
  moxSaveDialog1_->SetOptions(TOpenOption::OverwritePrompt | TOpenOption::HideReadOnly | TOpenOption::ShowHelp |
                              TOpenOption::EnableSizing);
  moxOpenDialog1_->SetHelpContext(2101);
  moxSaveDialog1_->SetHelpContext(2102);
  coolOpenDialog1_->SetDefaultExt("qnp");
  coolSaveDialog1_->SetDefaultExt("qnp");
  coolSaveDialog1_->SetOptions(TOpenOption::OverwritePrompt | TOpenOption::HideReadOnly | TOpenOption::EnableSizing);
  coolFindDialog1_->SetHelpContext(3001);
  coolReplaceDialog1_->SetHelpContext(3002);
  findNumberDialog1_->SetHelpContext(3003);
  for (TCoolFindDialog* dialog : {coolFindDialog1_, static_cast<TCoolFindDialog*>(coolReplaceDialog1_)})
    dialog->SetOptions(TFindOptions{TFindOption::frDown, TFindOption::frShowHelp});
  findDialogsAdapter_ = std::make_unique<TFindDialogsAdapter>(*coolFindDialog1_, *coolReplaceDialog1_);
  links_.FindDialogs = findDialogsAdapter_.get();
}

// The creation steps in their order. A step that acts on a part not plugged in is skipped.
void TMainForm::DoCreate() {
  // 1. The station form's own creation.
  TStationForm::DoCreate();
  MainForm = this;
  SetMainFormCommands(this);
  fileDropTarget_ = std::make_shared<TFileDropTarget>();
  fileDropTarget_->OnQueryDrop = TFileDropTarget::TQueryDropEvent::Of<&TMainForm::QueryFileDrop>(this);
  fileDropTarget_->OnDropFiles = TFileDropTarget::TDropFilesEvent::Of<&TMainForm::FilesDropped>(this);
  RegisterDragDrop(this, fileDropTarget_);

  // 2. The status bar's state lists.
  editorStatusBar_->SetCharCodeTexts(kTextCharCodeStates);
  editorStatusBar_->SetInputStateTexts(kTextInputStates);
  editorStatusBar_->SetSelectStateTexts(kTextSelectStates);
  editorStatusBar_->ProgressBar().SetMax(kProgressMax);
  // Room for line numbers of eight digits: a long file's numbers are not cut on the left.
  editorStatusBar_->SetIndexDigitLength(8);
  editorStatusBar_->SetOffsetDigitLength(4);

  // 3. The commands and the menu bar.
  CreateMainActions(*actionList1_);
  CreateEditorActions(*editorActionList_);
  LoadMainMenu(mainMenu1_->Items());

  // 4. The pictures, and their greyed copies.
  const std::filesystem::path imageFolder = ProgramShareFolder() / "images";
  LoadCommandImages(*masterImageList_, imageFolder);
  LoadFileKindImages(*masterImageList_, imageFolder);
  BuildDisabledImages(*masterImageList_, *masterDisabledImageList_);
  // The menu bar's items were made before their pictures.
  mainMenu1_->Items().RefreshImages();

  // 5. The editor pages' pop-up menu.
  const std::array<TActionList*, 1> editorLists{editorActionList_};
  LoadMenuFileEx(editorPopupMenu_->Items(), "Editor.mcf", std::span<TActionList* const>(editorLists));

  // 6.
  TargetWindowTag = -1;

  // 7. The project dialogs.
  coolOpenDialog1_->SetFilter(kTextProjectFilter);
  coolSaveDialog1_->SetFilter(kTextProjectFilter);

  // 8. The find engine's replace events; the debugger binds its events to the handlers when
  // it is plugged in, its standard error going into errorLines_.
  errorLines_.Clear();
  BindFinderEvents();

  // 9. The history managers fill their menus and follow their histories; the command list and
  // the status bar's action get their update handlers.
  BindHistoryMenus();
  BindComponentEvents();

  // 10.
  SetCaption(kMainFormCaption);

  // 11.
  CreateToolWindows();

  // 12.
  LoadWindowPlacement();

  // 13.
  LoadFindSettings();

  // 14. The script's error output, line by line, into the message window.
  errorLines_.SetOnLine(TLineBuffer::TLineEvent::Of<&TMainForm::DeliverErrorLine>(this));

  // 15.
  if (links_.ToolBars) links_.ToolBars->LoadToolBars();
  UpdateCaption();

  // 16.
  AssignCommandCodes(*actionList1_);
  ApplyShortCuts();
  ApplyKeyMapToEditors();
  ApplyEnvironmentOption();

  // 17. Another instance's files come here.
  if (OpenChecker) OpenChecker->SetOnOpenRequest(TOpenChecker::TOpenRequestEvent::Of<&TMainForm::ReceiveOpenRequest>(this));

  AlignBars();
}

void TMainForm::DeliverErrorLine(const std::string& line) {
  // Decoded as the run's output is.
  if (links_.Messages) links_.Messages->AddErrorOutput(line, RunOption ? RunOption->OutCharCode() : TCharCode::ccSJIS);
}

void TMainForm::DoClose(TCloseAction& action) {
  action = TCloseAction::Free;
  TStationForm::DoClose(action);
}

void TMainForm::CreateToolWindows() {
  for (const TToolWindowKind kind : kToolWindowCreationOrder) ToolWindowGlobal(kind) = MakeToolWindow(kind, this);
}

TBaseToolWindow* TMainForm::ToolWindow(TToolWindowKind kind) const { return ToolWindowGlobal(kind); }

void TMainForm::LoadWindowPlacement() {
  TWindowOption option(*this);
  option.LoadFromRegistry(kProgramRegistryRoot);
}

void TMainForm::SaveWindowPlacement() {
  TWindowOption option(*this);
  option.SaveToRegistry(kProgramRegistryRoot);
}

void TMainForm::LoadToolWindowState(TToolWindowKind window, TStoreReader& reader) {
  if (TBaseToolWindow* tool = ToolWindow(window)) tool->LoadState(reader);
}

void TMainForm::SaveToolWindowState(TToolWindowKind window, TStoreWriter& writer) {
  if (TBaseToolWindow* tool = ToolWindow(window)) tool->SaveState(writer);
}

std::string TMainForm::MainWindowName() const { return "MainForm"; }
std::string TMainForm::DockBarName(int bar) const { return "CoolDockBar" + std::to_string(bar + 1); }
std::string TMainForm::DockLayout(int bar) { return coolDockBars_.at(static_cast<size_t>(bar))->SaveLayout(); }
// A layout that is not one whole arrangement leaves the bar as built.
void TMainForm::LoadDockLayout(int bar, const std::string& bytes) {
  coolDockBars_.at(static_cast<size_t>(bar))->LoadLayout(bytes);
}

// The menu bar on top, then the bars in their fixed order, each side taking what it needs of
// the rest; the MDI client area takes what remains.
void TMainForm::AlignBars() {
  if (!Created()) return;
  // A window on its way to maximised is laid out at the size it is going to have: bars laid out
  // at its restored width would wrap their toolbars into rows they keep once it grows.
  QRect rect(contentsRect().topLeft(), ShownClientSize());
  if (QMenuBar* menuBar = mainMenu1_->MenuBar(); menuBar && !menuBar->isHidden()) {
    const int height = menuBar->heightForWidth(rect.width()) > 0 ? menuBar->heightForWidth(rect.width())
                                                                   : menuBar->sizeHint().height();
    menuBar->setGeometry(rect.left(), rect.top(), rect.width(), height);
    rect.setTop(rect.top() + height);
  }
  const std::vector<TAlignedControl> controls = LayoutOrder();
  for (const TAlign align : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right})
    AlignControlsInOrder(rect, align, controls);
  // Moved and sized only: neither its stacking nor the active child changes.
  mdiArea_->setGeometry(rect.isValid() ? rect : QRect(rect.topLeft(), QSize(0, 0)));
}

std::vector<TAlignedControl> TMainForm::LayoutOrder() const {
  return {{xControlBars_[0], TAlign::Top},    {coolDockBars_[0], TAlign::Top},   {editorStatusBar_, TAlign::Bottom},
          {xControlBars_[1], TAlign::Bottom}, {coolDockBars_[1], TAlign::Bottom}, {xControlBars_[2], TAlign::Left},
          {coolDockBars_[2], TAlign::Left},   {xControlBars_[3], TAlign::Right},  {coolDockBars_[3], TAlign::Right}};
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  TStationForm::resizeEvent(event);
  AlignBars();
}

void TMainForm::QueryFileDrop(TObject* /*sender*/, bool& accept) { accept = isEnabled(); }

void TMainForm::FilesDropped(TObject* /*sender*/, const std::vector<std::string>& files) {
  if (files.empty()) return;
  // The source waits for the drop to end: the files open once it has.
  QMetaObject::invokeMethod(
      this, [this, names = files]() mutable { OpenDroppedFiles(std::move(names)); }, Qt::QueuedConnection);
}

void TMainForm::OpenDroppedFiles(std::vector<std::string> names) {
  if (links_.Project) links_.Project->TakeProjectFiles(names);
  if (names.empty()) return;
  TOtherWindowsDisabled disabled(this);
  for (const std::string& name : names) {
    if (IsHtmlFileName(name)) {
      if (links_.CgiRun) links_.CgiRun->OpenHtmlFile(name);
    } else if (links_.EditorWindows) {
      links_.EditorWindows->OpenFile(name, TCharCode::ccUnknown);
    }
  }
}

QWidget* TMainForm::GetEditorWindow(bool create) {
  TEditorWindowsLink* editors = links_.EditorWindows;
  if (!editors) return nullptr;
  const QWidget* closing = editors->ClosingEditorWindow();
  // The front window first.
  const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::StackingOrder);
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    QWidget* child = (*it)->widget();
    if (!child || child == closing || !editors->IsEditorWindow(child)) continue;
    const auto* component = dynamic_cast<const TComponent*>(child);
    const int32_t tag = component ? component->Tag() : 0;
    if (TargetWindowTag == -1 ? !editors->IsOutputWindow(child) : tag == TargetWindowTag) return child;
  }
  return create ? editors->NewEditorWindow(this, TargetWindowTag) : nullptr;
}

// The environment's font and text colour go to the tool windows but the window bar; the MDI
// client area shows its colour, under the tiled picture when one is chosen and readable.
void TMainForm::ApplyEnvironmentOption() {
  if (!EnvironmentOption) return;
  const TEnvironmentOption& environment = *EnvironmentOption;
  QFont font = QApplication::font();
  if (!environment.UseDefFont) {
    if (!environment.FontName.empty()) font.setFamily(QString::fromStdString(environment.FontName));
    if (environment.FontSize > 0) font.setPointSize(environment.FontSize);
    font.setBold(environment.FontStye.Contains(TFontStyle::fsBold));
    font.setItalic(environment.FontStye.Contains(TFontStyle::fsItalic));
    font.setUnderline(environment.FontStye.Contains(TFontStyle::fsUnderline));
    font.setStrikeOut(environment.FontStye.Contains(TFontStyle::fsStrikeOut));
  }
  const QColor textColor = ToQColor(environment.UseDefWinColor ? clWindowText : environment.WinForeColor);
  for (const TToolWindowKind kind : kToolWindowCreationOrder) {
    TBaseToolWindow* window = ToolWindow(kind);
    if (!window || kind == TToolWindowKind::WindowBar) continue;
    window->setFont(font);
    QPalette palette = window->palette();
    palette.setColor(QPalette::WindowText, textColor);
    palette.setColor(QPalette::Text, textColor);
    window->setPalette(palette);
    // Lists take the window colour in their palette's base, which the window's palette does not reach.
    window->SetListFont(font);
  }

  const QColor backColor = ToQColor(environment.MDIColor);
  background_ = QImage();
  if (environment.UseTexture && !environment.Texture.empty()) {
    const QImage picture(QString::fromStdString(environment.Texture));
    if (!picture.isNull()) {
      // A picture with transparent parts shows the colour through them.
      background_ = QImage(picture.size(), QImage::Format_ARGB32_Premultiplied);
      background_.fill(backColor);
      QPainter painter(&background_);
      painter.drawImage(0, 0, picture);
    }
  }
  // A texture brush is tiled from the client area's top-left corner.
  mdiArea_->setBackground(background_.isNull() ? QBrush(backColor) : QBrush(background_));
  mdiArea_->viewport()->update();

  if (TEditorWindowsLink* editors = links_.EditorWindows)
    for (QMdiSubWindow* window : mdiArea_->subWindowList())
      if (QWidget* child = window->widget(); child && editors->IsEditorWindow(child)) editors->ApplyEnvironment(child);
}

TActionList* TMainForm::MainActionList() { return actionList1_; }

}  // namespace qm
