// Undo and redo where a CR line end and a LF line end stand side by side as two line ends: their
// text is that of one CR LF (or LF CR) line end, and putting it back must not join them.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/editor/control/ControlerTestSupport.h"

namespace qm::test {
namespace {

using namespace std::string_view_literals;

// The text and every row's length and end kind.
struct TRowsState {
  std::u16string text;
  // A CR row followed by a LF row has the same text as one CR LF row, so the text alone can't tell
  // them apart; this list can.
  std::vector<std::pair<int32_t, TLineEndKind>> rows;
  friend bool operator==(const TRowsState&, const TRowsState&) = default;
};

// States are compared as these strings so that a failed check prints them readably, with CR and LF
// spelled out. Other units are cut to one byte, which loses nothing for the ASCII texts used here.
std::string Shown(const TRowsState& state) {
  std::string out;
  for (const auto& [length, kind] : state.rows) out += std::to_string(length) + "/" + std::to_string(kind) + " ";
  out += "\"";
  for (char16_t ch : state.text) out += ch == u'\r' ? std::string("\\r") : ch == u'\n' ? std::string("\\n") : std::string(1, static_cast<char>(ch));
  return out + "\"";
}

// Public: the edits of a table reach the pane through the fixture.
class UndoOfLineEndsApart : public ::testing::Test {
public:
  TMOXControler& pane() { return fixture.Pane(); }

  // The style goes in before the text, so the load already runs under it. The tests load many
  // texts into one fixture, and CheckUndoAndRedo counts on a load leaving no earlier step to undo.
  void Load(TReturnStyle style, std::u16string_view text) {
    fixture.kernel->SetReturnStyle(style);
    fixture.Load(text);
    pane().UpdateLayout(640, 200);
  }

  TRowsState State() {
    TRowsState state{fixture.Text(), {}};
    TMOXDocument& document = fixture.kernel->Document();
    for (int32_t row = 0; row < document.LineCount(); ++row) {
      const TLineRecord& record = *document.GetLineRecord(row);
      state.rows.emplace_back(record.Length, record.EndKind);
    }
    return state;
  }

  // The two positions may come in either order: the random test passes two unrelated ones. For a
  // mere caret, callers pass the same position twice.
  void Select(TSelectionMode mode, TLinePosition from, TLinePosition to) { pane().SetSelection({mode, to, from, to}); }

  // Undoes every step, each restoring the state before it, then redoes them all.
  void CheckUndoAndRedo(const std::vector<TRowsState>& states) {
    // states[0] is the loaded text and states[i] the one after i edits, so each edit must be
    // exactly one undo step. With two edits, the undos are compared with states[1] and then
    // states[0]. An empty list would make size() - 1 wrap round.
    for (size_t i = states.size() - 1; i > 0; --i) {
      SCOPED_TRACE("undo to state " + std::to_string(i - 1));
      bool undone = false;
      ASSERT_NO_THROW(undone = pane().Undo());
      ASSERT_TRUE(undone);
      ASSERT_EQ(Shown(State()), Shown(states[i - 1]));
    }
    // One more undo must be refused, which shows that no edit left more than one step behind.
    EXPECT_FALSE(pane().Undo());
    for (size_t i = 1; i < states.size(); ++i) {
      SCOPED_TRACE("redo to state " + std::to_string(i));
      bool redone = false;
      ASSERT_NO_THROW(redone = pane().Redo());
      ASSERT_TRUE(redone);
      ASSERT_EQ(Shown(State()), Shown(states[i]));
    }
  }

  ControlerFixture fixture;
};

TEST_F(UndoOfLineEndsApart, EachStepRestoresTheTextAndRowsItWasRecordedOn) {
  using Edit = std::function<bool(UndoOfLineEndsApart&)>;
  // Replaces everything in one step, so its undo has to put back the whole text, including a CR
  // and a LF that had become neighbours.
  const Edit selectAllAndType = [](UndoOfLineEndsApart& t) {
    t.pane().SelectAll();
    return t.pane().InsertChars(u"g", 1);
  };
  const Edit boxDeleteOfRowOne = [](UndoOfLineEndsApart& t) {
    t.Select(TSelectionMode::Box, {1, 0}, {1, 1});
    return t.pane().DeleteSelection();
  };
  // The returned edit runs after this call has ended, so it holds copies of the positions;
  // references would dangle.
  auto streamDelete = [](TLinePosition from, TLinePosition to) {
    return Edit([=](UndoOfLineEndsApart& t) {
      t.Select(TSelectionMode::Stream, from, to);
      return t.pane().DeleteSelection();
    });
  };
  auto typeAt = [](TLinePosition at, std::u16string typed) {
    return Edit([=](UndoOfLineEndsApart& t) {
      t.Select(TSelectionMode::None, at, at);
      return t.pane().InsertChars(typed.data(), static_cast<int32_t>(typed.size()));
    });
  };
  // In the row with two pairs, the deletes of both dashes leave "\r\n\r\n\r\nz". Read afresh that
  // is three CR LF ends, but the rows end in CR, LF, CR LF, CR and LF. Undoing the last delete
  // must bring back those five rows.
  struct Row {
    const char* name;
    TReturnStyle style;
    // The sv literals carry their own length, so the NUL that ends some of these texts is part of
    // them: u"\r-\n\0"sv has four units.
    std::u16string_view text;
    std::vector<Edit> edits;
  } rows[] = {
      {"a box delete makes a CR and a LF neighbours, then all is replaced", TReturnStyle::rsCRLF, u"\r-\n\0"sv,
       {boxDeleteOfRowOne, selectAllAndType}},
      {"the same with LF CR line ends", TReturnStyle::rsLFCR, u"\n-\r\0"sv, {boxDeleteOfRowOne, selectAllAndType}},
      {"a LF typed at the start of the row after a CR line, then all is replaced", TReturnStyle::rsCRLF, u"a\rb"sv,
       {typeAt({1, 0}, u"\n"), selectAllAndType}},
      {"the CR line's text and its CR deleted before the LF line", TReturnStyle::rsCRLF, u"a\r-\nb"sv,
       {streamDelete({1, 0}, {1, 1}), streamDelete({0, 0}, {1, 0})}},
      {"the CR alone deleted before the LF line", TReturnStyle::rsCRLF, u"a\r-\nb"sv,
       {streamDelete({1, 0}, {1, 1}), streamDelete({0, 1}, {1, 0})}},
      {"a CR typed before the LF line's end", TReturnStyle::rsCRLF, u"a\r-\nb"sv,
       {streamDelete({1, 0}, {1, 1}), typeAt({1, 0}, u"x\r"), selectAllAndType}},
      {"two pairs in one delete, with a CR LF between them", TReturnStyle::rsCRLF, u"\r-\n\r\n\r-\nz"sv,
       {boxDeleteOfRowOne, streamDelete({4, 0}, {4, 1}), streamDelete({0, 0}, {5, 0})}},
      {"a deleted LF line after a LF line, LF CR style", TReturnStyle::rsLFCR, u"a\n-\rb"sv,
       {streamDelete({1, 0}, {1, 1}), streamDelete({0, 1}, {2, 0})}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Load(row.style, row.text);
    std::vector<TRowsState> states{State()};
    for (const Edit& edit : row.edits) {
      // An edit that reports false stops the test, because the states kept would no longer match
      // the undo steps one to one.
      ASSERT_TRUE(edit(*this));
      states.push_back(State());
    }
    // A fatal failure in there returns from the helper only, so the loop goes on with the next
    // row, which loads its own text.
    CheckUndoAndRedo(states);
  }
}

// A long text is broken again in pieces of 4,096 units: the pair may lie across two of them.
TEST_F(UndoOfLineEndsApart, BreakingTheRowsAgainKeepsLineEndsApart) {
  // Gives exactly the asked number of units: lines of 99 letters and a LF, then the remainder as
  // letters without a line end. For 69,631 units that is 696 lines and 31 letters.
  auto lines = [](size_t units) {
    std::u16string text;
    while (text.size() + 100 <= units) text += std::u16string(99, u'a') + u'\n';
    return text + std::u16string(units - text.size(), u'a');
  };
  // 4096 * 17 - 1 is 69,631, the offset of the last unit of a piece. Once the dash is gone, the
  // first line end of the pair lies there and the second at 69,632, in the next piece. With 30
  // units less both lie in one piece, and with 0 the pair begins the text.
  for (const size_t before : {size_t{0}, size_t{4096 * 17 - 1}, size_t{4096 * 17 - 30}}) {
    for (const auto& [style, pair] : {std::pair{TReturnStyle::rsCRLF, u"\r-\nb"sv}, {TReturnStyle::rsLFCR, u"\n-\rb"sv}}) {
      SCOPED_TRACE(std::to_string(before) + " units before, style " + std::to_string(static_cast<int>(style)));
      Load(style, lines(before) + std::u16string(pair));
      const TRowsState loaded = State();
      // The last row is "b", so the row of the dash is the last but one, whatever number of rows
      // comes before.
      const int32_t dash = fixture.kernel->Document().LineCount() - 2;
      Select(TSelectionMode::Stream, {dash, 0}, {dash, 1});
      ASSERT_TRUE(pane().DeleteSelection());
      const TRowsState apart = State();
      // The setting is flipped rather than set, so that it changes in each run and the rows are
      // broken again. The flip stays in force for the next run.
      fixture.kernel->SetWordWrap(!fixture.kernel->GetWordWrap());
      EXPECT_EQ(Shown(State()), Shown(apart));
      // A single undo must reach the loaded state, so changing the wrap may not count as a step of
      // its own.
      ASSERT_NO_THROW(pane().Undo());
      EXPECT_EQ(Shown(State()), Shown(loaded));
    }
  }
}

// Random texts of CR, LF, CR LF and letters, random deletes, box deletes and typing, with the rows
// broken again now and then; undoing all gives the loaded text and rows back, redoing all the
// edited ones.
TEST_F(UndoOfLineEndsApart, RandomEditsUndoAndRedoToTheSameRows) {
  // A CR piece followed by a LF piece gives the same text as the CR LF piece, so the rows, not the
  // text, show which was meant.
  static const std::u16string kPieces[] = {u"\r", u"\n", u"a", u"\r\n"};
  for (TReturnStyle style : {TReturnStyle::rsCRLF, TReturnStyle::rsLFCR}) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      SCOPED_TRACE("style " + std::to_string(static_cast<int>(style)) + " seed " + std::to_string(seed));
      // The seed in the trace repeats a failing run, though only with the same standard library:
      // the distributions may draw other numbers in another one.
      std::mt19937 random(seed);
      auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
      auto pieces = [&](int count) {
        std::u16string text;
        for (int i = 0; i < count; ++i) text += kPieces[pick(0, 3)];
        return text;
      };
      Load(style, pieces(pick(2, 12)));
      const TRowsState loaded = State();
      // Reads the rows as they are now, so it is called anew for each edit. Both bounds are
      // inclusive: a position may stand at the row's end, before its line end. The document must
      // have at least one row, or the range would be empty.
      auto position = [&] {
        const int32_t row = pick(0, fixture.kernel->Document().LineCount() - 1);
        return TLinePosition{row, pick(0, fixture.kernel->Document().GetLineRecord(row)->Length)};
      };
      for (int edit = 0; edit < 12; ++edit) {
        const TLinePosition from = position();
        const TLinePosition to = position();
        // The results of the edits are not checked, since an empty selection or a delete at the
        // edge of the text may change nothing. The number of steps is therefore unknown here and
        // counted below.
        switch (pick(0, 5)) {
          case 0:
            Select(TSelectionMode::Stream, from, to);
            pane().DeleteSelection();
            break;
          case 1:
            Select(TSelectionMode::Box, from, to);
            pane().DeleteSelection();
            break;
          case 2: {
            const std::u16string typed = pieces(pick(1, 3));
            Select(TSelectionMode::None, from, from);
            pane().InsertChars(typed.data(), static_cast<int32_t>(typed.size()));
            break;
          }
          case 3: {
            const std::u16string typed = pieces(pick(1, 3));
            Select(TSelectionMode::Stream, from, to);
            pane().InsertChars(typed.data(), static_cast<int32_t>(typed.size()));
            break;
          }
          case 4:
            fixture.kernel->SetWordWrap(!fixture.kernel->GetWordWrap());
            break;
          default:
            Select(TSelectionMode::None, from, from);
            if (pick(0, 1))
              pane().DeleteBackChar();
            else
              pane().DeleteForwardChar();
            break;
        }
      }
      const TRowsState edited = State();
      // Each loop also counts its last, refused call, so the two cancel out: three steps make four
      // undo calls, and four redo calls bring the count back to 0.
      int steps = 0;
      for (bool undone = true; undone; ++steps) ASSERT_NO_THROW(undone = pane().Undo());
      ASSERT_EQ(Shown(State()), Shown(loaded));
      for (bool redone = true; redone; --steps) ASSERT_NO_THROW(redone = pane().Redo());
      ASSERT_EQ(steps, 0);
      ASSERT_EQ(Shown(State()), Shown(edited));
    }
  }
}

}  // namespace
}  // namespace qm::test
