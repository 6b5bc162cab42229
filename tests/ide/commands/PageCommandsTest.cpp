// The editor-page commands on the active editor window's active page.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>

#include "editor/control/MOXView.h"
#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindowEx.h"
#include "foundation/LineHistory.h"
#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/mainform/EditorPlumbing.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/LogFrame.h"
#include "platform/gui/Action.h"
#include "platform/gui/Menu.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/PopupMenu.h"
#include "tests/ide/commands/EditCommandsFixture.h"
#include "tests/ide/mainform/MainFormFixture.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {
namespace {

// Runs the commands that act on the active page of the active editor window: closing it, moving it
// to another window, protecting it, making it the debug target and choosing its character code.
// Since they take whichever page is active, a test first opens or focuses the page it means. The
// code submenu is driven through its menu items: opening it sets the check marks, and clicking an
// item sets the code. Closed windows go only once their deferred deletion is delivered.
class PageCommands : public EditCommandsWindow {
protected:
  TPerlModuleManager& Modules() { return Form().EditorPlumbing()->Modules(); }

  // The code submenu of the editor's pop-up menu.
  TMenuItem& CodeMenu() {
    TMenuItem& items = Form().EditorPopupMenu().Items();
    for (int i = 0; i < items.Count(); ++i) {
      // An item may have no action, and such items are passed over. The submenu is known by its
      // action's name, not by its caption or place.
      TBasicAction* action = items.Item(i)->Action();
      if (action && action->Name() == "Editor_CharCode") return *items.Item(i);
    }
    // The result is a reference, so there is no null to return; the throw fails the test at once.
    throw std::logic_error("no code submenu");
  }

  // Opens the submenu as the menu does and returns the tag of the one checked item (0: none).
  int OpenCodeMenu() {
    TMenuItem& menu = CodeMenu();
    // The check marks are brought up to date by this click, so reading them without it would give
    // the state of the last opening.
    menu.Click();
    // Stays 0 with no item checked and takes the tag of the first one; a second checked item turns
    // it into -1, which matches no code, so a doubled mark fails the test.
    int checked = 0;
    for (int i = 0; i < menu.Count(); ++i)
      if (menu.Item(i)->Checked()) checked = checked == 0 ? menu.Item(i)->Tag() : -1;
    return checked;
  }

  // Clicks the item whose tag is the code. A code the submenu does not offer changes nothing,
  // which the test notices by the page's code.
  void ChooseCode(int tag) {
    TMenuItem& menu = CodeMenu();
    for (int i = 0; i < menu.Count(); ++i)
      if (menu.Item(i)->Tag() == tag) menu.Item(i)->Click();
  }
};

TEST_F(PageCommands, ClosingAPageClosesItsFileAndTheLastPageItsWindow) {
  TBaseEditorFrame* first = OpenScript("first.pl", "1;\n");
  TBaseEditorFrame* second = OpenScript("second.pl", "2;\n");
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->Window(), second->Window());
  // Becomes null when the window is destroyed, so it can be checked safely after the last page has
  // gone.
  QPointer<TEditorWindow> window = first->Window();
  // The page opened last is the active one, so this closes second.pl and leaves the window to
  // first.pl.
  ASSERT_TRUE(Run("Editor_ClosePage"));
  EXPECT_FALSE(Modules().FindFile(EditCommandsFile("second.pl")));
  EXPECT_EQ(window->PageCount(), 1);
  Focus(*first);
  ASSERT_TRUE(Run("Editor_ClosePage"));
  EXPECT_FALSE(Modules().FindFile(EditCommandsFile("first.pl")));
  // The empty window is deleted later, not within the command, so the deletion has to be delivered
  // before the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST_F(PageCommands, AModifiedPageStaysWhenTheCloseQuestionIsCancelled) {
  TBaseEditorFrame* page = OpenScript("kept.pl", "1;\n");
  ASSERT_TRUE(page);
  ViewOf(*page).InsertText({0, 0}, u"x", 1);
  TBoxAnswerer answerer(QMessageBox::Cancel);
  // Run tells that the command was carried out, not that the page closed: it is true here although
  // the question was cancelled.
  ASSERT_TRUE(Run("Editor_ClosePage"));
  EXPECT_EQ(answerer.Texts().size(), 1u);
  EXPECT_TRUE(Modules().FindFile(EditCommandsFile("kept.pl")));
}

TEST_F(PageCommands, AnotherWindowTakesThePageOnlyWhenItsWindowHasMore) {
  TBaseEditorFrame* first = OpenScript("one.pl", "1;\n");
  ASSERT_TRUE(first);
  // A window with a single page has nothing to split off; moving it would only swap one window for
  // another.
  EXPECT_FALSE(Enabled("Editor_OpenOtherWindow"));
  TBaseEditorFrame* second = OpenScript("two.pl", "2;\n");
  ASSERT_TRUE(second);
  // Kept from before the move, because the page's Window() gives the new one afterwards.
  TEditorWindow* old = second->Window();
  ASSERT_TRUE(Run("Editor_OpenOtherWindow"));
  ASSERT_TRUE(second->Window());
  EXPECT_NE(second->Window(), old);
  EXPECT_EQ(second->Window()->Pages(0), second);
  EXPECT_EQ(old->PageCount(), 1);
  EXPECT_EQ(old->Pages(0), first);
}

TEST_F(PageCommands, WriteProtectionTogglesAndShowsAsChecked) {
  TBaseEditorFrame* page = OpenScript("protect.pl", "1;\n");
  ASSERT_TRUE(page);
  EXPECT_FALSE(Checked("Editor_WriteProtect"));
  ASSERT_TRUE(Run("Editor_WriteProtect"));
  EXPECT_TRUE(page->IsWriteProtected());
  EXPECT_TRUE(Checked("Editor_WriteProtect"));
  // A protected page refuses the line tool.
  Focus(*page);
  // The command is still enabled and runs, but the text stays "1;" without a comment mark.
  ASSERT_TRUE(Run("Edit_Comment"));
  EXPECT_EQ(Text(*page), "1;\n");
  ASSERT_TRUE(Run("Editor_WriteProtect"));
  EXPECT_FALSE(page->IsWriteProtected());
}

TEST_F(PageCommands, TheDebugTargetIsTheActivePagesFile) {
  TBaseEditorFrame* page = OpenScript("target.pl", "1;\n");
  ASSERT_TRUE(page);
  ASSERT_TRUE(Run("Editor_SetDebugTarget"));
  EXPECT_EQ(DebugOption->Target(), EditCommandsFile("target.pl"));
  // Has to stop the test when the history is empty, since front() of an empty list is undefined.
  ASSERT_FALSE(DebugTargetHistory->Lines().empty());
  EXPECT_EQ(DebugTargetHistory->Lines().front(), EditCommandsFile("target.pl"));
}

// The tabs of every window show the new target, and a window behind whose tab strip is laid out
// again does not come up; nor does one whose page is saved.
TEST_F(PageCommands, SettingTheDebugTargetOrSavingAllLeavesTheActiveWindowInFront) {
  TBaseEditorFrame* first = OpenScript("behind.pl", "1;\n");
  TBaseEditorFrame* second = OpenScript("front.pl", "2;\n");
  ASSERT_TRUE(first && second);
  // Moves front.pl, the active page, to a window of its own and leaves behind.pl in the old one.
  ASSERT_TRUE(Run("Editor_OpenOtherWindow"));
  ASSERT_NE(first->Window(), second->Window());
  Focus(*second);
  // Checks both the active MDI window and the keyboard focus, as a window could stay in front and
  // still lose the keys.
  const auto expectFrontUnchanged = [&](const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(Form().MDIArea()->activeSubWindow()->widget(), second->Window());
    EXPECT_TRUE(PaneOf(*second).hasFocus());
  };
  ASSERT_TRUE(Run("Editor_SetDebugTarget"));
  EXPECT_EQ(DebugOption->Target(), EditCommandsFile("front.pl"));
  expectFrontUnchanged("the debug target");

  for (TBaseEditorFrame* page : {first, second}) {
    page->MOXWindowEx1().GetView(3)->InsertText({0, 0}, u"#", 1);
    // The text went straight into the view, so the document is told to bring its modified mark up
    // to date; save-all would otherwise have no changed page to work on.
    page->MOXDocManager1().UpdateModified();
  }
  ASSERT_TRUE(Run("File_SaveAll"));
  EXPECT_FALSE(first->IsModified() || second->IsModified());
  expectFrontUnchanged("saving all");
}

TEST_F(PageCommands, TheCodeSubmenuSetsASourcePagesSaveCode) {
  TBaseEditorFrame* page = OpenScript("code.pl", "print 1;\n");
  ASSERT_TRUE(page);
  const int shown = OpenCodeMenu();
  // Code 0 has no item of its own and is shown as item 1, so a page with code 0 is expected to
  // give 1 and other codes their own number.
  EXPECT_EQ(shown, std::max(static_cast<int>(page->SaveCharCode()), 1));
  ChooseCode(static_cast<int>(TCharCode::ccEUCJP));
  EXPECT_EQ(page->SaveCharCode(), TCharCode::ccEUCJP);
  EXPECT_EQ(OpenCodeMenu(), static_cast<int>(TCharCode::ccEUCJP));
  EXPECT_TRUE(page->IsModified()) << "a new save code is a change to save";
}

TEST_F(PageCommands, TheCodeSubmenuDecodesAnOutputPageAgain) {
  auto* output = dynamic_cast<TLogFrame*>(Modules().NewLog());
  ASSERT_TRUE(output);
  Focus(*output);
  const std::string bytes = "\xe6\x97\xa5\xe6\x9c\xac\n";  // "日本" in UTF-8
  output->Append(bytes.data(), static_cast<int64_t>(bytes.size()));
  // The page starts with code 0, which the submenu again shows as item 1.
  EXPECT_EQ(OpenCodeMenu(), static_cast<int>(TCharCode::ccSJIS)) << "code 0 shows as Shift_JIS";
  ChooseCode(static_cast<int>(TCharCode::ccUTF8n));
  // The bytes already received are decoded anew: e6 97 a5 gives the first character and e6 9c ac
  // the second. The choice therefore works on output that is already there, not only on what comes
  // later.
  EXPECT_EQ(Text(*output), "日本\n");
  EXPECT_EQ(OpenCodeMenu(), static_cast<int>(TCharCode::ccUTF8n));
  // Only source pages are protected or made the target.
  EXPECT_FALSE(Enabled("Editor_WriteProtect"));
  EXPECT_FALSE(Enabled("Editor_SetDebugTarget"));
  EXPECT_TRUE(Enabled("Editor_ClosePage"));
}

}  // namespace
}  // namespace qm::test
