// The code tree of a source page: built by the tree rules from small scripts under the three
// options, its expansion kept across rebuilds, and a node's jump.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ide/pages/CodeTreeView.h"
#include "ide/pages/EditorFrame.h"
#include "tests/ide/pages/SourcePageSupport.h"

namespace qm {
namespace {

// "text#image@row:col[children]", nodes apart by blanks; "@" only for nodes with a place.
std::string Render(const QTreeWidgetItem& item) {
  std::string text = item.text(0).toStdString() + "#" + std::to_string(CodeTreeImage(item));
  // Filled in only when CodeTreePlace returns true, so the place is not read for package and group
  // nodes.
  TCodeTreePlace place;
  if (CodeTreePlace(item, place)) text += "@" + std::to_string(place.Row) + ":" + std::to_string(place.Column);
  if (item.childCount() > 0) {
    text += "[";
    for (int i = 0; i < item.childCount(); ++i) text += (i ? " " : "") + Render(*item.child(i));
    text += "]";
  }
  return text;
}

std::string Render(const QTreeWidget& tree) {
  std::string text;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) text += (i ? " " : "") + Render(*tree.topLevelItem(i));
  return text;
}

class CodeTreeTest : public testing::Test, public test::TSourcePageTestBase {
protected:
  // The three options are shared by the whole test program, so the values set by the table test
  // must not stay behind.
  void TearDown() override {
    EnvironmentOption->ShowVariable = true;
    EnvironmentOption->ShowSetVariable = true;
    EnvironmentOption->ShowSub = true;
  }
};

// One bit per option, so a case can combine them; kAll is 1 + 2 + 4.
constexpr unsigned kVar = 1, kSet = 2, kSub = 4, kAll = 7;

TEST_F(CodeTreeTest, TheTreeRulesOverScriptsAndOptions) {
  // Here $x is declared with my and gets no node. $y is assigned at row 1, column 0 and used at
  // row 2, column 6, while $z is only used, at column 10. Rows and columns count from 0.
  const char16_t* const uses = u"my $x = 1;\n$y = 2;\nprint $y, $z;\n";
  // The assignment to $y stands at column 25 of the first row, and a subroutine's place is that of
  // its name, at column 4. The bare declaration of bar counts as a subroutine too.
  const char16_t* const subs = u"sub foo { my $x = shift; $y = $x }\nsub bar;\n";
  struct Case {
    const char* what;
    const char16_t* script;
    unsigned options;
    const char* tree;
  };
  // In the expected trees image 0 is a package, 1 a group, 2 an assignment, 3 a use and 4 a
  // subroutine. Names are in alphabetical order, so bar comes before foo. A name that occurs more
  // than once carries its first place and repeats it as its first child. In the packages case $u
  // belongs to A again, because package B ends with its block.
  const Case cases[] = {
      {"every occurrence: a variable used twice has a child per occurrence", uses, kAll,
       "main#0[変数#1[$y#2@1:0[$y#2@1:0 $y#3@2:6] $z#3@2:10]]"},
      {"uses alone show the same", uses, kVar, "main#0[変数#1[$y#2@1:0[$y#2@1:0 $y#3@2:6] $z#3@2:10]]"},
      {"assignments only: one shown occurrence is a leaf, a used-only variable goes", uses, kSet,
       "main#0[変数#1[$y#2@1:0]]"},
      {"subroutines only, and the script has none", uses, kSub, ""},
      {"every option off", uses, 0, ""},
      {"subroutines with variables", subs, kAll, "main#0[変数#1[$y#2@0:25] サブルーチン#1[bar#4@1:4 foo#4@0:4]]"},
      {"subroutines alone", subs, kSub, "main#0[サブルーチン#1[bar#4@1:4 foo#4@0:4]]"},
      {"a subroutine defined twice", u"sub f {}\nsub f {}\n", kAll, "main#0[サブルーチン#1[f#4@0:4[f#4@0:4 f#4@1:4]]]"},
      {"packages", u"package A; $v = 1; { package B; $w = 2; } $u = 3;\n", kAll,
       "A#0[変数#1[$u#2@0:42 $v#2@0:11]] B#0[変数#1[$w#2@0:32]]"},
      {"an empty script", u"\n", kAll, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnvironmentOption->ShowVariable = c.options & kVar;
    EnvironmentOption->ShowSetVariable = c.options & kSet;
    EnvironmentOption->ShowSub = c.options & kSub;
    // A new page for each case, made after the options are set, so its tree is built once under
    // exactly these options.
    const auto page = NewPage("/tmp/tree.pl", c.script);
    ASSERT_TRUE(page->TreeDirty());
    page->RefreshTree();
    EXPECT_FALSE(page->TreeDirty());
    EXPECT_EQ(Render(page->CodeTree()), c.tree);
  }
}

TEST_F(CodeTreeTest, APlainTextPageHasAnEmptyTree) {
  // The same kind of line gives a subroutine node in a .pl page; here the .txt name keeps the tree
  // empty.
  const auto page = NewPage("/tmp/notes.txt", u"sub f {}\n");
  page->RefreshTree();
  EXPECT_EQ(page->CodeTree().topLevelItemCount(), 0);
}

// Every node of one picture shows the same shared icon: one made per node kept images of its
// own for each node, gigabytes for the tree of a large script.
void CollectIconKeys(const QTreeWidgetItem& item, std::map<int32_t, std::set<qint64>>& keys) {
  // Copies of one QIcon share its cache key, while icons made separately have keys of their own,
  // so a set with more than one key means that an icon was made again.
  keys[CodeTreeImage(item)].insert(item.icon(0).cacheKey());
  for (int i = 0; i < item.childCount(); ++i) CollectIconKeys(*item.child(i), keys);
}

TEST_F(CodeTreeTest, NodesOfOnePictureShareOneIcon) {
  std::u16string script;
  // Repeating the line gives several nodes for the assignment, use and subroutine pictures; with
  // one node each, sharing could not be seen.
  for (int i = 0; i < 5; ++i) script += u"package P; $x = 1; print $x, $y; sub f {}\n";
  const auto page = NewPage("/tmp/icons.pl", script);
  page->RefreshTree();
  std::map<int32_t, std::set<qint64>> keys;
  for (int i = 0; i < page->CodeTree().topLevelItemCount(); ++i)
    CollectIconKeys(*page->CodeTree().topLevelItem(i), keys);
  ASSERT_EQ(keys.size(), 5u) << "package, group, assignment, use and subroutine";
  for (const auto& [image, icons] : keys) {
    EXPECT_EQ(icons.size(), 1u) << "image " << image;
    // Nodes that all lacked an icon would also share a single key, that of an empty icon, so this
    // case is ruled out separately.
    EXPECT_NE(*icons.begin(), QIcon().cacheKey()) << "image " << image;
  }
}

TEST_F(CodeTreeTest, ExpandedNodesStayExpandedWhenTheTreeIsRebuilt) {
  const auto page = NewPage("/tmp/expand.pl", u"package A;\nsub a {}\npackage B;\nsub b {}\n");
  page->RefreshTree();
  TCodeTreeView& tree = page->CodeTree();
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  // Package B and its group are opened while A stays closed, so the test also notices a rebuild
  // that simply expands everything.
  tree.topLevelItem(1)->setExpanded(true);
  tree.topLevelItem(1)->child(0)->setExpanded(true);
  // Row 4 is the empty line after the script's last line break, so the new subroutine falls into
  // package B and the rebuilt group differs from the one that was expanded.
  Type(*page, {4, 0}, u"sub c {}\n");
  page->RefreshTree();
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  EXPECT_FALSE(tree.topLevelItem(0)->isExpanded());
  EXPECT_TRUE(tree.topLevelItem(1)->isExpanded());
  EXPECT_TRUE(tree.topLevelItem(1)->child(0)->isExpanded());
  EXPECT_EQ(tree.topLevelItem(1)->child(0)->childCount(), 2) << "b and the new c";
}

TEST_F(CodeTreeTest, ANodeJumpsToItsPlaceAndASubroutineOpensTheView) {
  std::u16string script;
  for (int i = 0; i < 60; ++i) script += u"print 1;\n";
  script += u"sub far { $v = 1 }\n";
  const auto page = NewPage("/tmp/far.pl", script);
  page->RefreshTree();
  TCodeTreeView& tree = page->CodeTree();
  EXPECT_FALSE(page->JumpToSelectedNode()) << "nothing selected";
  // The assignment to $v inside the subroutine makes a variable group, which comes first, so the
  // subroutine group is child 1.
  QTreeWidgetItem* subs = tree.topLevelItem(0)->child(1);
  ASSERT_EQ(subs->text(0).toStdString(), "サブルーチン");
  tree.setCurrentItem(subs);
  EXPECT_FALSE(page->JumpToSelectedNode()) << "a group leads nowhere";
  tree.setCurrentItem(subs->child(0));
  ASSERT_TRUE(page->JumpToSelectedNode());
  TMOXView& view = *page->MOXWindowEx1().GetActiveView();
  // Sixty lines come before the declaration, so it is at row 60 counted from 0. Offset 4 puts the
  // caret on the name, just after "sub ".
  EXPECT_EQ(view.Controler().Caret().Index, 60);
  EXPECT_EQ(view.Controler().Caret().Offset, 4);
  EXPECT_EQ(view.GetTopRow(), 60) << "the declaration's row on top";
}

}  // namespace
}  // namespace qm
