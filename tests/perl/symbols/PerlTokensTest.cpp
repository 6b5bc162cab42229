// What the code explorer's Perl tokens recognise, shown as event traces: each token as
// "name-kind:text" (\s a space, \n a line end), statement events as "#kind".
#include <gtest/gtest.h>

#include "perl/symbols/PerlTokenParser.h"
#include "tests/perl/support/PerlTrace.h"

namespace qm {
namespace {

using test::CompactTrace;
using test::Tokenize;
using test::U;

struct TraceRow {
  const char* name;
  const char* script;
  const char* trace;
};

// The rows share one parser, which Tokenize resets for each of them, so an expectation does not
// depend on the rows above it. EXPECT_EQ lets the later rows run after a mismatch, and the scoped
// name tells which row it was.
void ExpectTraces(const TraceRow* rows, size_t count) {
  TPerlTokenParser parser;
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(rows[i].name);
    const std::u16string text = U(rows[i].script);
    EXPECT_EQ(CompactTrace(Tokenize(parser, text), text), rows[i].trace);
  }
}

// Several rows sit on the border between the two variable kinds: $$ and $# alone are kind 5, while
// $$ref and $#array are single tokens of kind 4. In ${name} the $ comes out alone, and the brace
// and the name follow as tokens of their own.
TEST(PerlSymTokens, Variables) {
  const TraceRow rows[] = {
      {"punctuation variables take kind 1, names kind 0", "$_ $! $^W $#array $# $$ $$ref $_abc;",
       "5:$_ 5:$! 5:$^W 4:$#array 5:$# 5:$$ 4:$$ref 4:$_abc 8:;"},
      {"&name is called, ${ leaves the sigil alone", "&foo ${name}", "0:&foo 4:$ 8:{ 0:name 8:}"},
      {"qualified names are one variable, a single colon stays in it", "$Foo::Bar $Foo'Bar $a:$b;",
       "4:$Foo::Bar 4:$Foo'Bar 4:$a: 4:$b 8:;"},
      {"main by separators, arrays and hashes", "$::y $main'x @_ %h @{$r};",
       "4:$::y 4:$main'x 5:@_ 4:%h 4:@ 8:{ 4:$r 8:} 8:;"},
      {"a variable on a last line without a line end is reported", "print $last", "1:print 4:$last"},
  };
  ExpectTraces(rows, std::size(rows));
}

// In 1..5 the first dot still belongs to the number, giving "9:1.", and the second ends it and
// becomes an operator. 5x3 leaves no event at all, while a1 is reported as a word.
TEST(PerlSymTokens, BareWordsAndNumbers) {
  const TraceRow rows[] = {
      {"qualified word, label with its colon, the word _, digits after the first letter",
       "Foo::Bar LOOP: _ x1;", "0:Foo::Bar 3:LOOP: 5:_ 0:x1 8:;"},
      {"numbers; 5x3 and a1 hold none; a second dot ends a number", "0x1F_ff 1_000 3.14e-5 5x3 a1 1..5;",
       "9:0x1F_ff 9:1_000 9:3.14e-5 0:a1 9:1. 6:. 9:5 8:;"},
      {"a number on a last line is reported", "$x = 42", "4:$x 6:= 9:42"},
  };
  ExpectTraces(rows, std::size(rows));
}

// The block in the first row runs on over =cutx and is reported as one token that leaves out the
// line end after =cut. The sub inside it raises no statement event; only the one behind the block
// does.
TEST(PerlSymTokens, CommentsAndPod) {
  const TraceRow rows[] = {
      {"=cutx does not end a POD block, =cut and a line end does",
       "=head1 NAME\nsub in_pod {}\n=cutx\n=cut\nsub after {}\n",
       "13:=head1\\sNAME\\nsub\\sin_pod\\s{}\\n=cutx\\n=cut 2:sub #0 17:after 8:{ #1 8:}"},
      {"an equals sign inside a line begins no POD block", "$x =head1;", "4:$x 6:= 0:head1 8:;"},
      {"comments end before the line end; one on a last line is reported", "# comment $x\n$y # tail",
       "12:#\\scomment\\s$x 4:$y 12:#\\stail"},
  };
  ExpectTraces(rows, std::size(rows));
}

// In -exec the letter e could make a file test, as in "-e $file", but the x after it rules that
// out, so the minus stands alone and the e opens the word exec. A keyword alone in braces drops to
// kind 0, and {sub} raises no #0, so no subroutine begins there.
TEST(PerlSymTokens, OperatorsAndPrototypes) {
  const TraceRow rows[] = {
      {"a file test, then - before a longer name", "-e $file; -foo;", "7:-e 4:$file 8:; 6:- 0:foo 8:;"},
      {"-exec: the letter is read again and makes the keyword exec", "-exec;", "6:- 1:exec 8:;"},
      {"prototype words while the parenthesis is open", "sub foo ($$;@) {\n}",
       "2:sub #0 17:foo 8:( 18:$ 18:$ 18:; 18:@ 8:) 8:{ #1 8:}"},
      {"x before a digit is no repetition, and sub x1 keeps its name", "$s x3; sub x1 {}",
       "4:$s 0:x3 8:; 2:sub #0 17:x1 8:{ #1 8:}"},
      {"a repetition", "$s x 3;", "4:$s 6:x 9:3 8:;"},
      {"a sub named x", "sub x { }", "2:sub #0 17:x 8:{ #1 8:}"},
      {"a keyword alone in braces is a hash key", "$c->{sub} eq 'x'; $h{print};",
       "4:$c 6:-> 8:{ 0:sub 8:} 2:eq 10:'x' 8:; 4:$h 8:{ 0:print 8:} 8:;"},
  };
  ExpectTraces(rows, std::size(rows));
}

// In the first row all three bodies are empty, so their end words alone make up the text, and they
// come out as one event of kind 15. The introducer writes E\'F but the line E'F ends its body, so
// the backslash does not count in the comparison. The bare "0:" comes before a body and, as the
// last row shows, also where the body itself is not reported.
TEST(PerlSymTokens, HereDocuments) {
  const TraceRow rows[] = {
      {"three introducers on one line, bodies read in turn",
       "print <<EOF . << \"EOF\" . <<'E\\'F';\nEOF\nEOF\nE'F\n$after;\n",
       "1:print 14:<<EOF 6:. 14:<<\\s\"EOF\" 6:. 14:<<'E\\\\'F' 8:; 0: 15:EOF\\nEOF\\nE'F\\n 4:$after 8:;"},
      {"after print, $fh <<EOF is a here-document", "print $fh <<EOF;\nbody\nEOF\n",
       "1:print 4:$fh 14:<<EOF 8:; 0: 15:body\\nEOF\\n"},
      {"after a plain variable << is a shift", "$x <<2;\n", "4:$x 6:<< 9:2 8:;"},
      {"an empty end word ends the body at the first empty line, also after other lines",
       "print <<\"\";\nbody\n\n$after;\n", "1:print 14:<<\"\" 8:; 0: 15:body\\n\\n 4:$after 8:;"},
      {"a body whose last line has no line end is not reported", "print <<EOF;\nbody\nEOF",
       "1:print 14:<<EOF 8:; 0:"},
  };
  ExpectTraces(rows, std::size(rows));
}

// A ? leaves no event of its own; had it opened a pattern, the sub on the next line could not be
// found as it is. The slash changes with what stands before it: an operator after $a and after
// $i++, a match after split.
TEST(PerlSymTokens, QuotesAndMatches) {
  const TraceRow rows[] = {
      {"matches with two parts and nesting brackets", "s{a}{b}g; s/a/b/g; tr/a-z/A-Z/; m(a(b)c); y/a/b/;",
       "11:s{a}{b}g 8:; 11:s/a/b/g 8:; 11:tr/a-z/A-Z/ 8:; 11:m(a(b)c) 8:; 11:y/a/b/ 8:;"},
      {"quote-like operators nest, strings skip escapes", "q(a(b)c) 'it\\'s' \"a\\\"b\" `ls`;",
       "10:q(a(b)c) 10:'it\\\\'s' 10:\"a\\\\\"b\" 10:`ls` 8:;"},
      {"a blank before the delimiter makes no quote-like operator", "qq {x};", "0:qq 8:{ 6:x 8:} 8:;"},
      {"strings and matches span lines", "print \"multi\nline\" . $z;\n$x =~ m{a}\n  ;",
       "1:print 10:\"multi\\nline\" 6:. 4:$z 8:; 4:$x 6:=~ 11:m{a} 8:;"},
      {"a question mark starts no pattern", "$o->ok ? 1 : 2;\nsub after {}",
       "4:$o 6:-> 0:ok 9:1 6:: 9:2 8:; 2:sub #0 17:after 8:{ #1 8:}"},
      {"a slash is a pattern only where an operand is expected", "$a / 2; split /,/, $b; $i++ / 2;",
       "4:$a 6:/ 9:2 8:; 1:split 11:/,/ 6:, 4:$b 8:; 4:$i 6:++ 6:/ 9:2 8:;"},
  };
  ExpectTraces(rows, std::size(rows));
}

// The line ". " with a trailing blank stays part of the body, and only the bare full stop ends it,
// itself included in the token. In the second row the method name still gets kind 1, so that kind
// alone must not make a later = open a body; otherwise the $w line would be lost in it.
TEST(PerlSymTokens, Formats) {
  const TraceRow rows[] = {
      {"the body runs to a line of a single full stop", "format STDOUT =\n@<<< $x\n. \n.\n$after;\n",
       "1:format 0:STDOUT 6:= 0: 16:@<<<\\s$x\\n.\\s\\n.\\n 4:$after 8:;"},
      {"a later = after a method named format starts no body", "$obj->format(1); $z = 2;\n$w = 3;",
       "4:$obj 6:-> 1:format 8:( 9:1 8:) 8:; 4:$z 6:= 9:2 8:; 4:$w 6:= 9:3 8:;"},
  };
  ExpectTraces(rows, std::size(rows));
}

}  // namespace
}  // namespace qm
