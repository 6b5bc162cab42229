// The main window's messages: a second instance's hand-over, the check for outside changes when
// the program becomes active again, the window list and bar following the windows, closing once
// the debugger has ended, the focus coming back after minimising, and menu hints.
#include <QApplicationStateChangeEvent>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QStatusTipEvent>
#include <QWindow>

#include "platform/gui/Action.h"
#include "platform/gui/ImageList.h"
#include "tests/ide/mainform/MainFormMessagesFixture.h"
#include "ui/BaseToolWindow.h"
#include "ui/EditorStatusBar.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"
#include "ui/WindowLifeMessages.h"
#include "ui/XControlBar.h"

namespace qm {
namespace {

using handlertest::TLog;

class MainFormMessages : public handlertest::MainFormFixture {};

TEST_F(MainFormMessages, ReceiveOpenRequestQueuesFilesAndAProjectRestartsTheList) {
  // The rows cover two cases. With no project open each name is accepted: files are appended,
  // while a project, whatever the case of its extension, drops the names waiting before it. With a
  // project open only its own path is accepted, and nothing is queued; "/w/P.qnp" is refused
  // because the path is compared with case.
  struct TRow {
    const char* openProject;  // "" for none
    std::vector<std::string> pendingBefore;
    const char* name;
    bool accepted;
    std::vector<std::string> pendingAfter;
  } const rows[] = {
      {"", {}, "/w/a.pl", true, {"/w/a.pl"}},
      {"", {"/w/a.pl"}, "/w/b.pm", true, {"/w/a.pl", "/w/b.pm"}},
      {"", {"/w/a.pl"}, "/w/p.qnp", true, {"/w/p.qnp"}},
      {"", {"/w/a.pl"}, "/w/P.QNP", true, {"/w/P.QNP"}},
      {"", {"/w/p.qnp"}, "/w/a.pl", true, {"/w/p.qnp", "/w/a.pl"}},
      {"/w/p.qnp", {}, "/w/p.qnp", true, {}},
      {"/w/p.qnp", {}, "/w/a.pl", false, {}},
      {"/w/p.qnp", {}, "/w/q.qnp", false, {}},
      {"/w/p.qnp", {}, "/w/P.qnp", false, {}},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(std::string(row.openProject) + " + " + row.name);
    project.openProject = row.openProject;
    PendingOpenFiles = row.pendingBefore;
    // Starts as the opposite of the expected answer, so a call that never sets it fails the check.
    bool accepted = !row.accepted;
    form->ReceiveOpenRequest(nullptr, row.name, accepted);
    EXPECT_EQ(accepted, row.accepted);
    EXPECT_EQ(PendingOpenFiles, row.pendingAfter);
    RunPosted();
    EXPECT_TRUE(PendingOpenFiles.empty()) << "the posted message opens what was queued";
    // What was opened is checked in the next test; here the lines are dropped so that they do not
    // pile up from row to row.
    TakeLog();
  }
}

TEST_F(MainFormMessages, AHandedOverProjectOpensAsTheProjectAndFilesOpenAsFiles) {
  bool accepted = false;
  // Both requests arrive before the event loop runs, so they must come out as one call with two
  // names.
  form->ReceiveOpenRequest(nullptr, "/w/a.pl", accepted);
  form->ReceiveOpenRequest(nullptr, "/w/b.pl", accepted);
  RunPosted();
  EXPECT_EQ(TakeLog(), TLog{"open files /w/a.pl /w/b.pl"});

  form->ReceiveOpenRequest(nullptr, "/w/form.html", accepted);
  form->ReceiveOpenRequest(nullptr, "/w/c.pl", accepted);
  RunPosted();
  EXPECT_EQ(TakeLog(), (TLog{"browse /w/form.html", "open files /w/c.pl"})) << "a web page opens in a browser window";

  // The file is accepted and queued behind the project, as the table above shows, but opening the
  // project ends the run through the queue and the file is dropped with it.
  form->ReceiveOpenRequest(nullptr, "/w/p.qnp", accepted);
  form->ReceiveOpenRequest(nullptr, "/w/c.pl", accepted);
  RunPosted();
  EXPECT_EQ(TakeLog(), TLog{"open project /w/p.qnp"}) << "names after a project are not opened";
  EXPECT_TRUE(PendingOpenFiles.empty());

  // The double does not open anything by itself, so the project is marked as open by hand. The
  // request is then accepted with nothing to open.
  project.openProject = "/w/p.qnp";
  form->ReceiveOpenRequest(nullptr, "/w/p.qnp", accepted);
  RunPosted();
  EXPECT_TRUE(TakeLog().empty()) << "the open project's own file only brings the window back";
}

TEST_F(MainFormMessages, AHandOverRestoresAMinimisedWindowKeepingItsOtherStates) {
  // Two state flags at once: the hand-over may clear only the minimised one. Setting the state
  // back to normal would lose the maximised flag and fail below.
  form->setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
  form->show();
  ASSERT_TRUE(form->isMinimized());
  bool accepted = false;
  form->ReceiveOpenRequest(nullptr, "/w/a.pl", accepted);
  RunPosted();
  EXPECT_FALSE(form->isMinimized());
  EXPECT_TRUE(form->isMaximized());
  EXPECT_EQ(TakeLog(), TLog{"open files /w/a.pl"});
}

TEST_F(MainFormMessages, ActivationsPostOneCheckForOutsideChangesUntilItHasRun) {
  // The middle child is not registered as an editor window, so it must be missing from every list
  // of checks.
  AddMDIChild("editor1", true);
  AddMDIChild("other", false);
  AddMDIChild("editor2", true);
  // Coming back to the program arrives as two events, one to the application and one to the
  // window. Sending them separately lets the test show that the first only notes the return and
  // the second asks for the check.
  const auto activateApplication = [] {
    QApplicationStateChangeEvent event(Qt::ApplicationActive);
    QApplication::sendEvent(qApp, &event);
  };
  const auto activateWindow = [this] {
    QEvent event(QEvent::WindowActivate);
    QApplication::sendEvent(form.get(), &event);
  };

  activateWindow();
  RunPosted();
  EXPECT_TRUE(TakeLog().empty()) << "a window activated within the program checks nothing";

  // Two full activations before the event loop runs: the second finds a check already asked for
  // and must not add another.
  activateApplication();
  activateWindow();
  activateApplication();
  activateWindow();
  RunPosted();
  EXPECT_EQ(TakeLog(), (TLog{"check editor1", "check editor2"})) << "two activations, one check";

  activateApplication();
  activateWindow();
  RunPosted();
  EXPECT_EQ(TakeLog(), (TLog{"check editor1", "check editor2"})) << "the next activation after the check";

  form->setWindowState(Qt::WindowMinimized);
  activateApplication();
  activateWindow();
  RunPosted();
  EXPECT_TRUE(TakeLog().empty()) << "not while minimised";
  // Only the window is activated this time, so the check can come from nowhere but the return to
  // the program noted while the form was minimised.
  form->setWindowState(Qt::WindowNoState);
  activateWindow();
  RunPosted();
  EXPECT_EQ(TakeLog(), (TLog{"check editor1", "check editor2"})) << "still pending when it comes back";
}

TEST_F(MainFormMessages, WindowLifeMessagesReachTheListAndTheBar) {
  QWidget* child = AddMDIChild("child", false);
  // An MDI child like the first one, but its frame is hidden. It must be treated as gone from the
  // list and the bar, just like the tool window, which is no child of the form at all.
  QWidget* hiddenChild = AddMDIChild("hidden", false, false);
  QWidget tool;
  tool.setObjectName("tool");

  TellStation(QM_WINDOW_CREATED, child);
  EXPECT_EQ(TakeLog(), (TLog{"list add child", "bar add child"}));
  TellStation(QM_WINDOW_CREATED, hiddenChild);
  EXPECT_EQ(TakeLog(), (TLog{"list remove hidden", "bar remove hidden"}));
  TellStation(QM_WINDOW_CREATED, &tool);
  EXPECT_EQ(TakeLog(), (TLog{"list remove tool", "bar remove tool"}));

  // A change adds a visible child again before updating it, since the change may be that it has
  // just been shown. The list and the bar must therefore accept a window they already hold.
  TellStation(QM_WINDOW_CHANGED, child);
  EXPECT_EQ(TakeLog(), (TLog{"list add child", "bar add child", "bar update child"}));
  TellStation(QM_WINDOW_CHANGED, &tool);
  EXPECT_EQ(TakeLog(), (TLog{"list remove tool", "bar remove tool"}));

  TellStation(QM_WINDOW_DESTROYED, child);
  EXPECT_EQ(TakeLog(), (TLog{"list remove child", "bar remove child"}));
  // A window that is no MDI child any more is still taken out of both.
  TellStation(QM_WINDOW_DESTROYED, &tool);
  EXPECT_EQ(TakeLog(), (TLog{"list remove tool", "bar remove tool"}));

  // Without the bar the list must still be told, so a null link is skipped and does not end the
  // handling.
  form->Links().WindowBar = nullptr;
  TellStation(QM_WINDOW_CREATED, child);
  EXPECT_EQ(TakeLog(), TLog{"list add child"}) << "a missing part is passed over";
}

TEST_F(MainFormMessages, CloseAfterTheDebuggerClosesOnceItIsIdle) {
  form->show();
  // What the first showing does is not this test's concern.
  RunPosted();
  TakeLog();
  // Any state but 0 counts as busy here. The request to close then only asks the debugger to
  // terminate, and the form stays open and remembers it.
  debugger.state = 2;
  PostMessage(form.get(), QM_CLOSE_AFTER_DEBUGGER);
  RunPosted();
  EXPECT_EQ(TakeLog(), TLog{"terminate"});
  EXPECT_TRUE(form->isVisible());

  debugger.state = 5;
  // Called directly, as the debugger would do it from inside its own notification. State 5 is not
  // idle yet, so the waiting close has to go on waiting.
  form->DebuggerStateChange(nullptr);
  RunPosted();
  EXPECT_TRUE(form->isVisible()) << "still ending";

  debugger.state = 0;
  // The form must not close before this call returns, since the debugger is still at work in it.
  // The close comes later from the event loop, which is why the next check waits for it.
  form->DebuggerStateChange(nullptr);
  EXPECT_TRUE(form->isVisible()) << "not from inside the debugger's notification";
  ASSERT_TRUE(handlertest::RunLoopUntil([&] { return !form->isVisible(); }));
  TakeLog();

  form->show();
  // The same change from busy to idle, now with no close requested. It also shows that the earlier
  // request was used up when the form closed.
  debugger.state = 2;
  form->DebuggerStateChange(nullptr);
  debugger.state = 0;
  form->DebuggerStateChange(nullptr);
  // Runs the event loop for a while, so that a close posted by mistake would have had its chance
  // before the check.
  handlertest::RunLoopIdle(3);
  EXPECT_TRUE(form->isVisible()) << "an idle debugger closes nothing unless a close waits for it";
}

TEST_F(MainFormMessages, TheFocusComesBackToItsControlAfterMinimising) {
  auto* first = new QLineEdit(form.get());
  auto* second = new QLineEdit(form.get());
  form->show();
  second->setFocus();
  // The focus is given once the window is active, which takes the event loop. Minimising before
  // that would leave the form with no focus to remember.
  ASSERT_TRUE(handlertest::RunLoopUntil([&] { return QApplication::focusWidget() == second; }));
  form->setWindowState(Qt::WindowMinimized);
  // Moves the focus while the form is minimised, so that finding it on the second control
  // afterwards proves that the form put it back.
  first->setFocus();
  form->setWindowState(Qt::WindowNoState);
  EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(MainFormMessages, OnlyTheMainWindowHasATaskbarEntry) {
  form->show();
  auto* tool = MakeForm<TBaseToolWindow>(form.get());
  tool->show();
  // A widget has no window handle until its native window is made, which show() brings about. The
  // handles are used below, so the test stops here if one is missing.
  ASSERT_NE(form->windowHandle(), nullptr);
  ASSERT_NE(tool->windowHandle(), nullptr);
  EXPECT_EQ(form->windowType(), Qt::Window);
  // A window with a transient parent belongs to that window and gets no taskbar entry of its own.
  // The form has none, while the tool window has the form as its parent.
  EXPECT_EQ(form->windowHandle()->transientParent(), nullptr);
  EXPECT_EQ(tool->windowType(), Qt::Tool);
  EXPECT_EQ(tool->windowHandle()->transientParent(), form->windowHandle());
}

TEST_F(MainFormMessages, TheGreyedPicturesAreDrawnAgainWhenTheDesktopsColoursChange) {
  QPixmap picture(16, 16);
  picture.fill(Qt::black);
  form->MasterImageList().Add(QIcon(picture));
  form->MasterImageList().Add(QIcon(picture));
  // Adding pictures does not draw the greyed ones. The two found further down must therefore come
  // from the change of colours.
  ASSERT_EQ(form->MasterDisabledImageList().Count(), 0);
  const QPalette desktop = QApplication::palette();
  QPalette changed = desktop;
  changed.setColor(QPalette::Light, Qt::yellow);
  QApplication::setPalette(changed);
  RunPosted();
  EXPECT_EQ(form->MasterDisabledImageList().Count(), 2);
  // The palette belongs to the whole application and would colour later tests. The check above
  // does not end the test when it fails, so this line is still reached.
  QApplication::setPalette(desktop);
}

TEST_F(MainFormMessages, AHoveredMenuItemsHintIsTheStatusText) {
  QStatusTipEvent hover(QStringLiteral("ファイルを開きます"));
  QApplication::sendEvent(form.get(), &hover);
  EXPECT_EQ(form->EditorStatusBar().Text(), "ファイルを開きます");
  // An empty tip is what Qt sends when the pointer leaves the item, and it must clear the text,
  // not leave the last hint standing.
  QStatusTipEvent leave{QString()};
  QApplication::sendEvent(form.get(), &leave);
  EXPECT_EQ(form->EditorStatusBar().Text(), "");
}

// Over a toolbar button the button's long hint is the status text, on a docked toolbar and on
// one floating in its container, a window of its own.
TEST_F(MainFormMessages, AHoveredToolbarButtonsHintIsTheStatusText) {
  // Made outside the loop because the buttons of both rounds refer to it.
  TAction action;
  // The part before the bar is the short hint and the part after it the long one. Only the long
  // part may reach the status bar.
  action.SetHint("開く|ファイルを開きます");
  for (const bool floating : {false, true}) {
    SCOPED_TRACE(floating ? "floating" : "docked");
    auto* toolBar = new TNeoToolBar(nullptr, form->XControlBar(0));
    auto* button = new TNeoToolButton;
    button->SetAction(&action);
    toolBar->AddButton(button);
    if (floating) {
      ASSERT_TRUE(toolBar->ManualFloat(QRect(300, 300, 60, 30)));
      // Makes sure that the toolbar really sits in another window; otherwise the second round
      // would only repeat the docked case.
      ASSERT_NE(toolBar->window(), form.get());
    }
    // The events are sent straight to the button, so the result does not depend on where the mouse
    // really is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(form->EditorStatusBar().Text(), "ファイルを開きます");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(form->EditorStatusBar().Text(), "");
    // When floating, the container is deleted and takes the toolbar with it. When docked, window()
    // would be the main form, which the fixture owns, so only the toolbar itself is deleted.
    QWidget* made = floating ? toolBar->window() : static_cast<QWidget*>(toolBar);
    delete made;
  }
}

}  // namespace
}  // namespace qm
