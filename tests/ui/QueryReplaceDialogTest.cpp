// The replace prompt: its answers, its captions and its progress.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include <cstdint>

#include "ui/QueryReplaceDialog.h"
#include "ui/XProgressBar.h"

namespace qm {
namespace {

TEST(QueryReplacePrompt, EachButtonGivesItsAnswerOnceAndClosingCancels) {
  TQueryReplaceDialog dialog;
  dialog.AfterConstruction();
  EXPECT_EQ(dialog.windowTitle(), "置換");
  // Each button is clicked while the same prompt stays open, so a row also shows that the previous
  // answer did not linger.
  struct {
    QPushButton* button;
    const char* caption;
    uint16_t answer;
  } const rows[] = {{dialog.Button1, "はい(&Y)", 6}, {dialog.Button2, "いいえ(&N)", 7},
                    {dialog.Button3, "キャンセル", 2}, {dialog.Button4, "すべて(&A)", 8}};
  dialog.ShowPrompt();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.TakeAnswer(), 0) << "no answer before the user chose";
  for (const auto& row : rows) {
    EXPECT_EQ(row.button->text(), QString::fromUtf8(row.caption));
    row.button->click();
    EXPECT_EQ(dialog.TakeAnswer(), row.answer) << row.caption;
    EXPECT_EQ(dialog.TakeAnswer(), 0) << "taking the answer resets it";
  }
  // Closing records 2, the same answer as Button3, but leaves the window up. Only EndPrompt hides
  // it, so a run has to call that on every way out.
  dialog.close();
  EXPECT_EQ(dialog.TakeAnswer(), 2);
  EXPECT_TRUE(dialog.isVisible()) << "the run ends the prompt, not the window's close";
  dialog.EndPrompt();
  EXPECT_FALSE(dialog.isVisible());
}

TEST(QueryReplacePrompt, ProgressStaysOnTheBarWhateverTheTotal) {
  TQueryReplaceDialog dialog;
  dialog.AfterConstruction();
  // The position is done x 1024 / total, cut to a whole number: 5 of 10 gives 512. Done is held to
  // 0..total, so 12 of 10 gives 1024 and -1 gives 0, and a total of zero or less gives 0. In the
  // last row the product needs more than 32 bits, and 511.99... becomes 511.
  struct {
    int32_t done;
    int32_t total;
    int expected;
  } const rows[] = {
      {0, 10, 0},    {5, 10, 512},   {10, 10, 1024},        {3, 0, 0},        {3, -4, 0},
      {12, 10, 1024}, {-1, 10, 0}, {INT32_MAX, INT32_MAX, 1024}, {INT32_MAX / 2, INT32_MAX, 511},
  };
  for (const auto& row : rows) {
    dialog.SetProgress(row.done, row.total);
    EXPECT_EQ(dialog.XProgressBar1->Position(), row.expected) << row.done << " of " << row.total;
  }
  EXPECT_EQ(dialog.XProgressBar1->Max(), 1024);
  // While everything is replaced, cancelling is the only choice.
  EXPECT_FALSE(dialog.Button1->isEnabled());
  EXPECT_TRUE(dialog.Button3->isEnabled());
  // ShowPrompt undoes what SetProgress left behind: the last row put the bar at 511 and the answer
  // buttons were disabled.
  dialog.ShowPrompt();
  EXPECT_TRUE(dialog.Button1->isEnabled());
  EXPECT_EQ(dialog.XProgressBar1->Position(), 0);
  dialog.EndPrompt();
}

TEST(QueryReplacePrompt, TheBarShowsWithItsHeightAndTheWindowEndsFourPixelsBelowIt) {
  TQueryReplaceDialog dialog;
  dialog.AfterConstruction();
  dialog.ShowPrompt();
  const QRect bar = dialog.XProgressBar1->geometry();
  EXPECT_EQ(bar.height(), 18);
  EXPECT_GT(bar.top(), dialog.Button1->geometry().bottom()) << "below the buttons";
  // QRect::bottom() is the last row inside the rectangle, hence the + 1 before measuring the gap.
  EXPECT_EQ(dialog.height() - (bar.bottom() + 1), 4);
  dialog.EndPrompt();
}

TEST(QueryReplacePrompt, StartingServesEventsUntilTheRunEnds) {
  TQueryReplaceDialog dialog;
  dialog.AfterConstruction();
  bool shownMeanwhile = false;
  // The timer has to be set before StartPrompt, which returns only after the prompt ends. A zero
  // timer fires only when events are served, so the flag proves that StartPrompt serves them.
  QTimer::singleShot(0, &dialog, [&] {
    shownMeanwhile = dialog.isVisible();
    dialog.EndPrompt();
  });
  dialog.StartPrompt();
  EXPECT_TRUE(shownMeanwhile);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace qm
