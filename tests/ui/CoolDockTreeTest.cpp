// The frame tree of a docking bar without the bar: where windows go when they dock, what
// removal leaves, the layout with minimum sizes, drop previews and splitter limits.
#include "ui/CoolDockTree.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>
#include <memory>
#include <string>

#include <QWidget>

#include "platform/gui/DockControl.h"

namespace qm {
namespace {

// Windows a, b, c, ... known to the tree by address only.
class CoolDockTreeFixture : public ::testing::Test {
protected:
  // The widget comes before the dock control because members are built in order of declaration and
  // dock takes the widget's address. Destruction runs the other way, so dock is gone before the
  // widget it points to.
  struct Client {
    QWidget widget;
    TDockControl dock{&widget};
  };

  CoolDockTreeFixture() {
    // Each client is held by pointer, so the address used as a key in names stays the same for the
    // whole test. The two maps mirror each other: clients leads from name to control, names from
    // control back to name.
    for (const char* name : {"a", "b", "c", "d"}) {
      clients[name] = std::make_unique<Client>();
      names[&clients[name]->dock] = name;
    }
    // The set is read at the moment of the call, so a test hides a window by adding its name to
    // hidden and laying the tree out again. A control missing from names would be entered there
    // with an empty name.
    tree.IsVisible = [this](const TDockControl* control) { return !hidden.count(names[control]); };
  }

  // at() throws on a name outside a to d, so a mistyped name fails the test instead of adding an
  // empty client.
  TDockControl* C(const std::string& name) { return &clients.at(name)->dock; }

  // "H(a,V(b,c))": H side by side, V stacked.
  std::string Describe(const TCoolDockFrame* frame) {
    // "-" stands for an empty tree and "?" for a leaf without a control, so either state shows up
    // as a readable mismatch.
    if (!frame) return "-";
    if (frame->IsLeaf()) return frame->Control ? names[frame->Control] : "?";
    std::string text = frame->Orientation == TDockOrientation::SideBySide ? "H(" : "V(";
    for (size_t i = 0; i < frame->Children.size(); ++i) {
      // The text replaces the whole subtree, so a comparison of Tree() with an expected shape also
      // checks the parent link of each child.
      if (frame->Children[i]->Parent != frame) return "bad parent";
      text += (i ? "," : "") + Describe(frame->Children[i].get());
    }
    return text + ")";
  }
  std::string Tree() { return Describe(tree.Root()); }
  // The window must be in the tree, as the frame is used without a check for null. A hidden window
  // still has a frame, with an empty rectangle.
  QRect Bounds(const std::string& name) { return tree.FrameOf(C(name))->Bounds; }

  std::map<std::string, std::unique_ptr<Client>> clients;
  std::map<const TDockControl*, std::string> names;
  std::set<std::string> hidden;
  TCoolDockTree tree;
};

TEST_F(CoolDockTreeFixture, TheFirstWindowTakesTheWholeBarUnderACaptionWithItsCloseButton) {
  struct Case {
    bool vertical;
    QRect caption, button, control;
  };
  // In a bar of 100 x 300 the upright case puts the button at x = 100 - 11 = 89 and leaves 300 -
  // 12 = 288 of height for the control. The other case takes the 12 from the width, leaving 88.
  const Case cases[] = {
      // Left or right bar: the caption runs across the top, the button is a square at its right.
      {true, QRect(0, 0, 100, 12), QRect(89, 0, 11, 11), QRect(0, 12, 100, 288)},
      // Top or bottom bar: the caption runs down the left side, the button at its top.
      {false, QRect(0, 0, 12, 300), QRect(0, 0, 11, 11), QRect(12, 0, 88, 300)},
  };
  for (const Case& c : cases) {
    // Clearing the root makes the next insertion a first one again, with its own client rectangle.
    // Vertical is set before it because Insert lays the frames out itself, and no Layout call
    // follows here.
    tree.SetRoot(nullptr);
    tree.Vertical = c.vertical;
    tree.Insert(C("a"), TAlign::Left, nullptr, QRect(0, 0, 100, 300));
    const TCoolDockFrame* root = tree.Root();
    ASSERT_TRUE(root && root->IsLeaf());
    EXPECT_EQ(root->Bounds, QRect(0, 0, 100, 300));
    EXPECT_EQ(root->CaptionRect, c.caption);
    EXPECT_EQ(root->ButtonRect, c.button);
    EXPECT_EQ(root->ControlRect, c.control);
  }
}

TEST_F(CoolDockTreeFixture, InsertingPutsTheNewWindowBesideItsTarget) {
  struct Step {
    const char* control;
    TAlign side;
    const char* drop;  // null: the whole tree
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* tree;
  };
  // The result depends on two things: whether the side runs along the row that holds the target,
  // and whether the target is a leaf or the whole tree. Along the row the window becomes one more
  // child; across it a new frame wraps the target. The side of the first step leaves no trace,
  // since a lone leaf has no direction.
  const Case cases[] = {
      {"a leaf splits across", {{"a", TAlign::Left, nullptr}, {"b", TAlign::Top, "a"}}, "V(b,a)"},
      {"a leaf splits along", {{"a", TAlign::Left, nullptr}, {"b", TAlign::Right, "a"}}, "H(a,b)"},
      {"a third on the right of a pair joins the row",
       {{"a", TAlign::Left, nullptr}, {"b", TAlign::Right, "a"}, {"c", TAlign::Right, nullptr}},
       "H(a,b,c)"},
      {"a third on the left of a pair comes first",
       {{"a", TAlign::Left, nullptr}, {"b", TAlign::Right, "a"}, {"c", TAlign::Left, nullptr}},
       "H(c,a,b)"},
      {"the other orientation wraps the pair",
       {{"a", TAlign::Left, nullptr}, {"b", TAlign::Right, "a"}, {"c", TAlign::Bottom, nullptr}},
       "V(H(a,b),c)"},
      {"beside a leaf in a row of the same kind",
       {{"a", TAlign::Left, nullptr}, {"b", TAlign::Right, "a"}, {"c", TAlign::Left, "b"}},
       "H(a,c,b)"},
      {"a leaf in a row of the other kind splits",
       {{"a", TAlign::Left, nullptr}, {"b", TAlign::Right, "a"}, {"c", TAlign::Bottom, "b"}},
       "H(a,V(b,c))"},
  };
  for (const Case& c : cases) {
    tree.SetRoot(nullptr);
    // The steps of a case build on each other, so their order matters.
    for (const Step& step : c.steps)
      tree.Insert(C(step.control), step.side, step.drop ? C(step.drop) : nullptr, QRect(0, 0, 302, 200));
    EXPECT_EQ(Tree(), c.tree) << c.what;
  }
}

TEST_F(CoolDockTreeFixture, AThirdWindowOnTheRightOfAPairGivesAllThreeEqualWidths) {
  tree.Vertical = false;
  // The width of 302 makes both divisions come out even: (302 - 4) / 2 = 149 for two windows and
  // (302 - 8) / 3 = 98 for three, with 4 for each splitter.
  tree.Insert(C("a"), TAlign::Left, nullptr, QRect(0, 0, 302, 100));
  // The empty rectangle is not a new size: the results below still fill the 302 x 100 given with
  // the first window.
  tree.Insert(C("b"), TAlign::Right, C("a"), QRect());
  EXPECT_EQ(Bounds("a"), QRect(0, 0, 149, 100));
  EXPECT_EQ(Bounds("b"), QRect(153, 0, 149, 100));
  tree.Insert(C("c"), TAlign::Right, nullptr, QRect());
  EXPECT_EQ(Bounds("a"), QRect(0, 0, 98, 100));
  EXPECT_EQ(Bounds("b"), QRect(102, 0, 98, 100));
  EXPECT_EQ(Bounds("c"), QRect(204, 0, 98, 100));
  // The splitter belongs to the frame after it, so c owns the one between b and c, from 200 to
  // 204.
  EXPECT_EQ(tree.FrameOf(C("c"))->SplitterRect, QRect(200, 0, 4, 100));
  // Dropped on one of them, a fourth shares that one's space.
  tree.Insert(C("d"), TAlign::Right, C("b"), QRect());
  // Only the 98 of b is divided: (98 - 4) / 2 = 47 each, and d starts at 102 + 47 + 4 = 153. The
  // frame of c keeps its place.
  EXPECT_EQ(Bounds("b"), QRect(102, 0, 47, 100));
  EXPECT_EQ(Bounds("d"), QRect(153, 0, 47, 100));
  EXPECT_EQ(Bounds("c"), QRect(204, 0, 98, 100));
}

TEST_F(CoolDockTreeFixture, RemovalCollapsesAParentLeftWithOneChildAndDissolvesARepeatedDirection) {
  tree.Insert(C("a"), TAlign::Left, nullptr, QRect(0, 0, 400, 300));
  tree.Insert(C("b"), TAlign::Right, C("a"), QRect());
  tree.Insert(C("c"), TAlign::Bottom, C("b"), QRect());
  ASSERT_EQ(Tree(), "H(a,V(b,c))");
  // A leaf left alone takes its parent's place.
  EXPECT_TRUE(tree.Remove(C("c")));
  EXPECT_EQ(Tree(), "H(a,b)");
  EXPECT_EQ(Bounds("b"), QRect(202, 0, 198, 300));

  // With c back under b, d goes to the right of c and across the stack, so a row is nested in the
  // stack. That gives the three levels the next removal needs.
  tree.Insert(C("c"), TAlign::Bottom, C("b"), QRect());
  tree.Insert(C("d"), TAlign::Right, C("c"), QRect());
  ASSERT_EQ(Tree(), "H(a,V(b,H(c,d)))");
  // The rectangles are copied before the removal, since it lays the tree out anew. Only left and
  // width should survive; top and height come from the root's row afterwards.
  const QRect c = Bounds("c");
  const QRect d = Bounds("d");
  // The stack keeps one row, which runs the same way as the root: its windows join the root's
  // row where they were, over the full height.
  EXPECT_TRUE(tree.Remove(C("b")));
  EXPECT_EQ(Tree(), "H(a,c,d)");
  EXPECT_EQ(Bounds("c"), QRect(c.left(), 0, c.width(), 300));
  EXPECT_EQ(Bounds("d"), QRect(d.left(), 0, d.width(), 300));

  // Going down to one window leaves a bare leaf as the root, with no frame around it. Removing a
  // window that is no longer docked returns false and changes nothing, and removing the last one
  // leaves a null root.
  EXPECT_TRUE(tree.Remove(C("a")));
  EXPECT_TRUE(tree.Remove(C("c")));
  EXPECT_EQ(Tree(), "d");
  EXPECT_FALSE(tree.Remove(C("c")));
  EXPECT_TRUE(tree.Remove(C("d")));
  EXPECT_EQ(tree.Root(), nullptr);
}

TEST_F(CoolDockTreeFixture, LayoutRunsFromTheLastChildAndKeepsEveryMinimum) {
  struct Case {
    const char* what;
    int height;
    int sizeB, sizeC;
    QRect a, b, c;
  };
  // Size is the offset of the splitter before a frame from the start of its parent. With 30 and
  // 60, b runs from 34 to 60 and c from 64 to 100. With 95, c would keep only 1, so its splitter
  // moves back to 100 - 12 - 4 = 84. With 0 and 0 each window keeps its caption of 12, which puts
  // the splitters at 12 and 28. At a height of 20 the same positions hold, and c is left with a
  // height of 0.
  const Case cases[] = {
      {"splitters where stored", 100, 30, 60, QRect(0, 0, 100, 30), QRect(0, 34, 100, 26), QRect(0, 64, 100, 36)},
      {"the last pushed up to its caption", 100, 30, 95, QRect(0, 0, 100, 30), QRect(0, 34, 100, 50),
       QRect(0, 88, 100, 12)},
      {"every splitter at the top", 100, 0, 0, QRect(0, 0, 100, 12), QRect(0, 16, 100, 12), QRect(0, 32, 100, 68)},
      {"too little room: the floor wins", 20, 0, 0, QRect(0, 0, 100, 12), QRect(0, 16, 100, 12), QRect(0, 32, 100, 0)},
  };
  for (const Case& c : cases) {
    tree.SetRoot(nullptr);
    tree.Insert(C("a"), TAlign::Left, nullptr, QRect(0, 0, 100, c.height));
    tree.Insert(C("b"), TAlign::Bottom, nullptr, QRect());
    tree.Insert(C("c"), TAlign::Bottom, nullptr, QRect());
    // Writing Size moves nothing by itself; the Layout call below turns it into rectangles.
    tree.FrameOf(C("b"))->Size = c.sizeB;
    tree.FrameOf(C("c"))->Size = c.sizeC;
    tree.Layout(QRect(0, 0, 100, c.height));
    EXPECT_EQ(Bounds("a"), c.a) << c.what;
    EXPECT_EQ(Bounds("b"), c.b) << c.what;
    EXPECT_EQ(Bounds("c"), c.c) << c.what;
  }
  // A hidden window takes no room and sets no minimum.
  tree.SetRoot(nullptr);
  tree.Insert(C("a"), TAlign::Left, nullptr, QRect(0, 0, 100, 100));
  tree.Insert(C("b"), TAlign::Bottom, nullptr, QRect());
  tree.Insert(C("c"), TAlign::Bottom, nullptr, QRect());
  hidden.insert("b");
  tree.Layout(QRect(0, 0, 100, 100));
  // Two captions and one splitter, 12 + 4 + 12. If b were showing, it would add its caption and a
  // splitter, 16 more.
  EXPECT_EQ(tree.MinHeight(tree.Root()), 28);
  EXPECT_EQ(Bounds("b"), QRect());
  EXPECT_EQ(Bounds("a").height() + 4 + Bounds("c").height(), 100);
}

TEST_F(CoolDockTreeFixture, MinimumsAddUpAlongARowAndTakeTheLargestAcrossIt) {
  tree.Vertical = false;
  tree.Insert(C("a"), TAlign::Left, nullptr, QRect(0, 0, 300, 100));
  tree.Insert(C("b"), TAlign::Right, C("a"), QRect());
  tree.Insert(C("c"), TAlign::Bottom, C("b"), QRect());
  // H(a, V(b, c)): each caption is 12 wide down the side of its window.
  EXPECT_EQ(tree.MinWidth(tree.Root()), 12 + 4 + 12);
  // Captions down the side set no minimum height. The stack needs only its splitter, 0 + 4 + 0,
  // and a needs 0, so the larger of the two is 4.
  EXPECT_EQ(tree.MinHeight(tree.Root()), 0 + 4);
}

TEST_F(CoolDockTreeFixture, TheDropPreviewIsTheHalfOfTheFrameTowardsTheSide) {
  const QRect client(0, 0, 200, 100);
  EXPECT_EQ(tree.DockRect(nullptr, TAlign::Left, client), client);
  tree.Insert(C("a"), TAlign::Left, nullptr, client);
  struct Case {
    TAlign side;
    QRect rect;
  };
  // One window docked: the half of the whole bar, whatever lies under the pointer.
  const Case single[] = {{TAlign::Top, QRect(0, 0, 200, 50)},
                         {TAlign::Bottom, QRect(0, 50, 200, 50)},
                         {TAlign::Left, QRect(0, 0, 100, 100)},
                         {TAlign::Right, QRect(100, 0, 100, 100)}};
  for (const Case& c : single) EXPECT_EQ(tree.DockRect(C("a"), c.side, client), c.rect);
  tree.Insert(C("b"), TAlign::Right, C("a"), QRect());
  ASSERT_EQ(Bounds("b"), QRect(102, 0, 98, 100));
  // These are halves of b's own frame, not of the bar: 98 / 2 = 49, so the right half starts at
  // 102 + 49 = 151. No room is set aside for the splitter that a real drop would add.
  const Case onB[] = {{TAlign::Top, QRect(102, 0, 98, 50)},
                      {TAlign::Bottom, QRect(102, 50, 98, 50)},
                      {TAlign::Left, QRect(102, 0, 49, 100)},
                      {TAlign::Right, QRect(151, 0, 49, 100)}};
  for (const Case& c : onB) EXPECT_EQ(tree.DockRect(C("b"), c.side, client), c.rect);
  EXPECT_EQ(tree.DockRect(nullptr, TAlign::Bottom, client), QRect(0, 50, 200, 50));
}

TEST_F(CoolDockTreeFixture, ASplitterStaysBetweenTheMinimumsOfItsNeighbours) {
  tree.Insert(C("a"), TAlign::Left, nullptr, QRect(0, 10, 100, 200));
  tree.Insert(C("b"), TAlign::Bottom, nullptr, QRect());
  tree.Insert(C("c"), TAlign::Bottom, nullptr, QRect());
  // QRect::bottom() is top + height - 1, hence the + 1 in the check below. If b ended at 141, the
  // edge would be 142 and the highest splitter position 142 - 12 - 4 = 126: the splitter takes 126
  // to 130 and b's caption the rest.
  TCoolDockFrame* b = tree.FrameOf(C("b"));
  TCoolDockFrame* c = tree.FrameOf(C("c"));
  // b may go from below a's caption to above its own caption and the splitter before c.
  EXPECT_EQ(tree.SplitterRange(b), std::make_pair(Bounds("a").top() + 12, Bounds("b").bottom() + 1 - 12 - 4));
  struct Case {
    int position;
    int splitterTop;
  };
  // One reading serves all the moves, as the limits come from the top of b and the bottom of c,
  // and neither changes when this splitter moves.
  const auto [lowest, highest] = tree.SplitterRange(c);
  const Case cases[] = {{-50, lowest}, {lowest + 5, lowest + 5}, {5000, highest}};
  for (const Case& k : cases) {
    tree.MoveSplitter(c, k.position);
    EXPECT_EQ(c->SplitterRect.top(), k.splitterTop) << k.position;
    EXPECT_EQ(c->Bounds.top(), k.splitterTop + 4);
    // The client rectangle starts at 10 and is 200 high, so its last row is 10 + 200 - 1 = 209.
    // Moving the splitter changes the top of c only.
    EXPECT_EQ(c->Bounds.bottom(), 209);
  }
  EXPECT_TRUE(TCoolDockTree::SplitsStacked(c));
  // The loop left the splitter at its highest position, where c is no taller than its caption.
  // Moving it back makes room for the client point tested 20 below the top of c.
  tree.MoveSplitter(c, lowest);
  EXPECT_EQ(tree.HitTest(QPoint(50, c->SplitterRect.top())).Part, TCoolDockHit::TPart::Splitter);
  // The bar is 100 wide and the button 11, so x = 95 is on the button while x = 50 at the same
  // height is on the caption.
  EXPECT_EQ(tree.HitTest(QPoint(95, c->Bounds.top() + 2)).Part, TCoolDockHit::TPart::Button);
  EXPECT_EQ(tree.HitTest(QPoint(50, c->Bounds.top() + 2)).Part, TCoolDockHit::TPart::Caption);
  EXPECT_EQ(tree.HitTest(QPoint(50, c->Bounds.top() + 20)).Part, TCoolDockHit::TPart::Client);
}

TEST_F(CoolDockTreeFixture, AStoredLayoutDropsUnknownWindowsAndCollapsesWhatTheyLeave) {
  TDockLayoutFrame stored;
  stored.Orientation = TDockOrientation::SideBySide;
  TDockLayoutFrame a;
  a.Name = "a";
  TDockLayoutFrame stack;
  stack.Orientation = TDockOrientation::Stacked;
  stack.Size = 98;
  TDockLayoutFrame gone;
  gone.Name = "gone";
  TDockLayoutFrame row;
  row.Orientation = TDockOrientation::SideBySide;
  row.Size = 40;
  TDockLayoutFrame c;
  c.Name = "c";
  TDockLayoutFrame d;
  d.Name = "d";
  d.Size = 30;
  d.Visible = false;
  TDockLayoutFrame nameless;
  // Assigning the children copies them, so the description is built from the inside out: a change
  // made to c, d or row after these lines would not reach stored.
  row.Children = {c, d};
  stack.Children = {gone, row, nameless};
  stored.Children = {a, stack, a};
  // Null tells FromLayout that no such window exists, which is the case for "gone".
  const auto resolve = [this](const std::string& name) { return clients.count(name) ? C(name) : nullptr; };
  std::vector<std::pair<TCoolDockFrame*, bool>> leaves;
  tree.SetRoot(tree.FromLayout(stored, resolve, leaves));
  // The stack keeps only the row, which runs like the root: c and d join the root's row; the
  // second "a" is a window already placed.
  EXPECT_EQ(Tree(), "H(a,c,d)");
  // The leaves come in tree order, each with its stored visibility, so the last is d, stored as
  // hidden. The size is asserted because index 2 is read next.
  ASSERT_EQ(leaves.size(), 3u);
  EXPECT_FALSE(leaves[2].second);
  // As first in the dissolved row, c takes over the stack's offset of 98. The row's own 40 was a
  // height within the stack and is dropped.
  EXPECT_EQ(tree.FrameOf(C("c"))->Size, 98);
  // The 30 of d counted from the start of its row, which lay at 98 + 4 in the root; counted from
  // the root it is 132.
  EXPECT_EQ(tree.FrameOf(C("d"))->Size, 98 + 4 + 30);

  std::vector<std::pair<TCoolDockFrame*, bool>> none;
  EXPECT_EQ(tree.FromLayout(gone, resolve, none), nullptr);
  EXPECT_EQ(tree.FromLayout(nameless, resolve, none), nullptr);
  EXPECT_TRUE(none.empty());

  // The way back stores the merged tree, so d is written with its new offset of 132 and not the 30
  // it was read with.
  const TDockLayoutFrame back = LayoutFromFrames(
      *tree.Root(), [this](const TDockControl* control) { return names[control]; }, tree.IsVisible);
  ASSERT_EQ(back.Children.size(), 3u);
  EXPECT_EQ(back.Children[2].Name, "d");
  EXPECT_EQ(back.Children[2].Size, 132);
}

}  // namespace
}  // namespace qm
