// The stored arrangement of a docking bar, byte for byte: what is written, and what a reader
// accepts or turns away as a whole.
#include "ui/DockLayoutStream.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/LittleEndianBytes.h"

namespace qm {
namespace {

using test::U32;

// Nine bytes: the size, one byte of orientation and the child count, with both numbers in
// little-endian order. A negative size is stored as its two's complement.
std::string Frame(int32_t size, uint8_t orientation, uint32_t children) {
  return U32(static_cast<uint32_t>(size)) + std::string(1, static_cast<char>(orientation)) + U32(children);
}

// A leaf is a frame with orientation 0 and no children, followed by a flag byte and the name. The
// name has its length in front and no terminator, so a leaf takes 14 bytes plus the name.
std::string Leaf(int32_t size, bool visible, const std::string& name) {
  return Frame(size, 0, 0) + std::string(1, visible ? '\1' : '\0') + U32(static_cast<uint32_t>(name.size())) + name;
}

// The code explorer beside a stack of the messages over the watches, in a bar 200 x 300.
std::string ThreeWindowBytes() {
  // Twelve bytes of signature, width and height come first. The frames follow depth first, a
  // parent directly before its children, so the child counts alone tell where a branch ends.
  // Orientation 2 is side by side and 1 is stacked.
  return U32(0x1000) + U32(200) + U32(300) + Frame(0, 2, 2) + Leaf(0, true, "CodeExplorer") + Frame(98, 1, 2) +
         Leaf(0, true, "MessageWindow") + Leaf(148, false, "WatchWindow");
}

// The same arrangement as ThreeWindowBytes, built in memory. Fields left alone rely on the
// defaults: size 0 and visible.
TDockLayout ThreeWindowLayout() {
  TDockLayout layout;
  layout.ContentWidth = 200;
  layout.ContentHeight = 300;
  TDockLayoutFrame root;
  root.Orientation = TDockOrientation::SideBySide;
  TDockLayoutFrame explorer;
  explorer.Name = "CodeExplorer";
  TDockLayoutFrame stack;
  stack.Orientation = TDockOrientation::Stacked;
  stack.Size = 98;
  TDockLayoutFrame messages;
  messages.Name = "MessageWindow";
  TDockLayoutFrame watches;
  watches.Name = "WatchWindow";
  watches.Size = 148;
  watches.Visible = false;
  // Children are copied into their parent, so a frame must be complete before it is put in; a
  // later change to watches would not reach the stack.
  stack.Children = {messages, watches};
  root.Children = {explorer, stack};
  layout.Root = root;
  return layout;
}

// Puts a frame tree into one line for comparing. A leaf gives its name and size, a branch its
// orientation, its size and the children in brackets. A space follows each child, hence the " ] ]"
// at the end of the expected texts.
std::string Describe(const TDockLayoutFrame& frame) {
  if (frame.Children.empty())
    return frame.Name + (frame.Visible ? "" : "(hidden)") + "@" + std::to_string(frame.Size);
  std::string text = std::to_string(static_cast<int>(frame.Orientation)) + "@" + std::to_string(frame.Size) + "[";
  for (const TDockLayoutFrame& child : frame.Children) text += Describe(child) + " ";
  return text + "]";
}

TEST(DockLayoutStreamTest, AThreeWindowLayoutIsWrittenByteForByteAndReadsBackTheSame) {
  const std::string bytes = WriteDockLayout(ThreeWindowLayout());
  EXPECT_EQ(bytes, ThreeWindowBytes());
  const std::optional<TDockLayout> read = ParseDockLayout(bytes);
  ASSERT_TRUE(read && read->Root);
  EXPECT_EQ(read->ContentWidth, 200u);
  EXPECT_EQ(read->ContentHeight, 300u);
  EXPECT_EQ(Describe(*read->Root), Describe(*ThreeWindowLayout().Root));
  // The literal text catches a field that Describe or the layout builder got wrong on both sides
  // of the comparison above.
  EXPECT_EQ(Describe(*read->Root), "2@0[CodeExplorer@0 1@98[MessageWindow@0 WatchWindow(hidden)@148 ] ]");
}

TEST(DockLayoutStreamTest, AnEmptyBarWritesTheSignatureAlone) {
  EXPECT_EQ(WriteDockLayout(TDockLayout{}), U32(0x1000));
  // The four bytes are valid output but no layout to the reader, so an empty bar does not come
  // back as an empty layout.
  EXPECT_FALSE(ParseDockLayout(U32(0x1000)));
}

TEST(DockLayoutStreamTest, ALeafWithoutANameWritesLengthZeroSoTheFramesAfterItStayInPlace) {
  TDockLayout layout = ThreeWindowLayout();
  // Child 1 of the root is the stack, and its child 0 is the message window.
  layout.Root->Children[1].Children[0].Name.clear();
  const std::string bytes = WriteDockLayout(layout);
  EXPECT_EQ(bytes, U32(0x1000) + U32(200) + U32(300) + Frame(0, 2, 2) + Leaf(0, true, "CodeExplorer") +
                       Frame(98, 1, 2) + Leaf(0, true, "") + Leaf(148, false, "WatchWindow"));
  const std::optional<TDockLayout> read = ParseDockLayout(bytes);
  ASSERT_TRUE(read && read->Root);
  EXPECT_EQ(Describe(*read->Root), "2@0[CodeExplorer@0 1@98[@0 WatchWindow(hidden)@148 ] ]");
  // A name that is no component name is written as none, never as bytes a reader refuses.
  layout.Root->Children[1].Children[0].Name = "メッセージ";
  EXPECT_EQ(WriteDockLayout(layout), bytes);
}

TEST(DockLayoutStreamTest, AStreamThatIsNotOneWholeLayoutIsRefused) {
  const std::string head = U32(0x1000) + U32(200) + U32(300);
  std::string deep = head;
  // 99 branches and the leaf make 100 levels. The orientation alternates between 1 and 2 and the
  // counts are right, so the depth is the one reason to refuse it.
  for (int i = 0; i < 99; ++i) deep += Frame(0, i % 2 + 1, 1);
  deep += Leaf(0, true, "CodeExplorer");
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The two counts of 2^32 - 1 must be held against the bytes that are left: reserving room for
  // that many children, or adding such a length to a position in 32 bits, would go wrong before
  // the end of the data was noticed.
  const Case cases[] = {
      {"wrong signature", U32(0x1001) + ThreeWindowBytes().substr(4)},
      {"11 bytes", ThreeWindowBytes().substr(0, 11)},
      {"no root frame", head},
      {"child count 2^32 - 1", head + Frame(0, 2, 0xFFFFFFFFu) + Leaf(0, true, "A")},
      {"more children than bytes for them", head + Frame(0, 2, 2) + Leaf(0, true, "A")},
      {"nesting 100 deep", deep},
      {"orientation 3", head + Frame(0, 3, 1) + Leaf(0, true, "A")},
      {"leaf with an orientation", head + Frame(0, 1, 0) + std::string(1, '\1') + U32(1) + "A"},
      {"visible flag 2", head + Frame(0, 0, 0) + std::string(1, '\2') + U32(1) + "A"},
      {"name of 64 bytes", head + Leaf(0, true, std::string(64, 'a'))},
      {"name length 2^32 - 1", head + Frame(0, 0, 0) + std::string(1, '\1') + U32(0xFFFFFFFFu) + "A"},
      {"name with a dot", head + Leaf(0, true, "Code.Explorer")},
      {"name with a space", head + Leaf(0, true, "Code Explorer")},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseDockLayout(c.bytes)) << c.what;
}

// The layout ends with the last letter of a name whose length is stored in front, so even a cut of
// one byte leaves it incomplete.
TEST(DockLayoutStreamTest, EveryCutOfAWholeLayoutIsRefused) {
  const std::string bytes = ThreeWindowBytes();
  for (size_t length = 0; length < bytes.size(); ++length)
    EXPECT_FALSE(ParseDockLayout(bytes.substr(0, length))) << length;
  EXPECT_TRUE(ParseDockLayout(bytes));
}

TEST(DockLayoutStreamTest, TheLimitsThemselvesAreAccepted) {
  // The largest width tested is 2^31 - 1, while the height may use all 32 bits.
  const std::string head = U32(0x1000) + U32(0x7FFFFFFFu) + U32(0xFFFFFFFFu);
  std::string deep = head;
  // 63 branches and the leaf make 64 levels, which the reader still takes.
  for (int i = 0; i < 63; ++i) deep += Frame(0, i % 2 + 1, 1);
  deep += Leaf(0, true, "A");
  const std::optional<TDockLayout> deepest = ParseDockLayout(deep);
  ASSERT_TRUE(deepest);
  EXPECT_EQ(deepest->ContentWidth, 0x7FFFFFFFu);
  EXPECT_EQ(deepest->ContentHeight, 0xFFFFFFFFu);
  // A negative frame size is accepted, and 63 bytes is the longest name.
  EXPECT_TRUE(ParseDockLayout(head + Leaf(-5, true, std::string(63, '_'))));
  EXPECT_TRUE(ParseDockLayout(head + Leaf(0, true, "Z9_a") + "trailing bytes are left alone"));
}

TEST(DockLayoutStreamTest, ComponentNamesAreAsciiLettersDigitsAndUnderscores) {
  EXPECT_TRUE(IsDockComponentName("CodeExplorer_2"));
  EXPECT_TRUE(IsDockComponentName(std::string(63, 'x')));
  EXPECT_FALSE(IsDockComponentName(""));
  EXPECT_FALSE(IsDockComponentName(std::string(64, 'x')));
  EXPECT_FALSE(IsDockComponentName("a-b"));
  // The length is given, so the NUL is part of the name and must be refused, not taken as the end
  // of a valid "a".
  EXPECT_FALSE(IsDockComponentName(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace qm
