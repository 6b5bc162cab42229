#include "ide/mainform/MainWindowCreation.h"

#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "ide/GlobalObjects.h"
#include "ide/StartUp.h"
#include "ide/cgi/CGICueWindow.h"
#include "ide/cgi/WBWindow.h"
#include "ide/debugwin/WatchWindow.h"
#include "ide/mainform/BreakPointWindowPlug.h"
#include "ide/mainform/DebuggerPlumbing.h"
#include "ide/mainform/EditorPlumbing.h"
#include "ide/mainform/MainForm.h"
#include "ide/mainform/MainFormProjectShell.h"
#include "ide/mainform/ToolBarsPlumbing.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "ide/mainform/VariableHintPlumbing.h"
#include "ide/messages/MessageWindow.h"
#include "ide/pages/CodeExplore.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/project/ProjectWindow.h"
#include "ide/runset/InOptWindow.h"
#include "ide/runset/TextWindow.h"
#include "ide/windows/FileKinds.h"
#include "ide/windows/WinBarWindow.h"
#include "platform/gui/MainMenu.h"
#include "platform/gui/MenuItem.h"
#include "platform/web/TextureComposition.h"
#include "ui/QueryReplaceDialog.h"
#include "ui/WindowList.h"

namespace qm {

namespace {

// The checker outlives every message window: its lines reach the window while one lives, and a
// check still running when the window goes reports to nobody.
class TCheckLineRelay {
public:
  QPointer<TMessageWindow> Window;
  void Line(const std::string& line) {
    if (Window) Window->AddCheckMessage(line);
  }
};

TCheckLineRelay& CheckLineRelay() {
  static TCheckLineRelay relay;
  return relay;
}

void BindCheckMessages(TMessageWindow* window) {
  CheckLineRelay().Window = window;
  if (PerlChecker) PerlChecker->OnLine = TCheckOutput::TLineEvent::Of<&TCheckLineRelay::Line>(&CheckLineRelay());
}

// The replace prompt as the main window asks it.
class TReplacePrompt : public TReplacePromptLink {
public:
  explicit TReplacePrompt(TQueryReplaceDialog& dialog) : dialog_(&dialog) {}
  void Start() override {
    if (dialog_) dialog_->StartPrompt();
  }
  uint16_t TakeAnswer() override { return dialog_ ? dialog_->TakeAnswer() : TQueryReplaceDialog::kAnswerCancel; }
  void Progress(int32_t position, int32_t maximum) override {
    if (dialog_) dialog_->SetProgress(position, maximum);
  }
  void End() override {
    if (dialog_) dialog_->EndPrompt();
  }

private:
  QPointer<TQueryReplaceDialog> dialog_;
};

// The prompt and its link live as long as the main window.
void PlugReplacePrompt(TMainForm& form) {
  if (form.Links().ReplacePrompt) return;
  auto* dialog = new TQueryReplaceDialog(&form, &form);
  dialog->AfterConstruction();
  auto* prompt = new TReplacePrompt(*dialog);
  form.Links().ReplacePrompt = prompt;
  QObject::connect(&form, &QObject::destroyed, [prompt] { delete prompt; });
}

// The window bar's tool window as the main window tells it of its windows. Its base class tells
// the main window of its end after the window bar has gone: the window is reached only while it
// is still the living one.
class TWinBarLink : public TWindowListLink {
public:
  explicit TWinBarLink(TWinBarWindow& window) : window_(&window) {}
  void AddWindow(QWidget* window) override {
    if (TWinBarWindow* bar = Living()) bar->AddWindow(window);
  }
  void RemoveWindow(QWidget* window) override {
    if (TWinBarWindow* bar = Living()) bar->RemoveWindow(window);
  }
  void UpdateWindow(QWidget* window) override {
    if (TWinBarWindow* bar = Living()) bar->UpdateWindow(window);
  }

private:
  TWinBarWindow* Living() const { return WinBarToolWindow() == window_ ? window_ : nullptr; }
  TWinBarWindow* window_;
};

TBaseToolWindow* MakeWinBarWindow(TComponent* owner) {
  auto* window = new TWinBarWindow(owner);
  auto* form = dynamic_cast<TMainForm*>(owner);
  if (!form) return window;
  window->SetMDIForm(form->MDIArea());
  if (!form->Links().WindowBar) {
    auto* link = new TWinBarLink(*window);
    form->Links().WindowBar = link;
    QObject::connect(window, &QObject::destroyed, form, [form, link] {
      if (form->Links().WindowBar == link) form->Links().WindowBar = nullptr;
      delete link;
    });
  }
  return window;
}

// The Window menu's list as the main window tells it of its windows.
class TWindowListPlug : public TWindowListLink {
public:
  TWindowList List;
  void AddWindow(QWidget* window) override { List.AddWindow(window); }
  void RemoveWindow(QWidget* window) override { List.RemoveWindow(window); }
  // The caption is read when the menu opens.
  void UpdateWindow(QWidget*) override {}
};

// The main menu's "Window" menu, found by the name its menu file gave it.
TMenuItem* WindowMenuOf(TMainForm& form) {
  TMenuItem& root = form.MainMenu1().Items();
  for (int i = 0; i < root.Count(); ++i)
    if (root.Item(i)->Name().starts_with("Window_Menu")) return root.Item(i);
  return nullptr;
}

// The list lives as long as the main window.
void PlugWindowList(TMainForm& form) {
  if (form.Links().WindowList) return;
  auto* plug = new TWindowListPlug;
  TWindowList* list = &plug->List;
  list->SetName("WindowList1");
  // The windows leave the list also while the main window is being destroyed: it is asked only
  // while it lives.
  list->OnClick = [&form](TWindowList& sender, QWidget* window) {
    if (MainForm != &form) return;
    // The item past the numbered ones asks for the dialog.
    if (!window) window = sender.ShowWindowDialog();
    if (window && MainForm == &form) form.WindowList1Click(window);
  };
  list->OnQueryActive = [&form](TWindowList&) { return MainForm == &form ? form.WindowList1QueryActive() : nullptr; };
  list->SetWindowMenu(WindowMenuOf(form));
  form.Links().WindowList = plug;
  QObject::connect(&form, &QObject::destroyed, [plug] { delete plug; });
  if (QMdiArea* area = form.MDIArea())
    for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::CreationOrder))
      if (frame->widget() && !frame->isHidden()) list->AddWindow(frame->widget());
}

// The text selected within one line of the source page of the active editor window.
std::u16string SelectedSourceText(const TMainForm& form) {
  QMdiSubWindow* frame = form.MDIArea() ? form.MDIArea()->currentSubWindow() : nullptr;
  auto* window = frame ? dynamic_cast<TEditorWindow*>(frame->widget()) : nullptr;
  auto* page = window && !window->Released() ? dynamic_cast<TEditorFrame*>(window->ActiveFrame()) : nullptr;
  return page ? page->GetSelectedLineText() : std::u16string();
}

}  // namespace

void RegisterBuiltToolWindows() {
  SetToolWindowMaker(TToolWindowKind::CodeExplorer,
                     [](TComponent* owner) -> TBaseToolWindow* { return new TCodeExplore(owner); });
  SetToolWindowMaker(TToolWindowKind::Messages, [](TComponent* owner) -> TBaseToolWindow* {
    auto* window = new TMessageWindow(owner);
    BindCheckMessages(window);
    auto* form = dynamic_cast<TMainForm*>(owner);
    if (form && form->EditorPlumbing()) window->SetPages(&form->EditorPlumbing()->Modules());
    if (form && !form->Links().Messages) {
      form->Links().Messages = window;
      QObject::connect(window, &QObject::destroyed, form, [form, window] {
        if (form->Links().Messages == window) form->Links().Messages = nullptr;
      });
    }
    return window;
  });
  SetToolWindowMaker(TToolWindowKind::Project, [](TComponent* owner) -> TBaseToolWindow* {
    auto* form = dynamic_cast<TMainForm*>(owner);
    // Without the editor's module manager there is nothing a project could list.
    if (!form || !form->EditorPlumbing()) return nullptr;
    auto* shell = new TMainFormProjectShell(*form);
    auto* window = new TProjectWindow(owner, *shell);
    QObject::connect(window, &QObject::destroyed, [shell] { delete shell; });
    if (!form->Links().Project) {
      TProjectLink* link = window;
      form->Links().Project = link;
      QObject::connect(window, &QObject::destroyed, form, [form, link] {
        if (form->Links().Project == link) form->Links().Project = nullptr;
      });
    }
    return window;
  });
  SetToolWindowMaker(TToolWindowKind::CGIQueue, [](TComponent* owner) -> TBaseToolWindow* {
    auto* window = new TCGICueWindow(owner);
    auto* form = dynamic_cast<TMainForm*>(owner);
    // The run path is looked up when needed: the session plugs in after the window is made.
    if (form) {
      window->StartNextRequest = [form] {
        if (form->Links().CgiRun) form->Links().CgiRun->StartNextRequest();
      };
    }
    return window;
  });
  SetToolWindowMaker(TToolWindowKind::Breakpoints, MakeBreakPointWindow);
  SetToolWindowMaker(TToolWindowKind::WindowBar, MakeWinBarWindow);
  SetToolWindowMaker(TToolWindowKind::Watches, [](TComponent* owner) -> TBaseToolWindow* {
    auto* window = new TWatchWindow(owner);
    if (auto* form = dynamic_cast<TMainForm*>(owner))
      window->SelectedSourceText = [form = QPointer<TMainForm>(form)] {
        return form ? SelectedSourceText(*form) : std::u16string();
      };
    return window;
  });
}

// A creation that fails (a menu file missing) frees the half-made window and raises on.
std::unique_ptr<QWidget> CreateMainWindow() {
  RegisterBuiltToolWindows();
  auto form = std::make_unique<TMainForm>();
  // A page of the command line shows while the window is first placed: the window is composed for
  // it from its creation, not rebuilt under the window manager's placing. Otherwise the driver
  // loads with the first browser window.
  if (std::any_of(PendingOpenFiles.begin(), PendingOpenFiles.end(), IsHtmlFileName)) PrepareForBrowserViews(*form);
  // Before the tool windows are made: the message window jumps into the pages.
  form->SetEditorPlumbing(std::make_unique<TEditorPlumbing>(*form));
  PlugReplacePrompt(*form);
  PlugToolBars(*form);
  PlugInOptWindow(form.get());
  PlugTextWindow(form.get());
  PlugVariableHints();
  if (PerlChecker) {
    PerlChecker->OnError = TNotifyEvent::Of<&TMainForm::CheckerStartFailed>(form.get());
    QObject::connect(form.get(), &QObject::destroyed, [] {
      if (PerlChecker) PerlChecker->OnError = {};
    });
  }
  // The form owns it as its child.
  if (PerlDebugger) new TDebuggerPlumbing(*form, *PerlDebugger);
  form->AfterConstruction();
  PlugWindowList(*form);
  // Pages written for a script are read in the character code of the script's editor page.
  TWBWindow::PageCharCodeOf() = [window = QPointer<TMainForm>(form.get())](const std::string& fileName, TCharCode& code) {
    return window && window->Links().EditorWindows && window->Links().EditorWindows->PageCharCode(fileName, code);
  };
  return form;
}

}  // namespace qm
