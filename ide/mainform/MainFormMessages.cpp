// The main window's messages: the window list and bar following the MDI children, the check for
// outside changes when the program becomes active again, closing after the debugger has ended,
// and the hand-over of files from a second instance.
#include "ide/mainform/MainForm.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusTipEvent>
#include <QWindowStateChangeEvent>

#include <functional>
#include <utility>

#include "ide/GlobalObjects.h"
#include "ide/StartUp.h"
#include "ide/windows/DisabledImages.h"
#include "ide/windows/FileKinds.h"
#include "platform/gui/ImageList.h"
#include "ui/CoolDockBar.h"
#include "ui/WindowLifeMessages.h"

namespace qm {
namespace {

// Qt tells the application's state and a change of its font to the application object only.
class TApplicationStateWatch : public QObject {
public:
  TApplicationStateWatch(std::function<void()> activated, std::function<void()> fontChanged)
      : activated_(std::move(activated)), fontChanged_(std::move(fontChanged)) {
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != qApp) return false;
    if (event->type() == QEvent::ApplicationStateChange &&
        static_cast<QApplicationStateChangeEvent*>(event)->applicationState() == Qt::ApplicationActive)
      activated_();
    if (event->type() == QEvent::ApplicationFontChange) fontChanged_();
    return false;
  }

private:
  std::function<void()> activated_;
  std::function<void()> fontChanged_;
};

}  // namespace

std::unique_ptr<QObject> TMainForm::WatchApplicationState() {
  if (!qApp) return nullptr;
  // The desktop's font changed: the docked captions take it.
  return std::make_unique<TApplicationStateWatch>([this] { ApplicationActivated(); }, [this] { UpdateCaptionFonts(); });
}

void TMainForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case QM_WINDOW_CREATED:
      WindowCreated(WindowOfLifeMessage(message.WParam));
      return;
    case QM_WINDOW_DESTROYED:
      WindowDestroyed(WindowOfLifeMessage(message.WParam));
      return;
    case QM_WINDOW_CHANGED:
      WindowChanged(WindowOfLifeMessage(message.WParam));
      return;
    case QM_CHECK_OUTSIDE_CHANGES:
      CheckOutsideChanges();
      return;
    case QM_CLOSE_AFTER_DEBUGGER:
      CloseAfterDebugger();
      return;
    case QM_OPEN_HANDED_OVER:
      OpenHandedOver();
      return;
    case WM_NCACTIVATE:
      TStationForm::WndProc(message);
      // Their caption bars show whether the station is active.
      for (QWidget* bar : coolDockBars_)
        if (bar) bar->update();
      return;
    default:
      TStationForm::WndProc(message);
  }
}

bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    ShowStatusHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  const bool result = TStationForm::event(event);
  switch (event->type()) {
    case QEvent::Show:
      if (!firstShown_ && isVisible()) MainFormFirstShow();
      break;
    case QEvent::WindowActivate:
      WindowActivated();
      break;
    default:
      break;
  }
  return result;
}

void TMainForm::changeEvent(QEvent* event) {
  TStationForm::changeEvent(event);
  switch (event->type()) {
    case QEvent::PaletteChange:
      // The greyed pictures are drawn in the desktop's colours.
      if (masterImageList_ && masterDisabledImageList_) BuildDisabledImages(*masterImageList_, *masterDisabledImageList_);
      break;
    case QEvent::WindowStateChange:
      WindowStateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
      break;
    case QEvent::ThemeChange:
      // A new desktop theme may bring its own caption font.
      UpdateCaptionFonts();
      break;
    default:
      break;
  }
}

void TMainForm::WindowStateChanged(Qt::WindowStates oldState) {
  if (isMinimized()) {
    if (!(oldState & Qt::WindowMinimized)) focusBeforeMinimise_ = QApplication::focusWidget();
    return;
  }
  if (!(oldState & Qt::WindowMinimized)) return;
  QWidget* control = focusBeforeMinimise_;
  focusBeforeMinimise_ = nullptr;
  // Only a control of this window or its tool windows that can still take the focus.
  if (control && IsStationWindow(control) && control->isVisible() && control->isEnabled())
    control->setFocus(Qt::ActiveWindowFocusReason);
}

void TMainForm::ReceiveOpenRequest(TObject* /*sender*/, const std::string& fileName, bool& accepted) {
  if (links_.Project && links_.Project->IsOpen()) {
    // The project's own file only brings the window back; any other file the asking instance
    // opens itself.
    accepted = fileName == links_.Project->FileName();
    if (accepted) PostMessage(this, QM_OPEN_HANDED_OVER);
    return;
  }
  accepted = true;
  if (IsProjectFileName(fileName)) PendingOpenFiles.clear();
  PendingOpenFiles.push_back(fileName);
  PostMessage(this, QM_OPEN_HANDED_OVER);
}

bool TMainForm::IsMDIChild(const QWidget* window) const {
  if (!window || !mdiArea_) return false;
  const auto* frame = qobject_cast<const QMdiSubWindow*>(window->parentWidget());
  return frame && frame->mdiArea() == mdiArea_;
}

void TMainForm::WindowCreated(QWidget* window) {
  if (!window) return;
  const bool listed = IsMDIChild(window) && !window->isHidden() && !window->parentWidget()->isHidden();
  for (TWindowListLink* list : {links_.WindowList, links_.WindowBar}) {
    if (!list) continue;
    if (listed)
      list->AddWindow(window);
    else
      list->RemoveWindow(window);
  }
}

void TMainForm::WindowDestroyed(QWidget* window) {
  // Taken out whatever it was last: a list must never keep a window that is gone.
  if (!window) return;
  for (TWindowListLink* list : {links_.WindowList, links_.WindowBar})
    if (list) list->RemoveWindow(window);
}

void TMainForm::WindowChanged(QWidget* window) {
  if (!window) return;
  const bool child = IsMDIChild(window);
  for (TWindowListLink* list : {links_.WindowList, links_.WindowBar}) {
    if (!list) continue;
    if (child)
      list->AddWindow(window);
    else
      list->RemoveWindow(window);
  }
  if (child && links_.WindowBar) links_.WindowBar->UpdateWindow(window);
}

void TMainForm::ApplicationActivated() {
  reactivatePending_ = true;
  // Qt may activate the window before it tells the application's state.
  if (isActiveWindow()) WindowActivated();
}

void TMainForm::WindowActivated() {
  if (!reactivatePending_ || isMinimized()) return;
  reactivatePending_ = false;
  // Once until the check has run.
  if (checkPending_) return;
  checkPending_ = true;
  PostMessage(this, QM_CHECK_OUTSIDE_CHANGES);
}

void TMainForm::CheckOutsideChanges() {
  if (links_.EditorWindows)
    for (QWidget* window : EditorWindows()) links_.EditorWindows->CheckOutsideChanges(window);
  checkPending_ = false;
}

void TMainForm::CloseAfterDebugger() {
  if (!links_.Debugger || links_.Debugger->State() == 0) {
    close();
    return;
  }
  // The close resumes when the debugger reports its idle state (DebuggerStateChange).
  closeWhenIdle_ = true;
  links_.Debugger->Terminate();
}

void TMainForm::OpenHandedOver() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  if (PendingOpenFiles.empty()) return;
  std::vector<std::string> names = std::move(PendingOpenFiles);
  PendingOpenFiles.clear();
  // A project handed over first opens as the project, as on the command line; the names after
  // it are not opened.
  if (IsProjectFileName(names.front())) {
    if (links_.Project) links_.Project->OpenProject(names.front());
    return;
  }
  OpenNamedFiles(names);
}

std::vector<QWidget*> TMainForm::EditorWindows() const {
  std::vector<QWidget*> windows;
  if (!mdiArea_ || !links_.EditorWindows) return windows;
  for (QMdiSubWindow* frame : mdiArea_->subWindowList(QMdiArea::CreationOrder))
    if (QWidget* child = frame->widget(); child && links_.EditorWindows->IsEditorWindow(child)) windows.push_back(child);
  return windows;
}

QWidget* TMainForm::ActiveMDIChild() const {
  if (!mdiArea_) return nullptr;
  QMdiSubWindow* frame = mdiArea_->currentSubWindow();
  return frame ? frame->widget() : nullptr;
}

}  // namespace qm
