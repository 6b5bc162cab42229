// A click beside a line number of a script's page, as the mouse makes it, sets a breakpoint in the
// program's session, which a run then stops at; a second click removes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <string>

#include "debug/session/debugger/PerlDebugger.h"
#include "editor/control/MOXControler.h"
#include "editor/control/MOXKernel.h"
#include "editor/window/MOXPane.h"
#include "ide/GlobalObjects.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "tests/ide/commands/DebugCommandsFixture.h"
#include "tests/ide/mainform/MainFormFixture.h"

namespace qm::test {
namespace {

using DebugCommandBreakPoint = DebugCommandWindow;

// Presses and releases the left button two pixels into the number column's marks, on the row.
void ClickBesideNumber(TMOXPane& pane, int32_t row) {
  TMOXControler& controler = pane.Controler();
  const int32_t rowHeight = controler.Kernel().RowHeight();
  const QPoint at(controler.NumberRect().Left + 2,
                  controler.TextRect().Top + (row - controler.TopRow()) * rowHeight + rowHeight / 2);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, pane.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&pane, &event);
  }
}

TEST_F(DebugCommandBreakPoint, AClickBesideALineNumberSetsABreakPointTheRunStopsAt) {
  TBaseEditorFrame* page = OpenScript("stops.pl", "my $a = 1;\nmy $b = 2;\nmy $c = 3;\nprint \"$a$b$c\\n\";\n");
  ASSERT_TRUE(page);
  TBreakPointList& points = PerlDebugger->BreakPoints();
  ClickBesideNumber(PaneOf(*page), 2);
  ASSERT_EQ(points.Count(), 1);
  EXPECT_EQ(points.Items(0).GetFileName(), page->GetFileName());
  EXPECT_EQ(points.Items(0).GetLine(), 3);

  DebugOption->SetTarget(page->GetFileName());
  ASSERT_TRUE(Run("Debug_Run"));
  ASSERT_TRUE(WaitBreak());
  EXPECT_EQ(PerlDebugger->CurrentLine(), 3);
  ASSERT_TRUE(Run("Debug_Run"));
  ASSERT_TRUE(WaitRunEnded());

  ClickBesideNumber(PaneOf(*page), 2);
  EXPECT_EQ(points.Count(), 0) << "a second click removes it";
  ASSERT_TRUE(Run("Debug_Run"));
  ASSERT_TRUE(WaitRunEnded());
  EXPECT_EQ(PerlDebugger->State(), TDebuggerState::dsIdle);
}

}  // namespace
}  // namespace qm::test
