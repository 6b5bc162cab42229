// Which script the run commands start: the debug target, the active page's file when the
// options say so, or the first editor window's file when the user agrees.
#include <gtest/gtest.h>

#include <QMessageBox>

#include <string>
#include <vector>

#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/commands/DebugCommandTexts.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/LogFrame.h"
#include "platform/rtl/Exception.h"
#include "tests/ide/commands/DebugCommandsFixture.h"
#include "tests/ide/mainform/MainFormFixture.h"

namespace qm::test {
namespace {

using DebugCommandTarget = DebugCommandWindow;

TEST_F(DebugCommandTarget, WithoutATargetOrAnEditorWindowRunTellsSoAndStartsNothing) {
  TBoxAnswerer ok(QMessageBox::Ok);
  ASSERT_TRUE(Run("Debug_Run"));
  // Comparing the whole list checks the wording and also that exactly one box came up.
  EXPECT_EQ(ok.Texts(), std::vector<std::string>{kTextNoDebugTarget});
  EXPECT_EQ(PerlDebugger->State(), TDebuggerState::dsIdle);
  EXPECT_TRUE(DebugOption->Target().empty());
  EXPECT_EQ(CurrentLogFrame(), nullptr);
}

TEST_F(DebugCommandTarget, TheFirstEditorWindowsFileBecomesTheTargetOnlyWhenTheUserAgrees) {
  struct Row {
    QMessageBox::StandardButton answer;
    bool runs;
  };
  // The order matters: No leaves the target empty for the next round. With Yes first, the target
  // would already be set and the No round's check for an empty target would fail.
  for (const Row row : {Row{QMessageBox::No, false}, Row{QMessageBox::Yes, true}}) {
    SCOPED_TRACE(row.runs ? "yes" : "no");
    const std::string name = row.runs ? "yes.pl" : "no.pl";
    TBaseEditorFrame* page = OpenScript(name, "print \"ran\\n\";\n");
    ASSERT_TRUE(page);
    // The page from the No round is not closed, so in the second round the question has to name
    // yes.pl while no.pl is still open.
    const std::string path = page->GetFileName();
    {
      // The block limits the answerer to the command itself; it is gone before the wait for the
      // script's end.
      TBoxAnswerer answer(row.answer);
      ASSERT_TRUE(Run("Debug_Run"));
      EXPECT_EQ(answer.Texts(), std::vector<std::string>{Format(kTextQuerySetDebugTarget, path)});
    }
    EXPECT_EQ(DebugOption->Target(), row.runs ? path : std::string());
    if (row.runs) {
      ASSERT_FALSE(DebugTargetHistory->Lines().empty());
      EXPECT_EQ(DebugTargetHistory->Lines().front(), path);
      ASSERT_TRUE(WaitIdle());
      ASSERT_TRUE(CurrentLogFrame());
      EXPECT_EQ(Text(*CurrentLogFrame()), "ran\n");
    } else {
      EXPECT_EQ(PerlDebugger->State(), TDebuggerState::dsIdle);
    }
  }
}

TEST_F(DebugCommandTarget, WithAutoCurFileTargetTheActivePageReplacesTheTargetWithoutAQuestion) {
  // The old target is a real script with its own output, so a wrong choice would show as "old" in
  // the log page.
  DebugOption->SetTarget(WriteScript("old.pl", "print \"old\\n\";\n"));
  TBaseEditorFrame* page = OpenScript("current.pl", "print \"current\\n\";\n");
  ASSERT_TRUE(page);
  EnvironmentOption->AutoCurFileTarget = true;
  // No question is expected. The answerer is there to record one if it comes, and to keep a box
  // from blocking the test.
  TBoxAnswerer none(QMessageBox::Cancel);
  ASSERT_TRUE(Run("Debug_Run"));
  EXPECT_TRUE(none.Texts().empty());
  EXPECT_EQ(DebugOption->Target(), page->GetFileName());
  ASSERT_TRUE(WaitIdle());
  ASSERT_TRUE(CurrentLogFrame());
  EXPECT_EQ(Text(*CurrentLogFrame()), "current\n");
}

}  // namespace
}  // namespace qm::test
