/*
 * Runs a table of caret motions, each on a fresh one-pane editor, and compares the resulting text,
 * caret and selection as one string. A row gives the options, the marked text before, the command
 * codes to run in order and the marked text after. The fixture parses the marks in its Setup() and
 * writes them back in its Show(), so a row reads as a picture of the pane. Plain, selecting and
 * box motions share the table because moving from one kind to another is part of what is checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/editor/control/ControlerTestSupport.h"

namespace qm::test {
namespace {

// Motion codes by name, so the table reads as the keys a user presses.
enum Code : int32_t {
  // The values count up from Up = 1 to BoxBottom = 36 and are passed to ExecuteCommand() as they
  // are, so the order here is the numbering of the commands. A name put in the middle would shift
  // the codes after it: Right must stay 4 and BoxRight 12.
  Up = 1, Down, Left, Right, SelUp, SelDown, SelLeft, SelRight, BoxUp, BoxDown, BoxLeft, BoxRight,
  UpSkip, DownSkip, WordLeft, WordRight, SelUpSkip, SelDownSkip, SelWordLeft, SelWordRight,
  BoxUpSkip, BoxDownSkip, BoxWordLeft, BoxWordRight, Home, End, SelHome, SelEnd, BoxHome, BoxEnd,
  Top, Bottom, SelTop, SelBottom, BoxTop, BoxBottom
};

// Rows name just the options they change. Designated initializers have to follow the order of
// declaration, so moving a field here can stop rows such as {.free = true, .wrap = true} from
// compiling.
struct Options {
  bool loop = false;
  bool free = false;
  bool wrap = false;  // four units per row
  // Has no effect together with wrap, which puts its own 4 in the same setting.
  int32_t columnLimit = 80;
};

// In both texts "|" is the caret, "[" and "]" enclose a stream selection, "~" marks a row broken
// by wrapping and "@" stands for a surrogate pair. "+1" after the caret counts columns past the
// line end. "box(0,1-0,2)" gives a box as row,column of its first corner and then of its last,
// with the smaller values first even when the caret moved up or left.
struct Motion {
  const char* name;
  Options options;
  const char* before;
  std::vector<int32_t> codes;
  const char* after;
};

// Two rows traced. Skips: from row 0, DownSkip goes to row 4, Down to row 5 and UpSkip back to row
// 1, in front of b. Box into empty space: from "ab|" at column 2, two BoxRight take the corner to
// column 4 and BoxDown to row 1, which gives box(0,2-1,4). The row "cd" ends at column 2, so the
// caret mark stands at its end while the box keeps column 4.
const Motion kMotions[] = {
    // Characters and rows.
    {"left at the start of the text does nothing", {}, "|ab\ncd", {Left}, "|ab\ncd"},
    {"right at the end of the text does nothing", {}, "ab\ncd|", {Right}, "ab\ncd|"},
    {"left at a row start stops without line crossing", {}, "ab\n|cd", {Left}, "ab\n|cd"},
    {"right at a line end stops without line crossing", {}, "ab|\ncd", {Right}, "ab|\ncd"},
    {"left at a row start crosses to the end above", {.loop = true}, "ab\n|cd", {Left}, "ab|\ncd"},
    {"right at a line end crosses to the next row", {.loop = true}, "ab|\ncd", {Right}, "ab\n|cd"},
    {"right at the end of the text stays even when crossing", {.loop = true}, "ab\ncd|", {Right}, "ab\ncd|"},
    {"a wrapped row continues without line crossing", {.wrap = true}, "abc|defghij", {Right, Right},
     "abcd~|efgh~ij"},
    {"left from a continuation row goes back over the wrap", {.wrap = true}, "abc|defghij",
     {Right, Right, Left, Left}, "abc|d~efgh~ij"},
    {"a surrogate pair is one step each way", {}, "a|@b", {Right, Right, Left}, "a@|b"},
    {"down then up over a short line keeps the column", {}, "abcd|e\nx\nabcdef", {Down, Down, Up, Up},
     "abcd|e\nx\nabcdef"},
    {"down on the short line takes its end", {}, "abcd|e\nx\nabcdef", {Down}, "abcde\nx|\nabcdef"},
    {"down stops on the last row", {}, "a|b\ncd", {Down, Down}, "ab\nc|d"},
    {"up stops on the first row", {}, "ab\nc|d", {Up, Up}, "a|b\ncd"},
    {"skips move four rows", {}, "|a\nb\nc\nd\ne\nf", {DownSkip, Down, UpSkip}, "a\n|b\nc\nd\ne\nf"},
    {"a free caret goes on past the line end and back", {.free = true}, "ab|\ncd", {Right, Right, Left},
     "ab|+1\ncd"},
    {"a free caret stops before the wrap width", {.free = true, .wrap = true}, "ab|", {Right, Right, Right},
     "ab|+1"},

    // Stream selections.
    {"select right makes a one-character selection", {}, "|ab", {SelRight}, "[a]|b"},
    {"a plain motion after a selection clears it", {}, "|ab", {SelRight, Right}, "ab|"},
    {"select down reaches the same column below", {}, "a|b\ncd", {SelDown}, "a[b\nc]|d"},
    {"select up and down again shrinks back", {}, "ab\nc|d", {SelUp, SelDown}, "ab\nc|d"},
    {"select word right takes the word and its blanks", {}, "|ab cd", {SelWordRight}, "[ab ]|cd"},
    {"select skip down takes four rows", {}, "|a\nb\nc\nd\ne", {SelDownSkip}, "[a\nb\nc\nd\n]|e"},
    {"select end and home", {}, "a|bc", {SelEnd}, "a[bc]|"},
    {"select to the top from inside", {}, "ab\nc|d", {SelTop}, "[|ab\nc]d"},
    {"select to the bottom", {}, "a|b\ncd", {SelBottom}, "a[b\ncd]|"},
    {"a selection goes on from its anchor", {}, "a|bc", {SelRight, SelRight, SelLeft}, "a[b]|c"},

    // Words, lines and the text.
    {"word right at a row end goes to the next row", {}, "ab|\ncd", {WordRight}, "ab\n|cd"},
    {"word right at the end of the text stays", {}, "ab|", {WordRight}, "ab|"},
    {"word left at a row start goes to the end above", {}, "ab\n|cd", {WordLeft}, "ab|\ncd"},
    {"word left from a word's end goes to its start", {}, "ab cd|", {WordLeft}, "ab |cd"},
    {"home and end", {}, "a|bc\nd", {End, Down, Home}, "abc\n|d"},
    {"top and bottom", {}, "a|b\ncd", {Bottom, Top}, "|ab\ncd"},
    {"bottom takes the last row's end", {}, "a|b\ncd", {Bottom}, "ab\ncd|"},

    // Boxes.
    {"box right starts a box at the caret", {}, "a|bc\nd", {BoxRight}, "ab|c\nd box(0,1-0,2)"},
    {"box down keeps the column on a shorter row", {}, "abc|\nd\nefg", {BoxDown, BoxRight},
     "abc\nd|\nefg box(0,3-1,4)"},
    {"box right past a short line runs into empty space", {}, "ab|\ncd", {BoxRight, BoxRight, BoxDown},
     "ab\ncd| box(0,2-1,4)"},
    {"box right stops at the column limit", {.columnLimit = 3}, "ab|", {BoxRight, BoxRight, BoxRight},
     "ab| box(0,2-0,3)"},
    {"box left stops at column 0", {}, "|ab", {BoxLeft, BoxRight}, "a|b box(0,0-0,1)"},
    {"box up and down from the corner", {}, "ab\nc|d\nef", {BoxUp, BoxDown, BoxDown, BoxRight},
     "ab\ncd\nef| box(1,1-2,2)"},
    {"box skips move four rows", {}, "|a\nb\nc\nd\ne", {BoxRight, BoxDownSkip, BoxUpSkip},
     "a|\nb\nc\nd\ne box(0,0-0,1)"},
    {"box word right moves the corner to the next word", {}, "|ab cd", {BoxWordRight}, "ab |cd box(0,0-0,3)"},
    {"box word left moves the corner back", {}, "ab cd|", {BoxWordLeft}, "ab |cd box(0,3-0,5)"},
    {"box end and home", {}, "a|bc", {BoxEnd, BoxHome}, "|abc box(0,0-0,1)"},
    {"box bottom and top", {}, "a|b\ncde", {BoxBottom}, "ab\ncde| box(0,1-1,3)"},
    {"box top", {}, "ab\nc|de", {BoxTop}, "|ab\ncde box(0,0-1,1)"},
    {"a plain motion ends a box", {}, "|ab\ncd", {BoxRight, Down}, "ab\nc|d"},
    {"a selecting motion after a box starts a stream", {}, "|ab\ncd", {BoxRight, SelDown}, "a[b\nc]|d"},
    {"a box motion after a stream starts a box at the caret", {}, "|ab\ncd", {SelRight, BoxDown, BoxRight},
     "ab\ncd| box(0,1-1,2)"},
};

TEST(CaretMotion, EveryMotionPlainSelectingAndInABox) {
  for (const Motion& motion : kMotions) {
    SCOPED_TRACE(motion.name);
    // Made anew for each row, so options, selection and a remembered column cannot leak from one
    // motion into the next.
    ControlerFixture fixture;
    // Matches the single "\n" that the table's texts use as their line break.
    fixture.kernel->SetReturnStyle(TReturnStyle::rsLF);
    fixture.kernel->Options.LoopCursor = motion.options.loop;
    fixture.kernel->SetFreeCursor(motion.options.free);
    // One setting serves as wrap width and as column limit. With 4, a free caret starting at "ab|"
    // stops at column 3, shown as "ab|+1", however often Right is pressed.
    fixture.kernel->SetMaxLength(motion.options.wrap ? 4 : motion.options.columnLimit);
    fixture.kernel->SetWordWrap(motion.options.wrap);
    fixture.Setup(motion.before);
    // A motion that cannot move still counts as carried out: Left at the start of the text returns
    // true and changes nothing.
    for (int32_t code : motion.codes) EXPECT_TRUE(fixture.Pane().ExecuteCommand(code)) << code;
    EXPECT_EQ(fixture.Show(), motion.after);
  }
}

}  // namespace
}  // namespace qm::test
