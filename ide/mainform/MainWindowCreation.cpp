#include "ide/mainform/MainWindowCreation.h"

#include <QPointer>

#include "ide/cgi/CGICueWindow.h"
#include "ide/cgi/WBWindow.h"
#include "ide/mainform/EditorPlumbing.h"
#include "ide/mainform/MainForm.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "ide/messages/MessageWindow.h"

namespace qm {

void RegisterBuiltToolWindows() {
  SetToolWindowMaker(TToolWindowKind::Messages, [](TComponent* owner) -> TBaseToolWindow* {
    auto* window = new TMessageWindow(owner);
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
}

// A creation that fails (a menu file missing) frees the half-made window and raises on.
std::unique_ptr<QWidget> CreateMainWindow() {
  RegisterBuiltToolWindows();
  auto form = std::make_unique<TMainForm>();
  // Before the tool windows are made: the message window jumps into the pages.
  form->SetEditorPlumbing(std::make_unique<TEditorPlumbing>(*form));
  form->AfterConstruction();
  // Pages written for a script are read in the character code of the script's editor page.
  TWBWindow::PageCharCodeOf() = [window = QPointer<TMainForm>(form.get())](const std::string& fileName, TCharCode& code) {
    return window && window->Links().EditorWindows && window->Links().EditorWindows->PageCharCode(fileName, code);
  };
  return form;
}

}  // namespace qm
