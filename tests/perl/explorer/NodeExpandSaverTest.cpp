// Expanded nodes of the code explorer's tree kept across rebuilds, on a tree of the test's own.
// Trees are written as "a(b c(d))"; a "+" before a caption marks an expanded node.
#include "perl/explorer/NodeExpandSaver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qm {
namespace {

// Checks which nodes TNodeExpandSaver expands after a tree has been rebuilt, using trees made from
// text. A shape string is parsed into a FakeTree and saved, then a second tree parsed from another
// string is restored and written back in the same notation. The nodes only hold a caption, a flag
// and their owned children, so after parsing a flag changes through SetExpanded alone. The written
// shape therefore shows the saver's work and nothing else.
class FakeNode : public TCodeTreeNode {
public:
  explicit FakeNode(std::string text) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }
  bool Expanded() const override { return expanded_; }
  void SetExpanded(bool expanded) override { expanded_ = expanded; }
  int32_t ChildCount() const override { return static_cast<int32_t>(children_.size()); }
  TCodeTreeNode& Child(int32_t index) override { return *children_.at(index); }

  std::string text_;
  bool expanded_ = false;
  std::vector<std::unique_ptr<FakeNode>> children_;
};

class FakeTree : public TCodeTreeNodes {
public:
  explicit FakeTree(std::string_view shape) {
    size_t pos = 0;
    ParseLevel(shape, pos, roots_);
  }
  int32_t Count() const override { return static_cast<int32_t>(roots_.size()); }
  TCodeTreeNode& Item(int32_t index) override { return *roots_.at(index); }
  void BeginUpdate() override { ++updates; }
  void EndUpdate() override { --updates; }

  std::string Shape() const { return Write(roots_); }
  int updates = 0;

private:
  // Every level of the recursion moves the same pos. A level stops on its ")" without taking it,
  // and the caller steps over it. For "a(b c)" the inner call starts at 2, adds b and c, and
  // returns with pos at 5, the ")".
  static void ParseLevel(std::string_view shape, size_t& pos, std::vector<std::unique_ptr<FakeNode>>& level) {
    while (pos < shape.size() && shape[pos] != ')') {
      if (shape[pos] == ' ') {
        ++pos;
        continue;
      }
      const bool expanded = shape[pos] == '+';
      if (expanded) ++pos;
      const size_t end = shape.find_first_of(" ()", pos);
      // When the last caption runs to the end of the shape, end is npos and end - pos is a huge
      // count, which substr cuts down to what is left.
      auto node = std::make_unique<FakeNode>(std::string(shape.substr(pos, end - pos)));
      node->expanded_ = expanded;
      pos = end == std::string_view::npos ? shape.size() : end;
      if (pos < shape.size() && shape[pos] == '(') {
        ++pos;
        ParseLevel(shape, pos, node->children_);
        ++pos;
      }
      level.push_back(std::move(node));
    }
  }
  static std::string Write(const std::vector<std::unique_ptr<FakeNode>>& level) {
    std::string out;
    for (const auto& node : level) {
      if (!out.empty()) out += " ";
      out += (node->expanded_ ? "+" : "") + node->text_;
      if (!node->children_.empty()) out += "(" + Write(node->children_) + ")";
    }
    return out;
  }

  std::vector<std::unique_ptr<FakeNode>> roots_;
};

std::string SaveThenRestore(const char* before, const char* after) {
  TNodeExpandSaver saver;
  // The two trees share no nodes, so state can pass from one to the other only through what the
  // saver keeps.
  FakeTree old(before);
  saver.Save(old);
  FakeTree rebuilt(after);
  saver.Restore(rebuilt);
  EXPECT_EQ(rebuilt.updates, 0) << "BeginUpdate and EndUpdate pair";
  return rebuilt.Shape();
}

// The whole path decides, not the caption alone: "subs" under "Bar" stays collapsed although
// "subs" under "Foo" was expanded. "leaf" had no children when it was saved, so it stays collapsed
// even though it has one afterwards.
TEST(NodeExpandSaver, RestoresExpansionByThePathOfCaptions) {
  const struct {
    const char* name;
    const char* before;
    const char* after;
    const char* restored;
  } rows[] = {
      {"same tree", "+main(+変数($x $y) サブルーチン(f))", "main(変数($x $y) サブルーチン(f))",
       "+main(+変数($x $y) サブルーチン(f))"},
      {"a collapsed node is collapsed again", "main(+subs(f))", "+main(subs(f))", "main(+subs(f))"},
      {"a renamed ancestor loses the state", "+Foo(+subs(f))", "Bar(subs(f))", "Bar(subs(f))"},
      {"a node that comes back with the same path gets it back", "+A(+subs(f)) +B(+subs(g))",
       "A(subs(f)) C(subs(h)) B(subs(g))", "+A(+subs(f)) C(subs(h)) +B(+subs(g))"},
      {"nodes without children keep nothing", "+leaf +A(+x)", "leaf(y) A(x)", "leaf(y) +A(x)"},
  };
  for (const auto& row : rows) EXPECT_EQ(SaveThenRestore(row.before, row.after), row.restored) << row.name;
}

TEST(NodeExpandSaver, KeepsEntriesOfNodesThatAreGone) {
  TNodeExpandSaver saver;
  FakeTree first("+A(+s(f)) +B(s(g))");
  saver.Save(first);
  FakeTree withoutB("A(s(f))");
  // The second save overwrites A as collapsed but does not touch B, which this tree lacks. When B
  // returns it therefore gets its state from the first save, while A gets the later one.
  saver.Save(withoutB);
  FakeTree back("A(s(f)) B(s(g))");
  saver.Restore(back);
  EXPECT_EQ(back.Shape(), "A(s(f)) +B(s(g))");
  ASSERT_EQ(saver.Roots().size(), 2u);
  EXPECT_EQ(saver.Roots()[0]->Text, "A") << "entries sorted by caption";
}

// Without an entry a node keeps the state it has: restoring must not collapse "+A" just because
// nothing was saved for it.
TEST(NodeExpandSaver, RestoreWithoutSaveLeavesTheTreeAlone) {
  TNodeExpandSaver saver;
  FakeTree tree("+A(s(f)) B(+s(g))");
  saver.Restore(tree);
  EXPECT_EQ(tree.Shape(), "+A(s(f)) B(+s(g))");
}

}  // namespace
}  // namespace qm
