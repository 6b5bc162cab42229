// Plugging the module manager in and out.
#include "ide/mainform/EditorPlumbing.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "ide/GlobalObjects.h"
#include "ide/mainform/MainForm.h"
#include "ide/messages/MessageWindow.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PageModules.h"
#include "ide/pages/PageShell.h"

namespace qm {

TEditorPlumbing::TEditorPlumbing(TMainForm& form)
    : form_(form), shell_(form), adapter_(form.MDIArea(), &modules_) {
  form_.Links().EditorWindows = &adapter_;
  SetPageShell(&shell_);
  SetPageModules(&modules_);
  SetEditorDesktopStore(&modules_);
}

TEditorPlumbing::~TEditorPlumbing() {
  if (auto* messages = dynamic_cast<TMessageWindow*>(form_.Links().Messages)) messages->SetPages(nullptr);
  // The pages go while everything they reach is still there; the questions were asked when
  // the program closed.
  for (QWidget* child : form_.EditorWindows()) {
    auto* host = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    delete (host ? static_cast<QWidget*>(host) : child);
  }
  SetEditorDesktopStore(nullptr);
  if (PageModules() == &modules_) SetPageModules(nullptr);
  if (PageShell() == &shell_) SetPageShell(nullptr);
  if (form_.Links().EditorWindows == &adapter_) form_.Links().EditorWindows = nullptr;
}

}  // namespace qm
