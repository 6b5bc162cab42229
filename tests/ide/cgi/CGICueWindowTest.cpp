/*
 * Drives the window that lists waiting CGI requests through its commands and checks the effects on
 * the queue, the list and the browser windows. Most tests use a queue of their own, recording
 * windows in place of browsers, and a counter in place of the call that starts the next request,
 * so no script runs. Requests go into the queue, the list model follows it, and cancelling one
 * posts a page to the window that submitted it. The last tests turn to the global objects: the
 * main form's queue window and the removal of work files.
 */
#include "ide/cgi/CGICueWindow.h"

#include <gtest/gtest.h>

#include <QToolBar>
#include <QTreeView>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "debug/cgi/CGICueManager.h"
#include "debug/cgi/CGIRequestWindow.h"
#include "debug/cgi/TextHTML.h"
#include "foundation/RegStore.h"
#include "ide/GlobalObjects.h"
#include "ide/cgi/CGICueListModel.h"
#include "ide/mainform/MainForm.h"
#include "ide/mainform/MainWindowCreation.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/BasicAction.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/PopupMenu.h"
#include "tests/ide/mainform/MainFormFixture.h"
#include "tests/support/TestEnvironment.h"
#include "platform/os/Registry.h"
#include "ui/LtAction.h"

namespace qm {
namespace {

// A key used by this test alone, so that saving and deleting the window's settings touches no
// others.
const std::string kCGICueKey = "Software\\Quarnel\\Test\\CGICueWindow";

// A browser window that notes the pages it is asked to show.
class CGICueRecordingWindow : public TCGIRequestWindow {
public:
  void PostText(const std::string& text, const std::string& url, const std::string& frame,
                const std::string& query) override {
    // The order text, address, frame, query is the one the expected vectors below are written in.
    posted.push_back({text, url, frame, query});
  }
  std::vector<std::vector<std::string>> posted;
};

// The window is stored as a plain pointer and must live as long as the request is queued. The
// fields not set here keep their defaults.
TCGICue CGICueOf(const std::string& script, uint8_t method, const std::string& data, const std::string& frame,
                 TCGIRequestWindow* window) {
  TCGICue cue;
  cue.Script = script;
  cue.Method = method;
  cue.Data = data;
  cue.Frame = frame;
  cue.Window = window;
  return cue;
}

std::string CancelledPage(const std::string& script) {
  return MakeTextHTML("\"" + script + "\"の実行はキャンセルされました");
}

// The window is built on the fixture's queue, which is declared before it and so is destroyed
// after it.
class CGICueWindowTest : public testing::Test {
protected:
  void SetUp() override { window = MakeWindow(); }
  // Destroys the window while the browsers are still there. Left to the members' own order, they
  // would go before it.
  void TearDown() override { window.reset(); }

  std::unique_ptr<TCGICueWindow> MakeWindow() {
    auto made = std::make_unique<TCGICueWindow>(nullptr, &queue);
    // The name matters beyond lookup: it is the first part of the value name under which the
    // toolbar's visibility is stored.
    made->SetName("CGICueWindow");
    // Counts the calls and starts nothing, so a test can tell whether a command asked for the next
    // request.
    made->StartNextRequest = [this] { ++started; };
    return made;
  }
  TLtAction& Command(const std::string& name) {
    for (int i = 0; i < window->Actions().ActionCount(); ++i) {
      if (window->Actions().Action(i)->Name() == name) return *static_cast<TLtAction*>(window->Actions().Action(i));
    }
    ADD_FAILURE() << name << " is missing";
    // A reference must be returned, so there is nothing to give back for an unknown name. The
    // exception ends the test after the failure has been noted.
    throw std::logic_error(name);
  }
  bool Enabled(const std::string& name) {
    TLtAction& action = Command(name);
    // The enabled state is worked out by the update, so reading it without this call could give
    // the state from before the last change to the queue or selection.
    action.Update();
    return action.Enabled();
  }
  void Run(const std::string& name) { EXPECT_TRUE(Command(name).Execute()) << name; }
  QString Cell(int row, int column) const {
    return window->List().model()->index(row, column).data().toString();
  }

  TCGICueManager queue;
  std::unique_ptr<TCGICueWindow> window;
  CGICueRecordingWindow browser;
  CGICueRecordingWindow otherBrowser;
  int started = 0;
};

TEST_F(CGICueWindowTest, TheListShowsEachWaitingRequestWithThePictureOfItsMethod) {
  QAbstractItemModel& rows = *window->List().model();
  EXPECT_EQ(rows.rowCount(), 0);
  ASSERT_EQ(rows.columnCount(), 3);
  EXPECT_EQ(rows.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("スクリプト"));
  EXPECT_EQ(rows.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("パラメータ"));
  EXPECT_EQ(rows.headerData(2, Qt::Horizontal).toString(), QString::fromUtf8("フレーム"));

  // Puts both additions into one update; the rows are checked after it has ended.
  queue.BeginUpdate();
  queue.Add(CGICueOf("/site/日本.cgi", cmGet, "q=%93%FA", "", &browser));
  queue.Add(CGICueOf("/site/post.pl", cmPost, "a=1&b=2", "right", &browser));
  queue.EndUpdate();
  ASSERT_EQ(rows.rowCount(), 2);
  EXPECT_EQ(Cell(0, 0), QString::fromUtf8("/site/日本.cgi"));
  // The parameters are shown as they were sent, with the percent codes left undecoded.
  EXPECT_EQ(Cell(0, 1), "q=%93%FA");
  EXPECT_EQ(Cell(1, 1), "a=1&b=2");
  EXPECT_EQ(Cell(1, 2), "right");
  // The picture depends on the method and is read from the first column: 0 for the GET request and
  // 1 for the POST request.
  EXPECT_EQ(rows.index(0, 0).data(TCGICueListModel::ImageIndexRole).toInt(), 0);
  EXPECT_EQ(rows.index(1, 0).data(TCGICueListModel::ImageIndexRole).toInt(), 1);

  // Removing the first request moves the second up, so row 0 must now show the other script.
  queue.Delete(0);
  ASSERT_EQ(rows.rowCount(), 1);
  EXPECT_EQ(Cell(0, 0), "/site/post.pl");
}

TEST_F(CGICueWindowTest, ResumeAndStopSwitchTheQueueAndOnlyResumeStartsTheNextRequest) {
  EXPECT_TRUE(window->Active());
  // A new window is active, so there is nothing to resume. With the queue empty, deleting and
  // clearing are off too, while the toolbar command does not depend on the queue.
  EXPECT_FALSE(Enabled("CGI_Resume"));
  EXPECT_TRUE(Enabled("CGI_Stop"));
  EXPECT_FALSE(Enabled("CGI_Delete"));
  EXPECT_FALSE(Enabled("CGI_Clear"));
  EXPECT_TRUE(Enabled("CGI_ToggleToolbar"));

  queue.Add(CGICueOf("/site/a.cgi", cmGet, "x=1", "", &browser));
  Run("CGI_Stop");
  EXPECT_FALSE(window->Active());
  EXPECT_TRUE(Enabled("CGI_Resume"));
  EXPECT_FALSE(Enabled("CGI_Stop"));
  // A running request goes on and the waiting one stays: stopping touches neither.
  EXPECT_EQ(started, 0);
  EXPECT_EQ(queue.Count(), 1);
  EXPECT_TRUE(browser.posted.empty());

  Run("CGI_Resume");
  EXPECT_TRUE(window->Active());
  // The count was still 0 after the stop, so this one start comes from resuming.
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(Enabled("CGI_Resume"));
  EXPECT_TRUE(Enabled("CGI_Stop"));
}

TEST_F(CGICueWindowTest, DeleteCancelsTheSelectedRequestInTheFrameThatSubmittedIt) {
  queue.BeginUpdate();
  queue.Add(CGICueOf("/site/a.cgi", cmGet, "x=1", "", &browser));
  queue.Add(CGICueOf("/site/b.cgi", cmPost, "y=2", "main", &browser));
  queue.Add(CGICueOf("/site/c.cgi", cmGet, "", "", &browser));
  queue.EndUpdate();
  EXPECT_TRUE(Enabled("CGI_Clear"));
  // Clearing needs just a request in the queue, deleting needs a selected one as well, so the two
  // differ until a row is selected.
  EXPECT_FALSE(Enabled("CGI_Delete"));
  window->Select(1);
  EXPECT_TRUE(Enabled("CGI_Delete"));

  Run("CGI_Delete");
  ASSERT_EQ(browser.posted.size(), 1u);
  // The page names the script, the script also serves as the address, and the request's data is
  // passed as the query. The frame is the request's own, so the page lands where the answer would
  // have gone.
  EXPECT_EQ(browser.posted[0], (std::vector<std::string>{CancelledPage("/site/b.cgi"), "/site/b.cgi", "main", "y=2"}));
  ASSERT_EQ(queue.Count(), 2);
  // The middle one of three was removed, so checking both neighbours shows that the right request
  // went and the order held.
  EXPECT_EQ(queue.Items(0)->Script, "/site/a.cgi");
  EXPECT_EQ(queue.Items(1)->Script, "/site/c.cgi");
  EXPECT_EQ(window->List().model()->rowCount(), 2);
}

// The two requests come from different windows and differ in frame and data, so a page sent to the
// wrong window or with the other's values would show up.
TEST_F(CGICueWindowTest, ClearShowsOneCancellationInEachSubmittingWindow) {
  queue.BeginUpdate();
  queue.Add(CGICueOf("/site/a.cgi", cmGet, "x=1", "left", &browser));
  queue.Add(CGICueOf("/site/b.pl", cmPost, "y=2", "", &otherBrowser));
  queue.EndUpdate();
  Run("CGI_Clear");
  EXPECT_EQ(browser.posted, (std::vector<std::vector<std::string>>{{CancelledPage("/site/a.cgi"), "/site/a.cgi", "left", "x=1"}}));
  EXPECT_EQ(otherBrowser.posted, (std::vector<std::vector<std::string>>{{CancelledPage("/site/b.pl"), "/site/b.pl", "", "y=2"}}));
  EXPECT_EQ(queue.Count(), 0);
  EXPECT_EQ(window->List().model()->rowCount(), 0);
  EXPECT_FALSE(Enabled("CGI_Clear"));
}

TEST_F(CGICueWindowTest, TheToolbarsVisibilityIsKeptWithTheWindowsSettings) {
  {
    TRegistry registry;
    // Removes what an earlier run may have saved, so the first load finds no stored visibility and
    // the toolbar must be shown by default.
    registry.DeleteKey("\\" + kCGICueKey);
    TRegStoreReader reader(HKEY_CURRENT_USER, kCGICueKey);
    window->LoadState(reader);
  }
  EXPECT_FALSE(window->ToolBar().isHidden());
  // The check mark, like the enabled state, follows the toolbar only when the command is updated,
  // so an update comes before each look at it.
  Command("CGI_ToggleToolbar").Update();
  EXPECT_TRUE(Command("CGI_ToggleToolbar").Checked());
  Run("CGI_ToggleToolbar");
  EXPECT_TRUE(window->ToolBar().isHidden());
  Command("CGI_ToggleToolbar").Update();
  EXPECT_FALSE(Command("CGI_ToggleToolbar").Checked());
  {
    // The writer has its own block and commits inside it, so it is gone before the reader below
    // opens the same key.
    TRegStoreWriter writer(HKEY_CURRENT_USER, kCGICueKey);
    window->SaveState(writer);
    writer.Commit();
  }
  {
    TRegStoreReader reader(HKEY_CURRENT_USER, kCGICueKey);
    EXPECT_FALSE(reader.ReadBool("CGICueWindow.ToolBar + Visible"));
  }
  // A second window starts with its toolbar shown, so finding it hidden after the load proves that
  // the state came from the store.
  window = MakeWindow();
  TRegStoreReader reader(HKEY_CURRENT_USER, kCGICueKey);
  window->LoadState(reader);
  EXPECT_TRUE(window->ToolBar().isHidden());
}

TEST_F(CGICueWindowTest, ThePopUpMenuAndTheToolbarOfferTheWindowsCommands) {
  std::vector<std::string> menu;
  TMenuItem& items = window->PopupMenu().Items();
  // An item without a command is noted as "-", which makes the separators' places part of the
  // comparison.
  for (int i = 0; i < items.Count(); ++i) menu.push_back(items.Item(i)->Action() ? items.Item(i)->Action()->Name() : "-");
  EXPECT_EQ(menu, (std::vector<std::string>{"CGI_Resume", "CGI_Stop", "-", "CGI_Delete", "CGI_Clear", "-",
                                            "CGI_ToggleToolbar", "-", "ToolWindow_ToggleDock", "ToolWindow_ToggleView"}));
  std::vector<std::string> buttons;
  for (QObject* child : window->ToolBar().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // A QToolBar can have direct children of its own, such as the extension button, so only those
    // named after a command are taken.
    if (child->objectName().startsWith("CGI_")) buttons.push_back(child->objectName().toStdString());
  }
  EXPECT_EQ(buttons, (std::vector<std::string>{"CGI_Resume", "CGI_Stop", "CGI_Delete", "CGI_Clear"}));
}

// The window hooks itself into the queue's OnChange. It has to unhook when destroyed, or the Add
// below would call into a window that no longer exists.
TEST(CGICueWindowEndTest, TheQueueOutlivingItsWindowNoLongerCallsIt) {
  TCGICueManager queue;
  {
    TCGICueWindow window(nullptr, &queue);
  }
  EXPECT_FALSE(queue.OnChange);
  queue.Add(TCGICue{});
  EXPECT_EQ(queue.Count(), 1);
}

class CGICueWindowInMainForm : public test::MainFormFixture {
protected:
  // Tool window makers are registered outside the fixture and would reach later tests, so these
  // two are replaced with empty ones before the base class cleans up.
  void TearDown() override {
    SetToolWindowMaker(TToolWindowKind::Messages, {});
    SetToolWindowMaker(TToolWindowKind::CGIQueue, {});
    test::MainFormFixture::TearDown();
  }
};

TEST_F(CGICueWindowInMainForm, TheMainWindowsQueueWindowServesTheGlobalQueueAndResumesThroughTheRunPath) {
  // Comes before the main form is made, so that the form can build the real queue window with the
  // registered maker.
  RegisterBuiltToolWindows();
  TMainForm& main = MakeMainForm();
  auto* cgiWindow = dynamic_cast<TCGICueWindow*>(main.ToolWindow(TToolWindowKind::CGIQueue));
  ASSERT_NE(cgiWindow, nullptr);
  EXPECT_EQ(cgiWindow, CGICueWindow);
  EXPECT_EQ(cgiWindow->Name(), "CGICueWindow");
  EXPECT_EQ(cgiWindow->Queue(), CGICueManager.get());
  // Goes to the global queue and not through the window, so the new row shows that the window
  // listens to that queue.
  CGICueManager->Add(TCGICue{});
  EXPECT_EQ(cgiWindow->List().model()->rowCount(), 1);
  // Making the main form may already have recorded calls; emptying the list leaves only the one
  // that the hook causes.
  calls.clear();
  cgiWindow->StartNextRequest();
  EXPECT_EQ(calls, std::vector<std::string>{"StartNextRequest"});
}

TEST(CGICueWorkFiles, TheProgramsWorkFilesAreRemovedWhenItsObjectsGo) {
  CreateGlobalObjects();
  // Fatal, because the next line dereferences the manager.
  ASSERT_TRUE(HTMLWorkFileManager);
  const std::string fileName = HTMLWorkFileManager->CreateWorkFile("/s/a.cgi?x=1", test::TestFolder().string(), ".html");
  EXPECT_EQ(std::filesystem::path(fileName).filename().string().substr(0, 3), "qnw");
  EXPECT_TRUE(std::filesystem::exists(fileName));
  // Freeing the objects must take the file along: it existed a moment ago and nothing else in the
  // test deletes it.
  FreeGlobalObjects();
  EXPECT_FALSE(std::filesystem::exists(fileName));
  EXPECT_FALSE(HTMLWorkFileManager);
  EXPECT_FALSE(CGICueManager);
}

}  // namespace
}  // namespace qm
