// The code explorer with source pages: the active page's tree shown, the idle rebuild under a
// manual clock, the jump command, and trees that outlive the window or go with their page.
#include <gtest/gtest.h>

#include <memory>

#include "ide/pages/CodeExplore.h"
#include "ide/pages/CodeTreeView.h"
#include "ide/pages/EditorFrame.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/TickClock.h"
#include "tests/ide/pages/SourcePageSupport.h"
#include "ui/LtAction.h"

namespace qm {
namespace {

// The explorer is made before any page. Pages are locals of the tests, so they are destroyed
// before TearDown takes the explorer away, except where a test closes the explorer itself.
class CodeExploreTest : public testing::Test, public test::TSourcePageTestBase {
protected:
  void SetUp() override { explorer_ = std::make_unique<TCodeExplore>(); }
  void TearDown() override { explorer_.reset(); }

  std::unique_ptr<TCodeExplore> explorer_;
};

TEST_F(CodeExploreTest, TheActivePagesTreeShowsAndTheDummyOtherwise) {
  EXPECT_EQ(CodeExplore(), explorer_.get());
  // With no page active the explorer shows its own placeholder tree.
  EXPECT_EQ(explorer_->CurrentTree(), &explorer_->DummyTreeView());
  auto first = NewPage("/tmp/first.pl", u"sub one {}\n");
  auto second = NewPage("/tmp/second.pl", u"sub two {}\n");
  first->Activated();
  EXPECT_EQ(explorer_->CurrentTree(), &first->CodeTree());
  EXPECT_TRUE(first->CodeTree().isVisibleTo(explorer_.get()));
  second->Activated();
  EXPECT_EQ(explorer_->CurrentTree(), &second->CodeTree());
  // The first page's tree still exists after the switch; it is just no longer visible in the
  // explorer.
  EXPECT_FALSE(first->CodeTree().isVisibleTo(explorer_.get()));
  second.reset();
  EXPECT_EQ(explorer_->CurrentTree(), &explorer_->DummyTreeView()) << "a page closing takes its tree away";
  // The refresh handler goes with the page that was active, so nothing is left to call into a
  // destroyed page.
  EXPECT_FALSE(explorer_->OnRefresh);
  first->Activated();
  EXPECT_EQ(explorer_->CurrentTree(), &first->CodeTree());
}

TEST_F(CodeExploreTest, TypingNeverRebuildsAndHalfASecondAfterTheLastKeyRebuildsOnce) {
  // Time stands still except for Advance, so the 500 ms wait can be tested to the millisecond.
  TManualTickClock clock;
  // Declared before the page: the page's tree resets its model once more as it is destroyed.
  int rebuilds = 0;
  const auto page = NewPage("/tmp/typing.pl", u"sub a {}\n");
  page->Activated();
  QObject::connect(page->CodeTree().model(), &QAbstractItemModel::modelReset, [&] { ++rebuilds; });
  // Activating a page whose tree is out of date already starts the wait, without any key being
  // typed.
  EXPECT_TRUE(explorer_->IdlePending());
  clock.Advance(499);
  EXPECT_EQ(rebuilds, 0);
  clock.Advance(1);
  EXPECT_EQ(rebuilds, 1);
  EXPECT_FALSE(explorer_->IdlePending());

  const std::u16string typed = u"sub bee {}\n";
  // Eleven keys at 300 ms apart take 3300 ms in all, yet no gap reaches 500 ms, because each key
  // starts the wait afresh.
  for (size_t i = 0; i < typed.size(); ++i) {
    Type(*page, {1, static_cast<int32_t>(i)}, typed.substr(i, 1));
    clock.Advance(300);
  }
  EXPECT_EQ(rebuilds, 1) << "no rebuild while the keys come";
  EXPECT_TRUE(page->TreeDirty());
  // The 300 ms after the last key count too: 300 + 199 is 499, and one more millisecond makes the
  // rebuild due.
  clock.Advance(199);
  EXPECT_EQ(rebuilds, 1);
  clock.Advance(1);
  EXPECT_EQ(rebuilds, 2) << "one rebuild 500 ms after the last key";
  EXPECT_EQ(page->CodeTree().topLevelItem(0)->child(0)->childCount(), 2) << "a and bee";
  clock.Advance(5000);
  EXPECT_EQ(rebuilds, 2);
}

TEST_F(CodeExploreTest, CaretMovesPostponeAPendingRebuild) {
  TManualTickClock clock;
  const auto page = NewPage("/tmp/caret.pl", u"sub a {}\nsub b {}\n");
  page->Activated();
  clock.Advance(400);
  // The caret moves 400 ms into the wait, so the rebuild is due at 900 ms instead of 500. At 800
  // ms the tree is still out of date, and the last 100 ms bring the rebuild.
  page->MOXWindowEx1().GetView(3)->Controler().MoveCaretTo({1, 0}, false);
  clock.Advance(400);
  EXPECT_TRUE(page->TreeDirty());
  clock.Advance(100);
  EXPECT_FALSE(page->TreeDirty());
}

TEST_F(CodeExploreTest, TheJumpCommandFollowsTheSelection) {
  const auto page = NewPage("/tmp/jmp.pl", u"print 1;\nsub here {}\n");
  page->Activated();
  page->RefreshTree();
  TAction* action = nullptr;
  for (int i = 0; i < explorer_->Actions().ActionCount(); ++i)
    if (explorer_->Actions().Action(i)->Name() == "CodeExplore_Jmp")
      action = static_cast<TAction*>(explorer_->Actions().Action(i));
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->Caption(), "エディタの表示(&V)");
  // The enabled state is worked out in Update, so it has to be called again after the selection
  // changes.
  action->Update();
  EXPECT_FALSE(action->Enabled());
  TCodeTreeView& tree = page->CodeTree();
  // Package, then the subroutine group, then the subroutine itself. The script has no variables,
  // so the subroutine group is the first child.
  tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(0));
  action->Update();
  EXPECT_TRUE(action->Enabled());
  action->Execute();
  EXPECT_EQ(page->MOXWindowEx1().GetActiveView()->Controler().Caret().Index, 1);
}

TEST_F(CodeExploreTest, ClosingTheExplorerLeavesThePagesTheirTrees) {
  const auto page = NewPage("/tmp/keep.pl", u"sub kept {}\n");
  page->Activated();
  page->RefreshTree();
  // The page's tree sits inside the explorer at this point, and Qt destroys child widgets with
  // their parent. The explorer must therefore let the tree go first, which leaves it without a
  // parent.
  explorer_.reset();
  EXPECT_EQ(CodeExplore(), nullptr);
  EXPECT_EQ(page->CodeTree().topLevelItemCount(), 1);
  EXPECT_EQ(page->CodeTree().parentWidget(), nullptr);
  explorer_ = std::make_unique<TCodeExplore>();
  page->Activated();
  EXPECT_EQ(explorer_->CurrentTree(), &page->CodeTree());
}

TEST_F(CodeExploreTest, TheFontAndColourGoToEveryTreeAndToTreesShownLater) {
  const auto shown = NewPage("/tmp/shown.pl", u"sub s {}\n");
  const auto later = NewPage("/tmp/later.pl", u"sub l {}\n");
  shown->Activated();
  // The options are shared with other tests, so their values are kept here and put back at the
  // end.
  const bool keptDefault = EnvironmentOption->UseDefWinColor;
  const TColor keptColor = EnvironmentOption->WinBackColor;
  EnvironmentOption->UseDefWinColor = false;
  // The lowest byte of a TColor is red, so 0x00112233 is red 33, green 22 and blue 11, the order
  // in which the checks name them.
  EnvironmentOption->WinBackColor = 0x00112233;
  QFont font("Monospace", 17);
  explorer_->ApplyFont(font);
  for (QTreeWidget* tree : {&explorer_->DummyTreeView(), static_cast<QTreeWidget*>(&shown->CodeTree())}) {
    EXPECT_EQ(tree->font().pointSize(), 17);
    EXPECT_EQ(tree->palette().color(QPalette::Base), QColor(0x33, 0x22, 0x11));
  }
  // This tree was not on show when the font was applied; it gets the font and colour on becoming
  // the active one.
  later->Activated();
  EXPECT_EQ(later->CodeTree().font().pointSize(), 17);
  EXPECT_EQ(later->CodeTree().palette().color(QPalette::Base), QColor(0x33, 0x22, 0x11));
  EnvironmentOption->UseDefWinColor = keptDefault;
  EnvironmentOption->WinBackColor = keptColor;
}

}  // namespace
}  // namespace qm
