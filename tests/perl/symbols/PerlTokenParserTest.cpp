// The statement and name events of the code explorer's Perl tokenizer, and its state across
// texts. Traces as in PerlTokensTest: "name-kind:text", "#statement-kind".
#include "perl/symbols/PerlTokenParser.h"

#include <gtest/gtest.h>

#include "tests/perl/support/PerlTrace.h"

namespace qm {
namespace {

using test::CompactTrace;
using test::TFeed;
using test::Tokenize;
using test::U;

// The converted text is kept in a local because the events hold offsets into it: the parser and
// the slicing must see the same UTF-16 units.
std::string Trace(TPerlTokenParser& parser, std::string_view script) {
  const std::u16string text = U(script);
  return CompactTrace(Tokenize(parser, text), text);
}

TEST(PerlTokenParser, ReportsStatementsOfSmallScripts) {
  const struct {
    const char* name;
    const char* script;
    const char* trace;
  } rows[] = {
      {"my declaration closed by =", "my $x = 1;", "#4 2:my 4:$x 6:= #5 9:1 8:;"},
      {"a list declaration stays open inside parentheses", "my ($a, @b) = @_;",
       "#4 2:my 8:( 4:$a 6:, 4:@b 8:) 6:= #5 5:@_ 8:;"},
      {"local closed by a brace, our by ;", "local $h{k} = 1; our @list;",
       "#2 2:local 4:$h 8:{ #3 0:k 8:} 6:= 9:1 8:; #6 2:our 4:@list 8:; #7"},
      {"for", "for (my $i = 0; $i < 3; $i++) {}",
       "#8 2:for 8:( #4 2:my 4:$i 6:= #5 9:0 8:; 4:$i 6:< 9:3 8:; 4:$i 6:++ 8:) 8:{ 8:}"},
      {"foreach and continue", "foreach my $x (@list) { next } continue { }",
       "#9 2:foreach #4 2:my 4:$x 8:( 4:@list 8:) 8:{ #5 1:next 8:} #10 2:continue 8:{ 8:}"},
      {"package names, even keywords", "package Foo::Bar;\npackage sub;",
       "2:package 20:Foo::Bar 8:; 2:package 20:sub 8:;"},
      {"a subroutine header is a statement", "sub foo ($$;@) {\n}",
       "2:sub #0 17:foo 8:( 18:$ 18:$ 18:; 18:@ 8:) 8:{ #1 8:}"},
      {"a declaration and an anonymous sub", "sub Foo::bar; sub { 1 };",
       "2:sub #0 17:Foo::bar 8:; #1 2:sub #0 8:{ #1 9:1 8:} 8:;"},
      {"special blocks are listed as subroutines", "BEGIN { } END { }",
       "#0 17:BEGIN 8:{ #1 8:} #0 17:END 8:{ #1 8:}"},
      {"print $fh <<EOF", "print $fh <<EOF;\nbody\nEOF\n$y = 1;",
       "1:print 4:$fh 14:<<EOF 8:; 0: 15:body\\nEOF\\n 4:$y 6:= 9:1 8:;"},
      {"$x << 2", "$x << 2;", "4:$x 6:<< 9:2 8:;"},
      {"a list operator ends with ;", "print $x; $y << 2;", "1:print 4:$x 8:; 4:$y 6:<< 9:2 8:;"},
      {"format STDOUT =", "format STDOUT =\n@<<< $x\n.\n$y = 1;",
       "1:format 0:STDOUT 6:= 0: 16:@<<<\\s$x\\n.\\n 4:$y 6:= 9:1 8:;"},
      {"a declaration open at the end is closed", "my $last", "#4 2:my 4:$last #5"},
  };
  // One parser runs all the rows, so a row also shows that the one before it left nothing behind.
  TPerlTokenParser parser;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Trace(parser, row.script), row.trace);
  }
}

// The script collects tokens that cross piece borders: two here-documents opened on one line, a
// format, a POD block, a CR LF, text outside ASCII and a string still open at the end.
TEST(PerlTokenParser, FeedingInPiecesGivesTheSameEvents) {
  const std::u16string script = U(
      "package Foo; # コメント\n"
      "my ($a, $b) = (1, 2); our @list = qw(a b);\r\n"
      "sub f ($;@) { return $_[0] x 2 . -e $a }\n"
      "print $fh <<\"EOT\", <<'RAW';\n本文 $a\nEOT\n$raw\nRAW\n"
      "format STDOUT =\n@<< $a\n.\n"
      "=pod\n\nsub hidden {}\n=cut\n"
      "$s =~ s{a}{b}g; $h{x} = /re/ ? 1 : 2; $Foo::bar++ / 2;\n"
      "LOOP: foreach my $i (0..$#list) { next LOOP }\n"
      "print \"end");
  TPerlTokenParser parser;
  const auto whole = Tokenize(parser, script, TFeed::Whole);
  // Whole events are compared, so offsets, lengths and token texts must agree and not just the
  // kinds.
  EXPECT_EQ(Tokenize(parser, script, TFeed::ByLine), whole);
  EXPECT_EQ(Tokenize(parser, script, TFeed::ByUnit), whole);
  // Three empty or cut-off lists would also be equal; the lower bound rules that out.
  EXPECT_GT(whole.size(), 90u);
}

// The first text stops where the body is still awaited. If that state outlived Reset, the second
// text would be taken as body while looking for a line EOF that it does not have.
TEST(PerlTokenParser, ResetForgetsAnUnclosedHereDocument) {
  TPerlTokenParser parser;
  Trace(parser, "print <<EOF;\n");
  EXPECT_EQ(Trace(parser, "my $x;\nsub f {}\n"), "#4 2:my 4:$x 8:; #5 2:sub #0 17:f 8:{ #1 8:}");
}

TEST(PerlTokenParser, ResetForgetsAnUnclosedFormat) {
  TPerlTokenParser parser;
  Trace(parser, "format =\nline\n");
  EXPECT_EQ(Trace(parser, "$x;"), "4:$x 8:;");
  // Stops right after the =, before the line end that lets the body begin. The next text opens
  // with exactly that line end, so a mark left pending would turn "$x;" into format body.
  Trace(parser, "format STDOUT =");
  EXPECT_EQ(Trace(parser, "\n$x;"), "4:$x 8:;") << "a format mark pending at the end";
}

// After the qualified word, LOOP: must still come out as a label (kind 3), _ as kind 5 and z as a
// plain word (kind 0).
TEST(PerlTokenParser, AQualifiedWordLeavesLaterWordsAlone) {
  TPerlTokenParser parser;
  EXPECT_EQ(Trace(parser, "Foo::Bar; LOOP: _ z;"), "0:Foo::Bar 8:; 3:LOOP: 5:_ 0:z 8:;");
}

TEST(PerlTokenParser, GivesTheTextOfNamedTokens) {
  TPerlTokenParser parser;
  const auto events = Tokenize(parser, U("package A::B; sub f { $x{1} = 2 }"));
  std::vector<std::u16string> texts;
  // Drops the events without a token text. Statement events go this way, and so do the numbers 1
  // and 2 of the script, which is why they are missing from the expected list; the words, the
  // variable, the braces, the semicolon and the = remain.
  for (const auto& event : events)
    if (!event.tokenText.empty()) texts.push_back(event.tokenText);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"package", u"A::B", u";", u"sub", u"f", u"{", u"$x", u"{", u"}",
                                                u"=", u"}"}));
}

}  // namespace
}  // namespace qm
