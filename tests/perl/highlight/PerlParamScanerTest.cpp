// Tests of the variable scanner behind value hints: which subscripts are taken, how their text
// reads, and which are judged unsafe to evaluate, through a real document with the Perl package.
#include "perl/highlight/PerlParamScaner.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Utf.h"
#include "tests/perl/highlight/MarkedText.h"
#include "tests/perl/highlight/PerlDocumentFixture.h"

namespace qm::test {
namespace {

// A scan has three outcomes; Safe and Unsafe are told apart only once a subscript was taken, so
// text that never closes its bracket is NoSubscript and not Unsafe.
enum class TVerdict { NoSubscript, Safe, Unsafe };

// The subscript's text goes with the verdict: the rows below expect it filled for Safe and empty
// for both other verdicts.
struct TScanResult {
  TVerdict Verdict = TVerdict::NoSubscript;
  std::string Subscript;
};

TScanResult Scan(std::u16string_view text, TLinePosition afterVariable) {
  // The document is declared before the scanner that is given its address, so it is also destroyed
  // after it.
  TPerlDocument document(text);
  TPerlParamScaner scaner;
  scaner.SetDocument(&document.Document);
  scaner.ScanVariable(afterVariable);
  TScanResult result;
  // Unsafe is asked only when there is a subscript; otherwise the verdict keeps its default,
  // NoSubscript.
  if (scaner.HasSubscript()) result.Verdict = scaner.Unsafe() ? TVerdict::Unsafe : TVerdict::Safe;
  result.Subscript = Utf16ToUtf8(scaner.SubscriptText());
  return result;
}

TEST(PerlParamScanerTest, JudgesWhichSubscriptsAValueHintMayEvaluate) {
  using enum TVerdict;
  // Expected subscripts are normalised text, not a copy of the source: blanks beside the brackets
  // go, and a comment with its line break shrinks to one blank, so "[1 # one\n + 2]" reads "[1 +
  // 2]". Of two subscripts in a row only the first is taken.
  const struct {
    const char* text;  // the position after the variable marked
    TVerdict verdict;
    const char* subscript;
  } rows[] = {
      {"$h¦{key};", Safe, "{key}"},
      {"$h¦{ key };", Safe, "{key}"},
      {"$a¦[$i + 1];", Safe, "[$i + 1]"},
      {"$a¦[$#a];", Safe, "[$#a]"},
      {"$a¦[-1];", Safe, "[-1]"},
      {"$a¦[2 * ($i + 1)];", Safe, "[2 * ($i + 1)]"},
      {"$h¦{'k'};", Safe, "{'k'}"},
      {"$h¦{\"k\"};", Safe, "{\"k\"}"},
      {"$h¦{$k}{$j};", Safe, "{$k}"},
      {"$a¦[$i == 1];", Safe, "[$i == 1]"},
      // Anything that assigns, steps, binds, calls or runs a command.
      {"$a¦[$i++];", Unsafe, ""},
      {"$a¦[--$i];", Unsafe, ""},
      {"$a¦[$i = 2];", Unsafe, ""},
      {"$a¦[$i += 2];", Unsafe, ""},
      {"$a¦[$i ||= 2];", Unsafe, ""},
      {"$a¦[$i x= 2];", Unsafe, ""},
      {"$h¦{$s =~ s/a/b/};", Unsafe, ""},
      {"$h¦{$o->key};", Unsafe, ""},
      {"$h¦{shift};", Unsafe, ""},
      {"$h¦{time};", Unsafe, ""},
      {"$h¦{foo(1)};", Unsafe, ""},
      {"$h¦{&foo};", Unsafe, ""},
      {"$a¦[foo];", Unsafe, ""},
      {"$a¦[-e $f];", Unsafe, ""},
      {"$h¦{\"k$x[$i++]\"};", Unsafe, ""},
      {"$h¦{`ls`};", Unsafe, ""},
      {"$h¦{qx(ls)};", Unsafe, ""},
      // What is taken as the subscript.
      {"$a¦ [1];", Safe, "[1]"},
      {"$a¦ # note\n  [1];", Safe, "[1]"},
      {"$a¦[1 # one\n + 2];", Safe, "[1 + 2]"},
      {"$a¦[\n  $i\n];", Safe, "[$i]"},
      {"$a¦ = 1;", NoSubscript, ""},
      {"$a¦;\n[1];", NoSubscript, ""},
      {"$a¦[1});", NoSubscript, ""},
      {"$a¦[1", NoSubscript, ""},
      {"$a¦[($i];", NoSubscript, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const TMarkedText marked = ParseMarks(row.text);
    const TScanResult result = Scan(marked.Text, marked.Marks.at(0));
    EXPECT_EQ(result.Verdict, row.verdict);
    EXPECT_EQ(result.Subscript, row.subscript);
  }
}

TEST(PerlParamScanerTest, ASubscriptOverLinesPagedOutMeanwhileKeepsItsText) {
  // The fixture's pages hold a few short lines only, so the walk pages the first lines out.
  std::u16string text = u"$a[\n";
  // A line break after an operator reads as one blank and the one after the opening bracket as
  // nothing, which gives "[$i0 + $i1 + " and so on up to "1]".
  std::string expected = "[";
  for (int i = 0; i < 30; ++i) {
    text += u"$i" + Utf8ToUtf16(std::to_string(i)) + u" +\n";
    expected += "$i" + std::to_string(i) + " + ";
  }
  text += u"1];";
  expected += "1]";
  // Column 2 is the place right after "$a", where the bracket stands.
  const TScanResult result = Scan(text, {0, 2});
  EXPECT_EQ(result.Verdict, TVerdict::Safe);
  EXPECT_EQ(result.Subscript, expected);
}

TEST(PerlParamScanerTest, AWalkEndsAfterItsLengthWithoutASubscript) {
  std::u16string longer = u"$a[";
  // Each round adds two characters, so the closing bracket lies about twice the permitted walk
  // away.
  for (int64_t i = 0; i < TPerlParamScaner::kMaxWalkLength; ++i) longer += u"1+";
  EXPECT_EQ(Scan(longer + u"1];", {0, 2}).Verdict, TVerdict::NoSubscript);
  // Blanks before the bracket count towards the walk too: here the bracket itself lies
  // kMaxWalkLength characters after the variable.
  EXPECT_EQ(Scan(u"$a" + std::u16string(static_cast<size_t>(TPerlParamScaner::kMaxWalkLength), u' ') + u"[1];", {0, 2})
                .Verdict,
            TVerdict::NoSubscript);
}

TEST(PerlParamScanerTest, FindsTheVariableBeforeABracket) {
  // The search runs backwards from the bracket over blanks, comments and line breaks, and the
  // found range covers the variable alone, without what lies between.
  const struct {
    const char* text;   // the bracket's position marked
    const char* found;  // the text with the found range marked, or "" when none
  } rows[] = {
      {"$h¦{key}", "¦$h¦{key}"},
      {"x($h # note\n ¦{key})", "x(¦$h¦ # note\n {key})"},
      {"$Foo::h ¦[1]", "¦$Foo::h¦ [1]"},
      {"$_ ¦[1]", "¦$_¦ [1]"},
      {"foo ¦[1]", ""},
      {"$x = ¦[1]", ""},
      {"¦[1]", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const TMarkedText marked = ParseMarks(row.text);
    TPerlDocument document(marked.Text);
    TPerlParamScaner scaner;
    scaner.SetDocument(&document.Document);
    const bool found = scaner.FindBracketVariable(marked.Marks.at(0));
    // The returned value and the stored state must agree, since a caller may ask either.
    EXPECT_EQ(found, scaner.Found());
    // The range is read only after a find; a row that expects "" stands for no variable.
    EXPECT_EQ(found ? PutMarks(marked.Text, {scaner.FoundStart(), scaner.FoundEnd()}) : "", row.found);
  }
}

TEST(PerlParamScanerTest, FindsNothingInADocumentWithoutThePerlPackage) {
  // This document never gets a parser package, so both entry points must come back without a
  // result.
  TMOXDocument document;
  TPerlParamScaner scaner;
  scaner.SetDocument(&document);
  EXPECT_FALSE(scaner.FindBracketVariable({0, 0}));
  scaner.ScanVariable({0, 0});
  EXPECT_FALSE(scaner.HasSubscript());
}

}  // namespace
}  // namespace qm::test
