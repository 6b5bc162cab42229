// The program's breakpoint window: made with the main window over the debugger's breakpoints, the
// source pages' debugger site, and "Debug_AddBreakPoint" opens its dialog on the active page.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "debug/session/BreakPointList.h"
#include "editor/control/MOXView.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalObjects.h"
#include "ide/debugwin/BreakPointSetDialog.h"
#include "ide/debugwin/BreakPointWindow.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PageDebugSite.h"
#include "tests/ide/commands/EditCommandsFixture.h"
#include "tests/ide/commands/EditCommandsModal.h"

namespace qm::test {
namespace {

using BreakPointWindowInProgram = EditCommandsWindow;

// Follows one breakpoint through the running program's global objects. The command opens the
// dialog with the active page's file and caret line, OK puts a breakpoint into the debugger's
// list, and the page finds that same object at its row. Toggling rows on the page then changes the
// list and the window's rows together, since the window serves the pages as their debugger site.
TEST_F(BreakPointWindowInProgram, TheAddCommandPresetsTheActivePageAndTheNumberColumnGoesThroughTheWindow) {
  auto* window = dynamic_cast<TBreakPointWindow*>(BreakPointWindow);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Name(), "BreakPointWindow");
  EXPECT_EQ(PageDebugSite(), window);
  EXPECT_EQ(&window->List(), &PerlDebugger->BreakPoints());

  auto* page = dynamic_cast<TEditorFrame*>(OpenScript("bp.pl", "my $i = 1;\n$i++;\nprint $i;\n"));
  ASSERT_NE(page, nullptr);
  page->MOXWindowEx1().GetActiveView()->Controler().MoveCaretTo({1, 0}, false);
  std::string shownFile;
  std::string shownLine;
  // The command does not return while its dialog is open, so the second function has to fill in
  // the dialog and press OK during the first.
  AnswerModal<TBreakPointSetDialog>([this] { EXPECT_TRUE(Run("Debug_AddBreakPoint")); },
                                    [&](TBreakPointSetDialog& dialog) {
                                      shownFile = dialog.FileName();
                                      shownLine = dialog.ComboBox2->currentText().toStdString();
                                      dialog.SetCondition("$i == 2");
                                      dialog.ComboBox4->setEditText("3");
                                      dialog.Button1->click();
                                    });
  EXPECT_EQ(shownFile, page->GetFileName());
  EXPECT_EQ(shownLine, "2");
  TBreakPointList& list = PerlDebugger->BreakPoints();
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Items(0).GetCondition(), "$i == 2");
  EXPECT_EQ(list.Items(0).PassCount(), 3);
  EXPECT_EQ(page->BreakPointAtRow(1), &list.Items(0));

  page->ToggleBreakPoint(2);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(window->Rows().Count(), 2);
  page->ToggleBreakPoint(1);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(window->Rows().At(0)->GetLine(), 3);
}

}  // namespace
}  // namespace qm::test
