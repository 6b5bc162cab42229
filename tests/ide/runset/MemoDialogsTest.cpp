// Both memo dialogs open with the size the last one of either kind closed with, kept inside the
// screen and never below their minimum.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

#include "ide/options/WindowOption.h"
#include "ide/runset/MemoDialog.h"
#include "ide/runset/MemoDialogSize.h"
#include "ide/runset/ReadonlyMemoDialog.h"

namespace qm {
namespace {

// The two size variables are global and outlive each test, so they are put back to 300 x 220 for
// whatever runs next.
class MemoDialogsSizeTest : public ::testing::Test {
protected:
  void TearDown() override {
    MemoDialogWidth = 300;
    MemoDialogHeight = 220;
  }
};

TEST_F(MemoDialogsSizeTest, OneSizeServesBothKinds) {
  MemoDialogWidth = 300;
  MemoDialogHeight = 220;
  {
    TMemoDialog editable;
    EXPECT_EQ(editable.size(), QSize(300, 220));
    editable.show();
    editable.resize(420, 330);
    // The size is read back from the variables only after hiding, which is when closing hands it
    // over.
    editable.hide();
  }
  EXPECT_EQ(MemoDialogWidth, 420);
  EXPECT_EQ(MemoDialogHeight, 330);
  {
    TReadonlyMemoDialog readonly;
    EXPECT_EQ(readonly.size(), QSize(420, 330));
    EXPECT_TRUE(readonly.Memo1->isReadOnly());
    readonly.SetText("line\nline");
    EXPECT_EQ(readonly.Text(), "line\nline");
    readonly.show();
    readonly.resize(360, 250);
    readonly.hide();
  }
  // Opens with the size left by the read-only dialog, so sharing works in both directions.
  TMemoDialog again;
  EXPECT_EQ(again.size(), QSize(360, 250));
}

TEST_F(MemoDialogsSizeTest, AStoredSizeIsKeptBetweenTheMinimumAndTheScreen) {
  const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
  struct Row {
    int width;
    int height;
    QSize expected;
  };
  // Width and height are limited separately: in the last row only the width is cut to the screen
  // while 200 stays. The largest int shows that the limiting does not overflow.
  const Row rows[] = {
      {10, -5, {kMemoDialogSmallestSide, kMemoDialogSmallestSide}},
      {1 << 30, 1 << 30, available},
      {2147483647, 200, {available.width(), 200}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.width);
    MemoDialogWidth = row.width;
    MemoDialogHeight = row.height;
    // Never shown, so constructing it does not change the variables before the second dialog reads
    // them.
    TReadonlyMemoDialog readonly;
    EXPECT_EQ(readonly.size(), row.expected);
    TMemoDialog editable;
    EXPECT_EQ(editable.size(), row.expected);
  }
}

}  // namespace
}  // namespace qm
