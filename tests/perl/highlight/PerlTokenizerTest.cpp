// Tests of the Perl tokenizer: its token IDs and states, single lines from a start state, and
// multi-line constructs through an analysis.
#include "perl/highlight/PerlTokenParseProcesser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Utf.h"
#include "tests/perl/highlight/PerlTestPackage.h"

namespace qm::test {
namespace {

using enum TPerlParseState;

// Parsers are compared by address, so each ID must lead to the very object the package's processer
// owns. A parser may answer for several IDs: the keyword, block mark, variable, operation and call
// parsers appear twice, the first two with an offset added to a base ID.
TEST(PerlTokenizerTest, TokenIdsFollowTheTermStatesTableAndThenTheOthers) {
  TPerlTestPackage package;
  const TPerlTokenParseProcesser& perl = package.Perl();
  EXPECT_EQ(perl.TokenIdCount(), kPerlTokenIdCount);
  EXPECT_EQ(perl.TableCount(), kPerlParseStateCount);
  const struct {
    TTokenId id;
    const TTokenParser* parser;
  } ids[] = {
      {kPerlCommentB, &perl.CommentB()},   {kPerlString, &perl.String()},
      {kPerlStringQuot, &perl.StringQuot()}, {kPerlMatch, &perl.Match()},
      {kPerlSwap, &perl.Swap()},           {kPerlTrans, &perl.Trans()},
      {kPerlCommentA, &perl.CommentA()},   {kPerlSub, &perl.Sub()},
      {kPerlEscapeSub, &perl.EscapeSub()}, {kPerlFormat, &perl.Format()},
      {kPerlKeywords, &perl.Keywords()},   {kPerlKeywords + 5, &perl.Keywords()},
      {kPerlVariable, &perl.Variable()},   {kPerlSpecialVariable, &perl.Variable()},
      {kPerlEscapeMatch, &perl.EscapeMatch()}, {kPerlHereDoc, &perl.HereDoc()},
      {kPerlOperation, &perl.Operation()}, {kPerlFileTest, &perl.Operation()},
      {kPerlIndicationFunc, &perl.IndicationFunc()}, {kPerlAmpersandCall, &perl.IndicationFunc()},
      {kPerlNumber, &perl.Number()},       {kPerlBlockMark, &perl.BlockMark()},
      {kPerlBlockMark + 6, &perl.BlockMark()}, {kPerlReturn, &perl.Return()},
      {kPerlMultiLine, &perl.MultiLine()}, {kPerlSubIndication, &perl.SubIndication()},
      {kPerlSubParam, &perl.SubParam()},   {kPerlSubEnd, &perl.SubEnd()},
      {kPerlFormatStart, &perl.FormatStart()}, {kPerlIndication, &perl.Indication()},
      {kPerlFormatEnd, &perl.FormatEnd()},
  };
  for (const auto& row : ids) EXPECT_EQ(perl.ParserOf(row.id), row.parser) << row.id;
  // The 31 rows above name 26 different parsers, since five of them stand in two rows, so a newly
  // mapped parser needs a row there and a higher count here.
  EXPECT_EQ(perl.MappedParsers().size(), 26u);
}

TEST(PerlTokenizerTest, AFileTestAfterATermLeadsToAListOperatorsState) {
  TPerlTestPackage package;
  TPerlTokenParseProcesser& perl = package.Perl();
  // Follows one edge of the state graph: the state's number picks its table, and the table reached
  // after the token gives its own number back. This relies on the enumerators being the table
  // indexes.
  auto next = [&](TPerlParseState state, TTokenId id) {
    return static_cast<TPerlParseState>(perl.Table(static_cast<int32_t>(state)).NextAfter(id)->StateIndex());
  };
  // The same token leads to different states depending on where it is read: a file test keeps
  // pstTerm but takes pstOperator to pstListOperator, while a keyword of group 3 leaves both
  // states as they are.
  EXPECT_EQ(next(pstTerm, kPerlFileTest), pstTerm);
  EXPECT_EQ(next(pstOperator, kPerlFileTest), pstListOperator);
  EXPECT_EQ(next(pstOperator, kPerlKeywords + 3), pstOperator);
  EXPECT_EQ(next(pstTerm, kPerlKeywords + 3), pstTerm);
  EXPECT_EQ(next(pstListOperator, kPerlVariable), pstTerm);
  EXPECT_EQ(next(pstUse, kPerlString), pstTerm);
  // The whole body is one token, so a single step leaves the body state.
  EXPECT_EQ(next(pstHereDocBody, kPerlMultiLine), pstTerm);
  // The table enters the format body on the "=" alone. Text after it on the same line still
  // prevents a body, which ReadsSubAndFormatHeaders checks with "format => 1".
  EXPECT_EQ(next(pstFormatDecl, kPerlFormatStart), pstFormatBody);
  // No match and no here-document after a term.
  EXPECT_EQ(perl.Table(static_cast<int32_t>(pstOperator)).NextAfter(kPerlEscapeMatch),
            &perl.Table(static_cast<int32_t>(pstOperator)));
}

// One line to tokenize, the state it starts in and its expected rendering. A token shows as
// kind(text) and text without a token in quotes. A suffix marks runs read in a special state: @D a
// sub header, @F a format header, @H a here-document body, @B a format body.
struct TLineCase {
  const char* text;
  TPerlParseState state;
  const char* runs;
};

// All rows share one package, but each passes its own start state, so a row does not build on the
// state the row before ended in. The trace names the failing text, and the remaining rows still
// run.
void ExpectLines(std::initializer_list<TLineCase> cases) {
  TPerlTestPackage package;
  for (const TLineCase& row : cases) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ParsePerlLine(package, Utf8ToUtf16(row.text), row.state), row.runs);
  }
}

// The pairs differ in state, not in spelling. "/ 2" from pstOperator is a division, while "/x/"
// from pstListOperator is a match. After the bare word a, "?" opens a match that runs to the
// line's end for want of a second "?"; after $a it is an operator. A comma allows a match or
// here-document again, as the push row shows.
TEST(PerlTokenizerTest, TellsDivisionFromAMatchAndShiftFromAHereDocumentByState) {
  ExpectLines({
      {"$x / 2", pstTerm, "var($x) ' ' op(/) ' ' num(2)"},
      {"split /,/;", pstTerm, "kw0(split) ' ' re(/,/) ;(;)"},
      {"1 << 2", pstTerm, "num(1) ' ' op(<<) ' ' num(2)"},
      {"print <<EOT;", pstTerm, "kw2(print) ' ' here(<<EOT) ;(;)"},
      {"/ 2", pstOperator, "op(/) ' ' num(2)"},
      {"/x/", pstListOperator, "re(/x/)"},
      {"a ? b : c", pstOperator, "id(a) ' ' re(? b : c)"},
      {"$a ? $b : $c", pstTerm, "var($a) ' ' op(?) ' ' var($b) ' ' op(:) ' ' var($c)"},
      {"push @a, /x/, <<EOT;", pstTerm, "kw0(push) ' ' var(@a) op(,) ' ' re(/x/) op(,) ' ' here(<<EOT) ;(;)"},
  });
}

// Bracket delimiters nest, so q{a{b}c} ends at the outer brace, and s{a} {b} may have a space
// between its parts. "#" directly after s is a delimiter and starts no comment. A space after q,
// or "=>" after y, leaves the letter a plain word. The y form is reported with the token of s, not
// that of tr.
TEST(PerlTokenizerTest, ReadsQuoteLikeOperatorsWithTheirModifiers) {
  ExpectLines({
      {"s{a}{b}g;", pstTerm, "s(s{a}{b}g) ;(;)"},
      {"s/a/b/g", pstTerm, "s(s/a/b/g)"},
      {"s{a} {b}x", pstTerm, "s(s{a} {b}x)"},
      {"tr/a-z/A-Z/;", pstTerm, "tr(tr/a-z/A-Z/) ;(;)"},
      {"y/a/b/", pstTerm, "s(y/a/b/)"},
      {"s#a#b#", pstTerm, "s(s#a#b#)"},
      {"m/x/i", pstTerm, "m(m/x/i)"},
      {"q{a{b}c}", pstTerm, "q(q{a{b}c})"},
      {"qw(a b) qq'x'", pstTerm, "q(qw(a b)) ' ' q(qq'x')"},
      {"q {a}", pstTerm, "id(q) ' ' {({) id(a) }(})"},
      {"\"a\\\"b\" 'c'", pstTerm, "str(\"a\\\"b\") ' ' str('c')"},
      {"y => 1", pstTerm, "id(y) ' ' op(=>) ' ' num(1)"},
      {"$x =~ s/a/b/;", pstTerm, "var($x) ' ' op(=~) ' ' s(s/a/b/) ;(;)"},
  });
}

// The character after "$" decides before any other rule: quotes and ";" there make special
// variables and start no string, and $print is no keyword. $_ is special but $_x is not. A
// backslash is taken into the variable before "$" but is an operator before "@". In $a*$b the "*"
// goes to the second variable, whereas "2*3" multiplies.
TEST(PerlTokenizerTest, ReadsVariablesAndSpecialVariables) {
  ExpectLines({
      {"local $\" = ', ';", pstTerm, "kw3(local) ' ' svar($\") ' ' op(=) ' ' str(', ') ;(;)"},
      {"$' $` $; $0 $10 $^W $$ $@", pstTerm,
       "svar($') ' ' svar($`) ' ' svar($;) ' ' svar($0) ' ' svar($10) ' ' svar($^W) ' ' svar($$) ' ' svar($@)"},
      {"@_ $_ $_x $#array $# $#{", pstTerm, "svar(@_) ' ' svar($_) ' ' var($_x) ' ' var($#array) ' ' svar($#) ' ' svar($#) {({)"},
      {"%$ref @{$x} \\$x \\@x", pstTerm, "var(%$ref) ' ' var(@) {({) var($x) }(}) ' ' var(\\$x) ' ' op(\\) var(@x)"},
      {"%h{a} $h{key}", pstTerm, "var(%h) {({) id(a) }(}) ' ' var($h) {({) id(key) }(})"},
      {"$Foo::bar $x's", pstTerm, "var($Foo::bar) ' ' var($x's)"},
      {"$print", pstTerm, "var($print)"},
      {"$a*$b $a % 2 2*3", pstTerm, "var($a) var(*$b) ' ' var($a) ' ' op(%) ' ' num(2) ' ' num(2) op(*) num(3)"},
      {"$i++ + --$j", pstTerm, "var($i) inc(++) ' ' op(+) ' ' inc(--) var($j)"},
  });
}

// Keywords are case-sensitive, so Print is a plain word. "=cut" starts pod at a line's start but
// not after "$a ". In 1..2 the number takes the first dot, leaving the second as an operator. The
// x of "x=" belongs to the operator, while the one in max stays in its word. Wide characters
// outside a string get no token and join the space before them in one run.
TEST(PerlTokenizerTest, ReadsWordsOperatorsAndNumbers) {
  ExpectLines({
      {"print", pstTerm, "kw2(print)"},
      {"Print", pstTerm, "id(Print)"},
      {"use strict;", pstTerm, "kw5(use) ' ' id(strict) ;(;)"},
      {"my ($a, $b) = @_;", pstTerm, "kw3(my) ' ' ((() var($a) op(,) ' ' var($b) )()) ' ' op(=) ' ' svar(@_) ;(;)"},
      {"&foo(1) && &", pstTerm, "call(&foo) ((() num(1) )()) ' ' op(&&) ' ' op(&)"},
      {"Foo::Bar->new", pstTerm, "id(Foo::Bar) op(->) id(new)"},
      {"-e $file", pstTerm, "ftest(-e) ' ' var($file)"},
      {"-s $f and -d _", pstTerm, "ftest(-s) ' ' var($f) ' ' kw4(and) ' ' ftest(-d) ' ' id(_)"},
      {"$a =cut;", pstTerm, "var($a) ' ' op(=) id(cut) ;(;)"},
      {"$a x 3, $s x= 2, max 1", pstTerm,
       "var($a) ' ' op(x) ' ' num(3) op(,) ' ' var($s) ' ' op(x=) ' ' num(2) op(,) ' ' id(max) ' ' num(1)"},
      {"0x1F_FF 1_000.5e-3", pstTerm, "num(0x1F_FF) ' ' num(1_000.5e-3)"},
      {"1..2", pstTerm, "num(1.) op(.) num(2)"},
      {"<=> **= ...", pstOperator, "op(<=) op(>) ' ' op(**=) ' ' op(...)"},
      {"$x <<= 2", pstTerm, "var($x) ' ' op(<<=) ' ' num(2)"},
      {"#comment", pstTerm, "com(#comment)"},
      {"$x = \"日本語\"; 不正", pstTerm, "var($x) ' ' op(=) ' ' str(\"日本語\") ;(;) ' 不正'"},
  });
}

// The header state lasts from sub or BEGIN up to the "{", and only there is ($$) read as a
// prototype instead of parentheses and a variable. After "->" the word format is an ordinary
// keyword of group 0, so a method call opens no format header.
TEST(PerlTokenizerTest, ReadsSubAndFormatHeaders) {
  ExpectLines({
      {"sub foo($$) {", pstTerm, "sub(sub) ' '@D name(foo)@D proto(($$))@D ' '@D {({)"},
      {"foo {", pstSubDecl, "name(foo)@D ' '@D {({)"},
      {"sub {", pstTerm, "sub(sub) ' '@D {({)"},
      {"BEGIN {", pstTerm, "esub(BEGIN) ' '@D {({)"},
      {"format STDOUT =", pstTerm, "fmt(format) ' '@F ident(STDOUT)@F ' '@F fmtstart(=)@F"},
      // Text after the "=" on its line: no format body follows.
      {"%h = (format => 1);", pstTerm,
       "var(%h) ' ' op(=) ' ' ((() fmt(format) ' '@F fmtstart(=)@F op(>) ' ' num(1) )()) ;(;)"},
      {"$obj->format(1)", pstTerm, "var($obj) op(->) kw0(format) ((() num(1) )())"},
  });
}

// Every line of text analysed with the events wired, then parsed from its stored words.
std::vector<std::string> Analysed(TPerlTestPackage& package, const char* text, int32_t wrap = 0) {
  // The line vector lives only for this call, but the here-document and format entries and the sub
  // names stay in the package. A test that checks them therefore starts with a fresh package. A
  // wrap of 0 leaves the lines unwrapped.
  TLineVector lines(Utf8ToUtf16(text), wrap);
  package.AnalyzeAll(lines);
  std::vector<std::string> rendered;
  // Parsing a line relies on the words the analysis stored, so this loop must come after
  // AnalyzeAll.
  for (int32_t i = 0; i < lines.Count(); ++i) rendered.push_back(RenderPerlRuns(lines.FullText(i), lines.ParseLine(package, i)));
  return rendered;
}

std::string Entries(const TPerlTestPackage& package) {
  std::string text;
  for (const auto& entry : *package.Perl().HereDoc().List())
    text += "here " + std::to_string(entry->StartLine) + ":" + std::to_string(entry->StartColumn) + " span " +
            std::to_string(entry->LineSpan) + " end " + std::to_string(entry->BodyEnd) + " " +
            Utf16ToUtf8(entry->Terminator) + "; ";
  for (const auto& entry : *package.Perl().Format().List())
    text += "format " + std::to_string(entry->StartLine) + ":" + std::to_string(entry->StartColumn) + " span " +
            std::to_string(entry->LineSpan) + " end " + std::to_string(entry->BodyEnd) + "; ";
  return text;
}

using TLines = std::vector<std::string>;

TEST(PerlTokenizerTest, ReadsAHereDocumentBodyAsOneTokenThroughItsTerminator) {
  // All four spellings register the same terminator, EOT without its quotes. The form with a space
  // after "<<" is tried with quotes.
  for (const char* introducer : {"<<EOT", "<<\"EOT\"", "<<'EOT'", "<< 'EOT'"}) {
    SCOPED_TRACE(introducer);
    TPerlTestPackage package;
    const std::string text = std::string("print ") + introducer + ";\na $x\n\nEOT\nprint 1;";
    EXPECT_EQ(Analysed(package, text.c_str()),
              (TLines{"kw2(print) ' ' here(" + std::string(introducer) + ") ;(;) '\\n'", "body(a $x\\n)@H", "body(\\n)@H",
                      "body(EOT)@H '\\n'", "kw2(print) ' ' num(1) ;(;)"}));
    EXPECT_EQ(Entries(package), "here 0:6 span 1 end 4 EOT; ");
  }
}

TEST(PerlTokenizerTest, ReadsHereDocumentsWithEveryKindOfLineEnd) {
  for (const char* end : {"\r\n", "\n\r", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(end));
    TPerlTestPackage package;
    // The doubled line end makes an empty line inside the body, which must stay part of it. It
    // also shows that "\n\r" counts as one line end and not as two.
    const std::string text = std::string("print <<EOT;") + end + "abc" + end + end + "EOT" + end + "x";
    // Comparing with a std::string compares the characters; two plain pointers would compare
    // addresses.
    const std::string shown = end == std::string("\r\n") ? "\\r\\n" : end == std::string("\n\r") ? "\\n\\r" : "\\r";
    EXPECT_EQ(Analysed(package, text.c_str()),
              (TLines{"kw2(print) ' ' here(<<EOT) ;(;) '" + shown + "'", "body(abc" + shown + ")@H", "body(" + shown + ")@H",
                      "body(EOT)@H '" + shown + "'", "id(x)"}));
  }
}

TEST(PerlTokenizerTest, ATerminatorMayBeLongerThanTheBuffersStep) {
  const std::string terminator(700, 'T');
  TPerlTestPackage package;
  const std::string text = "print <<\"" + terminator + "\";\nbody\n" + terminator + "\nx";
  const TLines lines = Analysed(package, text.c_str());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "body(" + terminator + ")@H '\\n'");
  EXPECT_EQ(lines[3], "id(x)");
}

// The bodies follow in the order of their introducers, the second starting right after the first
// one's terminator. The escaped quote in "B\"" is resolved, so the line that closes it reads B".
TEST(PerlTokenizerTest, ReadsHereDocumentsOpenedOnOneLineOneAfterTheOther) {
  TPerlTestPackage package;
  EXPECT_EQ(Analysed(package, "f(<<A, <<\"B\\\"\");\na\nA\nb\nB\"\nx;"),
            (TLines{"id(f) ((() here(<<A) op(,) ' ' here(<<\"B\\\"\") )()) ;(;) '\\n'", "body(a\\n)@H", "body(A\\n)@H",
                    "body(b\\n)@H", "body(B\")@H '\\n'", "id(x) ;(;)"}));
  EXPECT_EQ(Entries(package), "here 0:2 span 1 end 3 A; here 0:7 span 1 end 5 B\"; ");
}

TEST(PerlTokenizerTest, AHereDocumentAtTheEndOfTheDocument) {
  TPerlTestPackage terminated;
  EXPECT_EQ(Analysed(terminated, "print <<EOT;\nabc\nEOT"),
            (TLines{"kw2(print) ' ' here(<<EOT) ;(;) '\\n'", "body(abc\\n)@H", "body(EOT)@H"}));
  // With no terminator in the rest of the text the entry keeps end -1, and the last line shows as
  // text without a token, still in the body state.
  TPerlTestPackage open;
  EXPECT_EQ(Analysed(open, "print <<EOT;\nabc\ndef"),
            (TLines{"kw2(print) ' ' here(<<EOT) ;(;) '\\n'", "body(abc)@H '\\n'", "'def'@H"}));
  EXPECT_EQ(Entries(open), "here 0:6 span 1 end -1 EOT; ");
  TPerlTestPackage empty;
  // A text ending in a line break has an empty last line, which renders as an empty string even
  // while a body is awaited.
  EXPECT_EQ(Analysed(empty, "print <<EOT;\n"), (TLines{"kw2(print) ' ' here(<<EOT) ;(;) '\\n'", ""}));
}

TEST(PerlTokenizerTest, WithoutItsEventsAHereDocumentRegistersNothingAndHasNoBody) {
  TPerlTestPackage package;
  TLineVector lines(u"print <<EOT;\nabc\nEOT\n");
  // Analyses through the line vector itself and not through package.AnalyzeAll, which wires the
  // events. The introducer is then not registered, and the next line is read as ordinary code.
  lines.AnalyzeAll(package);
  EXPECT_TRUE(package.Perl().HereDoc().List()->empty());
  EXPECT_EQ(RenderPerlRuns(lines.FullText(1), lines.ParseLine(package, 1)), "id(abc) '\\n'");
}

// "=cut" in the middle of a line does not end the pod; at a line's start it does, and that line's
// break is already outside the token. The break after the format's "=" is the first part of its
// body.
TEST(PerlTokenizerTest, ReadsPodAndFormatsOverLines) {
  TPerlTestPackage package;
  EXPECT_EQ(Analysed(package, "=head1 X\ntext =cut\n=cut\nprint 1;\nformat STDOUT =\n@<<< $x\n.\nprint;"),
            (TLines{"pod(=head1 X\\n)", "pod(text =cut\\n)", "pod(=cut) '\\n'", "kw2(print) ' ' num(1) ;(;) '\\n'",
                    "fmt(format) ' '@F ident(STDOUT)@F ' '@F fmtstart(=)@F fmtbody(\\n)@B", "fmtbody(@<<< $x\\n)@B",
                    "fmtbody(.)@B '\\n'", "kw2(print) ;(;)"}));
  EXPECT_EQ(Entries(package), "format 4:0 span 1 end 3; ");
}

TEST(PerlTokenizerTest, ReadsASubHeaderOverLinesAndReportsSubNames) {
  TPerlTestPackage package;
  EXPECT_EQ(Analysed(package, "sub foo\n($$)\n{\n}\nBEGIN { }"),
            (TLines{"sub(sub) ' '@D name(foo)@D '\\n'@D", "proto(($$))@D '\\n'@D", "{({) '\\n'", "}(}) '\\n'",
                    "esub(BEGIN) ' '@D {({) ' ' }(})"}));
  EXPECT_EQ(package.Names, (std::vector<std::string>{"0:4-0:7", "4:0-4:5"}));
}

TEST(PerlTokenizerTest, ColoursTheColourPreviewSample) {
  TPerlTestPackage package;
  EXPECT_EQ(Analysed(package, kColourPreviewSample),
            (TLines{
                "pod(=head\\n)",
                "pod(  構文強調表示\\n)",
                "pod(=cut) '\\n'",
                "sub(sub) ' '@D name(main)@D ' '@D {({) '\\n'",
                "'\t' kw3(my) ' ' var($P) ' ' op(=) ' ' kw0(shift) ' ' svar(@_) ;(;) '\\n'",
                "'\t' com(#コメント  全角スペース　) '\\n'",
                "'\t' com(#選択領域) '\\n'",
                "'\t不正な文字\\n'",
                "'\t' var($P) ' ' op(=) ' ' ftest(-s) ;(;) '\\n'",
                "'\t' var($e) ' ' op(=) ' ' num(12345.6789) ;(;) '\\n'",
                "'\t' var($r) ' ' op(=) ' ' str(\"一般の文字列\") ;(;) '\\n'",
                "'\t' var($l) ' ' op(=) ' ' re(/パターンマッチ文字列/) ;(;) '\\n'",
                "'\t' var($F) ' ' op(=) ' ' num(0) ;(;) '    ' com(#警告＆エラー) '\\n'",
                "'\t' var($a) ' ' op(=) ' ' num(0) ;(;) '    ' com(#実行中の行) '\\n'",
                "'\t' var(@c) ' ' op(=) ' ' ((() )()) ;(;) '   ' com(#有効なブレークポイント) '\\n'",
                "'\t' var(%t) ' ' op(=) ' ' var(%o) ;(;) '   ' com(#無効にされているブレークポイント) '\\n'",
                "'\t' var($r) ' ' op(=) ' ' var($y) ;(;) '   ' com(#不正なブレークポイント) '\\n'",
                "'\t' kw2(print) ' ' id(OUT) ' ' here(<<EOF) ;(;) '\\n'",
                "body(ヒアドキュメント本文\\n)@H",
                "body(EOF)@H '\\n'",
                "'\t' fmt(format) ' '@F fmtstart(=)@F fmtbody(\\n)@B",
                "fmtbody(フォーマット本文\\n)@B",
                "fmtbody(.)@B '\\n'",
                "}(})",
            }));
  EXPECT_EQ(package.Names, (std::vector<std::string>{"3:4-3:8"}));
  EXPECT_EQ(Entries(package), "here 17:11 span 1 end 3 EOF; format 20:1 span 1 end 3; ");
}

// At a width of 4 the first line becomes "prin", "t <<" and "EOT;", with its line break added to
// the last row beyond the width. A token cut by a row's end is shown with the same kind on both
// rows.
TEST(PerlTokenizerTest, WrappedRowsShowTheTokensTheyShare) {
  TPerlTestPackage package;
  EXPECT_EQ(Analysed(package, "print <<EOT;\nabcdef\nEOT\nx", 4),
            (TLines{"kw2(prin)", "kw2(t) ' ' here(<<)", "here(EOT) ;(;) '\\n'", "body(abcd)@H", "body(ef\\n)@H",
                    "body(EOT)@H '\\n'", "id(x)"}));
  // Lines are counted in wrapped rows here: the introducer covers rows 1 and 2, hence span 2, and
  // the body ends at row 1 + 5 = 6, the one holding x.
  EXPECT_EQ(Entries(package), "here 1:2 span 2 end 5 EOT; ");
}

}  // namespace
}  // namespace qm::test
