/*
 * Checks the dialog that asks whether to run a CGI request: the texts it shows and the answer each
 * way of ending it gives. Execute blocks in its own event loop, so a polling timer reaches into
 * the open dialog, performs one action and lets Execute return. Each action is then compared with
 * both the returned answer and the one the dialog keeps.
 */
#include "ui/QueryRunDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace qm {
namespace {

// Runs the dialog while a timer waits for it to show, then lets act answer it.
TQueryRunAnswer QueryRunExecuteWhile(TQueryRunDialog& dialog, const std::function<void(TQueryRunDialog&)>& act) {
  bool acted = false;
  // The timer must be running before Execute is called, since its ticks are served only from
  // inside Execute's loop.
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Ticks that come before the dialog is the active modal window are skipped, as a click or key
    // sent then could be lost. The acted flag limits the action to one.
    if (acted || QApplication::activeModalWidget() != &dialog || !dialog.isVisible()) return;
    acted = true;
    poll.stop();
    act(dialog);
    // Without this forced cancel, an action that fails to end the dialog would leave Execute
    // waiting forever instead of failing the test.
    if (dialog.isVisible() && dialog.ModalResult() == TModalResult::mrNone) {
      ADD_FAILURE() << "the dialog stayed open";
      dialog.SetModalResult(TModalResult::mrCancel);
    }
  });
  poll.start();
  const TQueryRunAnswer answer = dialog.Execute();
  EXPECT_TRUE(acted);
  return answer;
}

TEST(QueryRunDialog, ShowsTheRequestItAsksAbout) {
  TQueryRunDialog dialog;
  // The URL and the post data must appear with their percent escapes untouched, while the script
  // path is given and shown with the real character.
  dialog.SetURL("file:///site/%E6%97%A5.cgi?x=1");
  dialog.SetMethodType("POST application/x-www-form-urlencoded");
  dialog.SetPostData("name=%93%FA&b=2");
  dialog.SetScript("/site/日.cgi");
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("CGI 実行"));
  EXPECT_EQ(dialog.HelpContext(), 3021);
  EXPECT_EQ(dialog.Edit1->text(), "file:///site/%E6%97%A5.cgi?x=1");
  EXPECT_EQ(dialog.Label1->text(), "POST application/x-www-form-urlencoded");
  EXPECT_EQ(dialog.Memo1->toPlainText(), "name=%93%FA&b=2");
  EXPECT_EQ(dialog.Edit3->text(), QString::fromUtf8("/site/日.cgi"));
  EXPECT_TRUE(dialog.Edit1->isReadOnly());
  EXPECT_TRUE(dialog.Memo1->isReadOnly());
  EXPECT_TRUE(dialog.Edit3->isReadOnly());
  EXPECT_EQ(dialog.RunButton->text(), QString::fromUtf8("実行"));
  EXPECT_EQ(dialog.StepButton->text(), QString::fromUtf8("ステップ実行"));
  EXPECT_EQ(dialog.CancelButton->text(), QString::fromUtf8("キャンセル"));
}

TEST(QueryRunDialog, EachWayOfEndingItGivesItsAnswer) {
  struct Case {
    const char* how;
    std::function<void(TQueryRunDialog&)> act;
    TQueryRunAnswer answer;
  };
  const Case cases[] = {
      {"run", [](TQueryRunDialog& d) { d.RunButton->click(); }, TQueryRunAnswer::Run},
      {"step", [](TQueryRunDialog& d) { d.StepButton->click(); }, TQueryRunAnswer::Step},
      {"cancel", [](TQueryRunDialog& d) { d.CancelButton->click(); }, TQueryRunAnswer::Cancel},
      {"enter", [](TQueryRunDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, TQueryRunAnswer::Run},
      {"escape", [](TQueryRunDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, TQueryRunAnswer::Cancel},
      {"close", [](TQueryRunDialog& d) { d.close(); }, TQueryRunAnswer::Cancel},
  };
  // One dialog serves all the cases, so every Execute must start without the result of the run
  // before.
  TQueryRunDialog dialog;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    EXPECT_EQ(QueryRunExecuteWhile(dialog, c.act), c.answer);
    EXPECT_EQ(static_cast<int32_t>(dialog.Answer()), static_cast<int32_t>(c.answer));
  }
  // The loop compares enum with enum and would still pass after a renumbering, so the numbers are
  // pinned here.
  EXPECT_EQ(static_cast<int32_t>(TQueryRunAnswer::Run), 1);
  EXPECT_EQ(static_cast<int32_t>(TQueryRunAnswer::Step), 6);
  EXPECT_EQ(static_cast<int32_t>(TQueryRunAnswer::Cancel), 2);
}

}  // namespace
}  // namespace qm
