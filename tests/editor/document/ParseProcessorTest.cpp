// Tests of row breaking: line ends of every style, wrapping by pixel width with hanging, no-end
// and word-break rules, and that every input ends in rows that hold each unit exactly once.
#include "editor/document/ParseProcessor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Utf.h"

namespace qm {
namespace {

// Pixels in one cell. The cases give widths in cells and Break multiplies them, so a wrap width of
// 4 columns is 32 pixels.
constexpr int32_t kCell = 8;

bool IsHigh(char16_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
bool IsLow(char16_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

// Half-width units and surrogate halves take one cell, everything else two.
class FixedWidths : public TCharWidthSource {
public:
  // Each half of a surrogate pair counts one cell, so a whole pair is as wide as one full-width
  // character.
  int32_t GetCharWidth(char16_t ch) override {
    const bool narrow = ch < 0x100 || (ch >= 0xFF61 && ch <= 0xFF9F) || (ch >= 0xD800 && ch <= 0xDFFF);
    return narrow ? kCell : 2 * kCell;
  }
};

// The cases fill this with designated initializers, which must name fields in the order declared
// here, so moving a field can stop them compiling.
struct Settings {
  int32_t columns = 0;  // wrap width in cells; 0: no wrapping by width
  int32_t maxChars = 4096;
  int32_t tabColumns = 4;
  int32_t returnCells = 1;
  bool returnWrap = false;
  bool wordWrap = false;
  std::u16string_view hang = {};   // the hang set; empty: hanging off
  std::u16string_view noEnd = {};  // the no-end set; empty: off
  TReturnStyle style = TReturnStyle::rsCRLF;
};

struct Row {
  // Units of text only; the characters of the line end are not counted, and Render adds them from
  // the kind.
  int32_t length;
  TLineEndKind kind;
  friend bool operator==(const Row&, const Row&) = default;
};

// Keeps the rows in a deque, whose elements stay where they are, as the document's row list does
// between two rows. A row count beyond any sound result means the breaker is going round.
class RowLog {
public:
  explicit RowLog(size_t limit) : limit_(limit) {}
  // The answer refers to the kind inside the stored row, not to a copy, so that the processor can
  // still reach it after the row is logged.
  TLineEndKind& Add(int32_t length, TLineEndKind kind) {
    if (rows.size() >= limit_) throw std::runtime_error("row breaking does not end");
    rows.push_back({length, kind});
    return rows.back().kind;
  }
  std::deque<Row> rows;

private:
  size_t limit_;
};

// Breaks text fed in pieces of pieceSize units (0: one piece), ending with the document's end.
std::vector<Row> Break(std::u16string_view text, const Settings& setup, size_t pieceSize = 0) {
  FixedWidths widths;
  TWordCollection hang;
  TWordCollection noEnd;
  for (char16_t ch : setup.hang) hang.SetWordChar(ch, true);
  for (char16_t ch : setup.noEnd) noEnd.SetWordChar(ch, true);

  TParseProcessor processor;
  processor.SetLayout({&widths, setup.columns * kCell, kCell, setup.tabColumns * kCell, setup.returnCells * kCell,
                       setup.maxChars});
  processor.SetHangChars(&hang);
  // An empty set switches its rule off altogether, so a case turns a rule on just by naming its
  // characters.
  processor.SetHangEnabled(!setup.hang.empty());
  processor.SetNoEndChars(&noEnd);
  processor.SetNoEndEnabled(!setup.noEnd.empty());
  processor.SetWordWrap(setup.wordWrap);
  processor.SetReturnWrap(setup.returnWrap);
  processor.SetReturnStyle(setup.style);

  // Each unit makes at most one row and each line end at most two.
  RowLog log(2 * text.size() + 2);
  processor.Begin(TRowSink::Of<&RowLog::Add>(&log));
  // A piece one longer than the text makes the loop below feed everything in one go. Empty text is
  // not fed at all; Finish alone must give its one row.
  if (pieceSize == 0) pieceSize = text.size() + 1;
  for (size_t at = 0; at < text.size(); at += pieceSize) processor.Feed(text.substr(at, pieceSize));
  processor.Finish(kEndOfDocument);
  processor.End();
  return {log.rows.begin(), log.rows.end()};
}

// Makes row text printable for comparison: a whole pair is converted together, while a half
// standing alone, which has no UTF-8 form, is written as its hex value, such as <D840>.
std::string Units(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) {
      out += Utf16ToUtf8(text.substr(i, 2));
      ++i;
    } else if (IsHigh(text[i]) || IsLow(text[i])) {
      // Angle brackets, four digits and the closing zero take 7 of the 8 chars.
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%04X>", static_cast<unsigned>(text[i]));
      out += hex;
    } else {
      out += Utf16ToUtf8(text.substr(i, 1));
    }
  }
  return out;
}

// "[text]kind" per row, after checking that the rows cover the text exactly, each followed by
// the characters of its end kind, and that no wrapped row is empty.
std::string Render(std::u16string_view text, const std::vector<Row>& rows, int32_t maxChars) {
  std::string out;
  size_t at = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const auto length = static_cast<size_t>(row.length);
    const auto endLength = static_cast<size_t>(kLineEndChars[row.kind]);
    // Checked before any substr call below, which would throw on a start past the end. A negative
    // length is tested first, since as size_t it would be huge and could make the sum wrap round.
    if (row.length < 0 || at + length + endLength > text.size()) {
      ADD_FAILURE() << "row " << i << " runs past the text";
      return out + " <overrun>";
    }
    if (row.kind == kEndContinued) {
      // A wrapped row consumes no line-end characters, so an empty one would mean the breaker had
      // made no progress.
      EXPECT_GT(row.length, 0) << "wrapped row " << i << " is empty";
    }
    EXPECT_LE(row.length, maxChars) << "row " << i;
    // Holds both ways: the last row must carry the document's end and no earlier row may.
    EXPECT_EQ(row.kind == kEndOfDocument, i + 1 == rows.size()) << "row " << i;
    if (endLength > 0) {
      EXPECT_EQ(text.substr(at + length, endLength), kLineEndText[row.kind]) << "row " << i;
    }
    if (!out.empty()) out += ' ';
    out += '[' + Units(text.substr(at, length)) + ']' + std::to_string(row.kind);
    at += length + endLength;
  }
  EXPECT_EQ(at, text.size()) << "units left without a row";
  return out;
}

struct Case {
  const char* name;
  std::u16string_view text;
  Settings setup;
  const char* rows;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The one-piece result is checked against the expected string and then serves as the reference
    // for the split feeds.
    const std::vector<Row> whole = Break(c.text, c.setup);
    EXPECT_EQ(Render(c.text, whole, c.setup.maxChars), c.rows);
    // Piece boundaries never change the result (a CR LF or a surrogate pair split included).
    for (size_t piece : {1u, 2u, 3u}) EXPECT_EQ(Break(c.text, c.setup, piece), whole) << "pieces of " << piece;
  }
}

TEST(ParseProcessor, EndsLinesAsTheLineEndStyleSays) {
  constexpr std::u16string_view kMixed = u"a\r\nb\n\rc\rd";
  // The digit after each row is its kind: 0 wrapped, 1 LF, 2 CR, 3 LF CR, 4 CR LF, 5 end of
  // document. A unit that ends no line in the chosen style stays in the row's text, as the LFs do
  // in CR style.
  RunCases({
      {"CR LF style joins CR LF", kMixed, {}, "[a]4 [b]1 []2 [c]2 [d]5"},
      {"LF CR style joins LF CR", kMixed, {.style = TReturnStyle::rsLFCR}, "[a]2 []1 [b]3 [c]2 [d]5"},
      {"CR style keeps LF as text", kMixed, {.style = TReturnStyle::rsCR}, "[a]2 [\nb\n]2 [c]2 [d]5"},
      {"LF style keeps CR as text", kMixed, {.style = TReturnStyle::rsLF}, "[a\r]1 [b]1 [\rc\rd]5"},
      {"a CR LF pair joins once", u"\r\r\n\n", {}, "[]2 []4 []1 []5"},
      {"text ending in a line end has an empty last row", u"ab\r\n", {}, "[ab]4 []5"},
      {"empty text is one empty row", u"", {}, "[]5"},
  });
}

TEST(ParseProcessor, CountsLineEndsWithPairsOnce) {
  FixedWidths widths;
  TParseProcessor processor;
  processor.SetLayout({&widths, 0, kCell, 4 * kCell, kCell, 4096});
  RowLog log(100);
  processor.Begin(TRowSink::Of<&RowLog::Add>(&log));
  processor.Feed(u"a\r");
  // The LF arrives in a later piece than its CR. The text holds four line-end characters, but a
  // joined pair counts once, and the last row adds nothing, which leaves 3.
  processor.Feed(u"\nb\n\rc");
  processor.Finish(kEndOfDocument);
  processor.End();
  EXPECT_EQ(processor.GetLineCount(), 3);
}

TEST(ParseProcessor, ReportsUnitsWaitingAtAFinishBeforeALineEndAsAWrappedRow) {
  FixedWidths widths;
  TParseProcessor processor;
  processor.SetLayout({&widths, 0, kCell, 4 * kCell, kCell, 4096});
  // In this style LF is ordinary text, so "ab" and the LF after it are three units still waiting
  // when Finish is called.
  processor.SetReturnStyle(TReturnStyle::rsCR);
  RowLog log(100);
  processor.Begin(TRowSink::Of<&RowLog::Add>(&log));
  processor.Feed(u"x\rab\n");
  // Finishing with a line end rather than the document's end adds no LF row: the waiting units
  // come out as a wrapped row of 3.
  processor.Finish(kEndLF);
  processor.End();
  EXPECT_EQ(std::vector<Row>(log.rows.begin(), log.rows.end()),
            (std::vector<Row>{{1, kEndCR}, {3, kEndContinued}}));
}

TEST(ParseProcessor, WrapsByWidthWithTheLineEndMarkAndTabs) {
  // The line-end mark reserves one cell unless returnWrap lets it stand past the margin. At 4
  // columns "abc" and its mark fill the row, while "abcd" and its mark need 5, so the mark gets an
  // empty row. A TAB runs to the next multiple of the tab width: after 6 cells it ends at 8, which
  // an 8-column row allows; after 9 it would end at 12, past 10 columns, so it moves down.
  RunCases({
      {"a line as wide as the wrap width keeps its mark when the mark may hang", u"abcd\n",
       {.columns = 4, .returnWrap = true}, "[abcd]1 []5"},
      {"a line as wide as the wrap width moves its reserved mark to an empty row", u"abcd\n", {.columns = 4},
       "[abcd]0 []1 []5"},
      {"a narrower line keeps its mark", u"abc\n", {.columns = 4}, "[abc]1 []5"},
      {"a long line wraps at the margin", u"abcdefghij", {.columns = 4}, "[abcd]0 [efgh]0 [ij]5"},
      {"full-width characters take two cells", u"aあいう", {.columns = 4}, "[aあ]0 [いう]5"},
      {"a TAB may end exactly on the margin", u"abcdef\tg", {.columns = 8}, "[abcdef\t]0 [g]5"},
      {"a TAB past the margin starts the next row", u"abcdefghi\tj", {.columns = 10}, "[abcdefghi]0 [\tj]5"},
      {"a tab width below one cell counts as one cell", u"a\t\tb", {.columns = 3, .tabColumns = 0}, "[a\t\t]0 [b]5"},
      {"the character limit breaks rows without a wrap width", u"ab\tcde", {.maxChars = 2}, "[ab]0 [\tc]0 [de]5"},
  });
}

TEST(ParseProcessor, KeepsJapaneseLineBreakingRules) {
  // "abc。" needs 5 cells of 4, so the full stop either hangs or moves down. In "ab（c" the bracket
  // ends exactly on the margin, and with the rule it moves although it fits. In "ab(あ" the bracket
  // ends at cell 3 and it is あ that overflows; breaking just before あ would leave the bracket
  // last, so both go down.
  RunCases({
      {"an ideographic full stop hangs past the margin", u"abc。d", {.columns = 4, .hang = u"。"}, "[abc。]0 [d]5"},
      {"without hanging it moves to the next row", u"abc。d", {.columns = 4}, "[abc]0 [。d]5"},
      {"only one character hangs", u"abc。。d", {.columns = 4, .hang = u"。"}, "[abc。]0 [。d]5"},
      {"a hanging row with a reserved mark moves the mark down", u"abc。\n", {.columns = 4, .hang = u"。"},
       "[abc。]0 []1 []5"},
      {"a hanging row keeps a mark that may hang", u"abc。\n", {.columns = 4, .returnWrap = true, .hang = u"。"},
       "[abc。]1 []5"},
      {"an opening bracket on the margin moves down with the next character", u"ab（c",
       {.columns = 4, .noEnd = u"（"}, "[ab]0 [（c]5"},
      {"without the rule the bracket ends the row", u"ab（c", {.columns = 4}, "[ab（]0 [c]5"},
      {"a character that must not end a row moves down with an overflowing one", u"ab(あ",
       {.columns = 4, .noEnd = u"("}, "[ab]0 [(あ]5"},
  });
}

TEST(ParseProcessor, BreaksAfterTheLastBlankWithWordWrap) {
  // On overflow the break goes back to just after the last blank, and the blank stays on the upper
  // row. In "one two three" at 6 columns, "one tw" fills the row and the next "o" overflows, so
  // the row is cut to "one ". With no blank in the row, the cut falls at the margin. In "ab c(あ"
  // the bracket fills cell 5 and may not end the row, so the break goes back to the blank rather
  // than just before the bracket.
  RunCases({
      {"words move down whole", u"one two three", {.columns = 6, .wordWrap = true}, "[one ]0 [two ]0 [three]5"},
      {"without word wrap words are cut", u"one two three", {.columns = 6}, "[one tw]0 [o thre]0 [e]5"},
      {"a word longer than the row is cut at the margin", u"abcdefgh", {.columns = 4, .wordWrap = true},
       "[abcd]0 [efgh]5"},
      {"an ideographic space is a blank", u"ab\x3000" u"cdef", {.columns = 5, .wordWrap = true}, "[ab　]0 [cdef]5"},
      {"a TAB is a blank", u"ab\tcdefghi", {.columns = 8, .tabColumns = 4, .wordWrap = true},
       "[ab\t]0 [cdefghi]5"},
      {"the character limit breaks at a blank too", u"ab cdef", {.maxChars = 5, .wordWrap = true}, "[ab ]0 [cdef]5"},
      {"a character that must not end a row moves with its word", u"ab c(あ",
       {.columns = 5, .wordWrap = true, .noEnd = u"("}, "[ab ]0 [c(あ]5"},
  });
}

// Rules that would leave an empty row must not try the same character again for ever.
TEST(ParseProcessor, EndsWithAWrapWidthOfOneColumn) {
  // When a rule would move the row's first character down, nothing would be left above it and the
  // next row would meet the same case. So that character stays, even too wide or against the
  // no-end rule: "（" keeps a row alone though あ follows. Likewise an empty line keeps a 3-cell
  // mark on a 1-cell row.
  RunCases({
      {"characters wider than the wrap width each take a row", u"あい", {.columns = 1}, "[あ]0 [い]5"},
      {"a pair that must stay together and is too wide splits", u"（あ", {.columns = 1, .noEnd = u"（"},
       "[（]0 [あ]5"},
      {"a character on the margin that must not end a row stays at a row start", u"a(b",
       {.columns = 1, .noEnd = u"("}, "[a]0 [(]0 [b]5"},
      {"the same twice", u"((", {.columns = 1, .noEnd = u"("}, "[(]0 [(]5"},
      {"hang characters take one row each", u"。。", {.columns = 1, .hang = u"。"}, "[。]0 [。]5"},
      {"a TAB wider than the wrap width takes a row", u"\t\t", {.columns = 1}, "[\t]0 [\t]5"},
      {"an overflowing row moves its reserved mark down", u"あ\n", {.columns = 1}, "[あ]0 []1 []5"},
      {"an empty line keeps its mark", u"\n", {.columns = 1, .returnCells = 3}, "[]1 []5"},
      {"word wrap with one-column rows", u"a b", {.columns = 1, .wordWrap = true}, "[a]0 [ ]0 [b]5"},
      {"everything at once", u"（。 あ\t(。", {.columns = 1, .maxChars = 1, .wordWrap = true, .hang = u"。",
       .noEnd = u"（("}, "[（]0 [。]0 [ ]0 [あ]0 [\t]0 [(]0 [。]5"},
  });
}

TEST(ParseProcessor, KeepsTheHalvesOfASurrogatePairOnOneRow) {
  // At 3 columns the first half alone would still fit after "aa", so a cut by width only would
  // split the pair. A pair may overrun a narrow margin to stay whole, but the unit limit is never
  // exceeded, so a limit of 1 splits it.
  RunCases({
      {"a pair crossing the margin moves down whole", u"aa\xD840\xDC0B" u"b", {.columns = 3},
       "[aa]0 [\xF0\xA0\x80\x8B" "b]5"},
      {"a pair at the character limit moves down whole", u"a\xD840\xDC0B", {.maxChars = 2},
       "[a]0 [\xF0\xA0\x80\x8B]5"},
      {"a pair alone on a too narrow row stays together", u"\xD840\xDC0B" u"a", {.columns = 1},
       "[\xF0\xA0\x80\x8B]0 [a]5"},
      {"a one-unit row limit has to split it", u"\xD840\xDC0B", {.maxChars = 1}, "[<D840>]0 [<DC0B>]5"},
  });
}

// The pixel width of a row as the breaker measures it.
int64_t RowWidth(std::u16string_view row, int32_t tabColumns) {
  FixedWidths widths;
  // Tab widths below one cell count as one cell here too, which also keeps the remainder below
  // from dividing by zero.
  const int64_t step = std::max(tabColumns, 1) * kCell;
  int64_t x = 0;
  // A TAB adds what is left to the next stop: with 32-pixel steps, at x = 48 it adds 16, and on a
  // stop it adds a full 32. Since x starts at 0 for each row, stops are counted from the row's
  // start.
  for (char16_t ch : row) x += ch == u'\t' ? step - x % step : widths.GetCharWidth(ch);
  return x;
}

// Random texts and settings: breaking always ends, covers every unit once, is the same in any
// pieces, and a row reaches past the margin only when it holds one character or ends hanging.
TEST(ParseProcessor, RandomTextsEndInSoundRows) {
  constexpr char16_t kAlphabet[] = {u'a', u'b', u'\x3042', u'\x3002', u'\xFF08', u'(', u' ', u'\x3000', u'\t',
                                    u'\r', u'\n', u'\xD840', u'\xDC0B', u'\xFF71'};
  // The fixed seed and the plain remainder in pick, which gives 0 to n - 1, repeat the same texts
  // on every run, so a failing round can be run again.
  std::mt19937 random(20240611);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    const int length = pick(24);
    for (int i = 0; i < length; ++i) text += kAlphabet[pick(static_cast<int>(std::size(kAlphabet)))];
    Settings setup;
    // From 0 to 6 columns; 0 turns wrapping by width off, and such rounds skip the margin check
    // below.
    setup.columns = pick(7);
    setup.maxChars = pick(3) == 0 ? 1 + pick(5) : 4096;
    setup.tabColumns = pick(5);
    setup.returnCells = pick(4);
    setup.returnWrap = pick(2) == 1;
    setup.wordWrap = pick(2) == 1;
    setup.hang = pick(2) == 1 ? u"\x3002" : u"";
    setup.noEnd = pick(2) == 1 ? u"\xFF08(" : u"";
    // Relies on the four styles having the values 0 to 3.
    setup.style = static_cast<TReturnStyle>(pick(4));
    SCOPED_TRACE("round " + std::to_string(round) + ": " + Units(text));

    const std::vector<Row> rows = Break(text, setup);
    // Called for its checks alone; the string it returns is not needed.
    Render(text, rows, setup.maxChars);
    ASSERT_EQ(Break(text, setup, 1 + static_cast<size_t>(pick(5))), rows);
    if (setup.columns == 0) continue;
    size_t at = 0;
    for (const Row& row : rows) {
      const std::u16string_view units = std::u16string_view(text).substr(at, static_cast<size_t>(row.length));
      // Steps over the line-end characters as well, and does so before the continue below, so that
      // the next row starts at the right unit even when this one fits.
      at += units.size() + static_cast<size_t>(kLineEndChars[row.kind]);
      if (RowWidth(units, setup.tabColumns) <= setup.columns * kCell) continue;
      const bool oneCharacter = units.size() == 1 || (units.size() == 2 && IsHigh(units[0]) && IsLow(units[1]));
      // A row gets here only if it is wider than a margin of at least one cell, so it is not empty
      // and back() has a unit to read. Without its last full stop it must fit, which allows one
      // hanging character and no more.
      const bool hanging = !setup.hang.empty() && units.back() == u'\x3002' &&
                           RowWidth(units.substr(0, units.size() - 1), setup.tabColumns) <= setup.columns * kCell;
      ASSERT_TRUE(oneCharacter || hanging) << "row [" << Units(units) << "] is too wide";
    }
  }
}

}  // namespace
}  // namespace qm
