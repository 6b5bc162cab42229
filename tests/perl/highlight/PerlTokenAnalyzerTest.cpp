// Tests of the Perl token analyzer: word motions and word ranges over the tokens of a real
// document, on lines that end, and on rows a long line is wrapped into.
#include "perl/highlight/PerlTokenAnalyzer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/perl/highlight/MarkedText.h"
#include "tests/perl/highlight/PerlDocumentFixture.h"

namespace qm::test {
namespace {

struct TMotionCase {
  const char* from;  // the text with the start marked
  const char* to;    // the text with the result marked (two marks for a range)
};

enum class TMotion { Next, Prev, Range };

std::string Move(TMotion motion, const char* from) {
  const TMarkedText marked = ParseMarks(from);
  TPerlDocument document(marked.Text);
  TPerlTokenAnalyzer& analyzer = document.Package.TokenAnalyzer();
  analyzer.SetDocument(&document.Document);
  TLinePosition first;
  TLinePosition second;
  switch (motion) {
    case TMotion::Next:
      analyzer.NextWord(marked.Marks.at(0), first);
      return PutMarks(marked.Text, {first});
    case TMotion::Prev:
      analyzer.PrevWord(marked.Marks.at(0), first);
      return PutMarks(marked.Text, {first});
    case TMotion::Range:
      analyzer.GetWordRange(marked.Marks.at(0), first, second);
      return PutMarks(marked.Text, {first, second});
  }
  return {};
}

void ExpectMotions(TMotion motion, std::initializer_list<TMotionCase> cases) {
  for (const TMotionCase& row : cases) {
    SCOPED_TRACE(row.from);
    EXPECT_EQ(Move(motion, row.from), row.to);
  }
}

TEST(PerlTokenAnalyzerTest, NextWordTakesWordsWholeNamesByPartsAndPassesOperators) {
  ExpectMotions(TMotion::Next, {
      {"¦my $x = 1;", "my ¦$x = 1;"},
      {"my ¦$x = 1;", "my $x = ¦1;"},
      {"my $x = ¦1;", "my $x = 1;¦"},
      {"¦$Foo::Bar::baz = 1", "$Foo::¦Bar::baz = 1"},
      {"$Fo¦o::Bar", "$Foo::¦Bar"},
      {"$Foo¦::Bar", "$Foo::¦Bar"},
      {"$Foo::Bar::¦baz = 1", "$Foo::Bar::baz = ¦1"},
      {"¦$x's", "$x'¦s"},
      {"¦foo(1)", "foo(¦1)"},
      {"¦1_000.5 + 2", "1_000.5 + ¦2"},
      {"¦-e $f", "-e ¦$f"},
      // Inside strings and comments words are runs of characters, as in plain text.
      {"print ¦\"a b\";", "print \"¦a b\";"},
      {"print \"¦a b\";", "print \"a ¦b\";"},
      {"$x = 1; ¦# a note", "$x = 1; # ¦a note"},
      // The line end stops the motion.
      {"$x = 1;¦\n$y", "$x = 1;¦\n$y"},
      {"$x = (¦\n$y", "$x = (¦\n$y"},
      {"$x¦", "$x¦"},
  });
}

TEST(PerlTokenAnalyzerTest, PrevWordMirrorsNextWord) {
  ExpectMotions(TMotion::Prev, {
      {"my $x = 1;¦", "my $x = ¦1;"},
      {"my $x = ¦1;", "my ¦$x = 1;"},
      {"my ¦$x = 1;", "¦my $x = 1;"},
      {"$Foo::Bar::¦baz", "$Foo::¦Bar::baz"},
      {"$Foo::Bar¦::baz", "$Foo::¦Bar::baz"},
      {"$Foo::¦Bar", "¦$Foo::Bar"},
      {"foo(¦1)", "¦foo(1)"},
      {"print \"a b¦\";", "print \"a ¦b\";"},
      // Back over operators into a string: its last character run.
      {"\"ab\" . ¦$x", "\"ab¦\" . $x"},
      {"¦$x", "¦$x"},
      {"$x;\n¦$y", "$x;¦\n$y"},
      {"$x;\n  ¦$y", "$x;\n¦  $y"},
  });
}

TEST(PerlTokenAnalyzerTest, WordRangeIsTheWordTheNamePartOrThePlainRun) {
  ExpectMotions(TMotion::Range, {
      {"my $Fo¦o::Bar = 1", "my ¦$Foo¦::Bar = 1"},
      {"my $Foo:¦:Bar", "my $Foo¦::¦Bar"},
      {"my $Foo::B¦ar", "my $Foo::¦Bar¦"},
      {"$x'¦s", "$x'¦s¦"},
      {"Foo::Bar->n¦ew", "Foo::Bar->¦new¦"},
      {"pr¦intf(1)", "¦printf¦(1)"},
      {"1_00¦0.5e3", "¦1_000.5e3¦"},
      {"¦-e $f", "¦-e¦ $f"},
      {"\"ab¦c def\"", "\"¦abc¦ def\""},
      {"$x ¦= 1", "$x ¦=¦ 1"},
      {"$x¦", "$x¦¦"},
  });
}

TEST(PerlTokenAnalyzerTest, GetTokenAtAnswersTheIdWithTheWholeWordOrThePlainRange) {
  const TMarkedText marked = ParseMarks("my $s = 'ab\ncd ef';");
  TPerlDocument document(marked.Text);
  TPerlTokenAnalyzer& analyzer = document.Package.TokenAnalyzer();
  analyzer.SetDocument(&document.Document);
  struct {
    TLinePosition at;
    TTokenId id;
    TLinePosition start;
    TLinePosition end;
  } rows[] = {
      {{0, 1}, kPerlKeywords + 3, {0, 0}, {0, 2}},
      {{0, 4}, kPerlVariable, {0, 3}, {0, 5}},
      // A string continued on the next line: the plain word range inside it.
      {{1, 4}, kPerlString, {1, 3}, {1, 5}},
      {{0, 9}, kPerlString, {0, 9}, {0, 11}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.at.Index) + ":" + std::to_string(row.at.Offset));
    TLinePosition start;
    TLinePosition end;
    EXPECT_EQ(analyzer.GetTokenAt(row.at, start, end), row.id);
    EXPECT_EQ(start, row.start);
    EXPECT_EQ(end, row.end);
  }
}

// A document whose long line is wrapped into rows of at most six characters.
class TWrappedPerlDocument : public TPerlDocument {
public:
  explicit TWrappedPerlDocument(std::u16string_view text) : TPerlDocument(text) {
    TParseLayout layout;
    layout.MaxChars = 6;
    Document.Processor().SetLayout(layout);
    Document.Rebuild();
    Package.TokenAnalyzer().SetDocument(&Document);
  }
};

TEST(PerlTokenAnalyzerTest, WordsAndNamesReachOverWrappedRows) {
  // Rows: "my $Fo" "o::Bar" "::baz " "= prin" "tf;"
  TWrappedPerlDocument document(u"my $Foo::Bar::baz = printf;");
  ASSERT_EQ(document.Document.LineCount(), 5);
  TPerlTokenAnalyzer& analyzer = document.Package.TokenAnalyzer();
  TLinePosition start;
  TLinePosition end;
  EXPECT_EQ(analyzer.GetTokenAt({1, 4}, start, end), kPerlVariable);
  EXPECT_EQ(start, (TLinePosition{0, 3}));
  EXPECT_EQ(end, (TLinePosition{2, 5}));
  analyzer.GetWordRange({0, 4}, start, end);
  EXPECT_EQ(start, (TLinePosition{0, 3}));
  EXPECT_EQ(end, (TLinePosition{1, 1}));
  analyzer.GetWordRange({3, 3}, start, end);
  EXPECT_EQ(start, (TLinePosition{3, 2}));
  EXPECT_EQ(end, (TLinePosition{4, 2}));

  TLinePosition moved;
  analyzer.NextWord({0, 3}, moved);
  EXPECT_EQ(moved, (TLinePosition{1, 3}));
  analyzer.NextWord({2, 2}, moved);
  EXPECT_EQ(moved, (TLinePosition{3, 2}));
  analyzer.PrevWord({3, 2}, moved);
  EXPECT_EQ(moved, (TLinePosition{2, 2}));
  analyzer.PrevWord({4, 2}, moved);
  EXPECT_EQ(moved, (TLinePosition{3, 2}));
}

}  // namespace
}  // namespace qm::test
