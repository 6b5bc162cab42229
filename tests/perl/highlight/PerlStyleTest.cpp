// Tests of the Perl styles: which style each token ID carries, how a line's runs colour its
// characters, and lines from a start state rendered both as runs and as styles.
#include "perl/highlight/PerlStyleAttributes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "perl/highlight/PerlParserPackage.h"
#include "platform/rtl/Utf.h"
#include "tests/perl/highlight/PerlDocumentFixture.h"
#include "tests/perl/highlight/PerlTestPackage.h"

namespace qm::test {
namespace {

using enum TPerlParseState;
using enum TPerlStyle;

// The token IDs that carry each style's attribute once every style is set.
std::string IdsOf(const TPerlStyleAttributes& attributes, TPerlStyle style) {
  std::string ids;
  // The loop takes in kPerlTokenIdCount itself, so the entry just past the last ID that has a name
  // is checked too. IDs come out in ascending order with single spaces, such as "2 3" for
  // psString, and a style that no ID carries gives an empty string.
  for (TTokenId id = 0; id <= kPerlTokenIdCount; ++id)
    if (attributes.OfToken(id) == PerlStyleAttribute(style)) ids += (ids.empty() ? "" : " ") + std::to_string(id);
  return ids;
}

// The IDs are found backwards from their attributes, which works only while PerlStyleAttribute
// gives each style a different value. Two styles with one value would each list the other's IDs as
// well, and both rows would fail.
TEST(PerlStyleTest, EveryTokenIdCarriesTheAttributeOfItsStyle) {
  TPerlStyleAttributes attributes;
  for (int32_t style = 0; style < kPerlStyleCount; ++style)
    attributes.Set(static_cast<TPerlStyle>(style), PerlStyleAttribute(static_cast<TPerlStyle>(style)));
  // The numbers are the indexes of the name table in TokenName, so 20 is "here" and 23 is "ftest".
  // An empty row means that no token ID leads to the style. Those three styles still show up in
  // coloured lines as fmt, ws and bad, so colouring has to choose them by something other than the
  // ID. A new token ID must be added to exactly one row.
  const struct {
    TPerlStyle style;
    const char* ids;
  } rows[] = {
      // Plain text, the operators, ++ and --, the block marks and the header and body parsers.
      {psSymbol, "0 21 22 27 28 29 30 31 32 33 34 35 37 38 39 41 42"},
      {psComment, "1 7"},
      {psFormat, ""},
      {psHereDoc, "20"},
      {psIdentifier, "24 25 36 40"},
      {psBuiltinFunction, "10 11 12 13"},
      {psPatternMatch, "4 5 6 19"},
      {psFileTest, "23"},
      {psNumber, "26"},
      {psReservedWord, "8 9 14 15 16"},
      {psSpecialVariable, "18"},
      {psString, "2 3"},
      {psVariable, "17"},
      {psWhiteSpace, ""},
      {psInvalidChar, ""},
  };
  for (const auto& row : rows) EXPECT_EQ(IdsOf(attributes, row.style), row.ids) << static_cast<int>(row.style);
}

// One style serves many token IDs, so a single SetStyleAttribute call has to update all of them
// and leave the IDs of other styles as SetEveryStyle set them.
TEST(PerlStyleTest, TheDefaultStyleReachesTheOperatorsAndLeavesTheStyledTokensAlone) {
  TPerlParserPackage package;
  SetEveryStyle(package);
  const uint32_t bold = PerlStyleAttribute(psSymbol, kPerlBold);
  package.SetStyleAttribute(psSymbol, bold);
  const TPerlStyleAttributes& attributes = package.StyleAttributes();
  // These IDs stand for different groups of the psSymbol row: plain text, operators, ++ and --,
  // block marks and the sub header.
  for (TTokenId id : {TTokenId{0}, kPerlOperation, kPerlIncrement, kPerlBlockMark, kPerlSubParam})
    EXPECT_EQ(attributes.OfToken(id), bold) << id;
  EXPECT_EQ(attributes.OfToken(kPerlFileTest), PerlStyleAttribute(psFileTest));
  EXPECT_EQ(attributes.OfToken(kPerlVariable), PerlStyleAttribute(psVariable));
  // The + still reads as sym although its attribute is now bold, so the rendered names tell the
  // style and not the font. The font is checked by the attribute comparisons above.
  EXPECT_EQ(ColourPerlLine(package, u"$a + 1", ParsePerlRuns(package, u"$a + 1")), "var[$a] ws[ ] sym[+] ws[ ] num[1]");
  // A style out of range changes nothing.
  package.SetStyleAttribute(static_cast<TPerlStyle>(kPerlStyleCount), 0);
  package.SetStyleAttribute(static_cast<TPerlStyle>(-1), 0);
  EXPECT_EQ(attributes.OfToken(0), bold);
}

// Each character word holds other data next to its style, and colouring must change the style bits
// alone. The two characters start with different contents, so one shows what is kept and the other
// what is written.
TEST(PerlStyleTest, ColouringReplacesOnlyThePaletteAndFontBits) {
  TPerlStyleAttributes attributes;
  // Stray bits in the word passed in stay out of the characters.
  attributes.Set(psVariable, PerlStyleAttribute(psVariable, kPerlBold | kPerlUnderline) | 0x10087);
  const std::u16string text = u"$x";
  // One run covers both characters, so they receive the same attribute and any difference in the
  // results comes from what they held before.
  const TTokenRun run{MakeRunWord(0, kPerlVariable), 2};
  std::vector<uint32_t> chars = {0xABCD0087, 0x00000000};
  attributes.ColorLine(text.data(), 2, 1, &run, chars.data());
  // The style contributes 0x0D50 and the character already held 0x0087, which gives 0x0D50 |
  // 0x0087 = 0x0DD7. The upper half 0xABCD passes through unchanged.
  EXPECT_EQ(chars[0], 0xABCD0DD7u);
  // This character started at zero, so it shows the written bits alone. Neither 0x10000 nor 0x0087
  // from the word given to Set has come through.
  EXPECT_EQ(chars[1], 0x00000D50u);
}

// Run lengths are not required to add up to the line length. In the first row they come to 2 + 9 =
// 11 for five characters, so without the clipping the colouring would write past the end of the
// character buffer.
TEST(PerlStyleTest, ColouringClipsRunsToTheLengthAndSkipsUnknownTokens) {
  TPerlStyleAttributes attributes;
  attributes.Set(psNumber, PerlStyleAttribute(psNumber));
  attributes.Set(psSymbol, PerlStyleAttribute(psSymbol));
  const std::u16string text = u"12;34";
  // A run that colours nothing can still move the position. The run with the unknown ID uses up
  // "12", so the number after it starts at index 2, while the run of length -4 moves nothing and
  // the symbol run after it starts at index 0.
  const struct {
    const char* name;
    std::vector<TTokenRun> runs;
    int32_t length;
    const char* styles;
  } rows[] = {
      {"a run past the end is cut", {{MakeRunWord(1, kPerlNumber), 2}, {MakeRunWord(1, 0), 9}}, 5,
       "num[12] sym[;34]"},
      {"colouring stops at the length", {{MakeRunWord(1, kPerlNumber), 5}}, 3, "num[12;] keep[34]"},
      {"an ID past the count leaves its run", {{MakeRunWord(1, kPerlTokenIdCount + 1), 2}, {MakeRunWord(1, kPerlNumber), 3}},
       5, "keep[12] num[;34]"},
      {"a negative length covers nothing", {{MakeRunWord(1, kPerlNumber), -4}, {MakeRunWord(1, 0), 5}}, 5, "sym[12;34]"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // All characters start at zero, and those that colouring leaves alone are rendered as keep.
    // That lets a row check the untouched part together with the coloured part.
    std::vector<uint32_t> chars(text.size(), 0);
    attributes.ColorLine(text.data(), row.length, static_cast<int32_t>(row.runs.size()), row.runs.data(), chars.data());
    EXPECT_EQ(RenderPerlStyles(text, chars), row.styles);
  }
}

// A line of UTF-8 text, the state its tokenizing starts in, and the two expected renderings: runs
// in the form of RenderPerlRuns, styles in the form of RenderPerlStyles.
struct TStyledLine {
  const char* text;
  TPerlParseState state;
  const char* runs;
  const char* styles;
};

// The start state decides what an ambiguous character means. A slash is division at pstOperator
// but opens a pattern at pstListOperator, and within a line the tokens before it decide: division
// after $x, a pattern after split.
TEST(PerlStyleTest, LinesFromAStartStateGetTheirRunsAndStyles) {
  // Runs and styles do not match one to one. A single call run such as &a'b is split into keep[&]
  // id[a] keep['] id[b], while neighbouring runs of one style are joined, so op(->) and {({)
  // become sym[->{].
  const TStyledLine rows[] = {
      {"$x / 2", pstTerm, "var($x) ' ' op(/) ' ' num(2)", "var[$x] ws[ ] sym[/] ws[ ] num[2]"},
      {"split /,/;", pstTerm, "kw0(split) ' ' re(/,/) ;(;)", "fn[split] ws[ ] pat[/,/] sym[;]"},
      {"print <<EOT;", pstTerm, "kw2(print) ' ' here(<<EOT) ;(;)", "fn[print] ws[ ] here[<<EOT] sym[;]"},
      {"1 << 2", pstTerm, "num(1) ' ' op(<<) ' ' num(2)", "num[1] ws[ ] sym[<<] ws[ ] num[2]"},
      {"$a =cut;", pstTerm, "var($a) ' ' op(=) id(cut) ;(;)", "var[$a] ws[ ] sym[=] id[cut] sym[;]"},
      {"s{a}{b}g;", pstTerm, "s(s{a}{b}g) ;(;)", "pat[s{a}{b}g] sym[;]"},
      {"tr/a-z/A-Z/", pstTerm, "tr(tr/a-z/A-Z/)", "pat[tr/a-z/A-Z/]"},
      {"-e $file", pstTerm, "ftest(-e) ' ' var($file)", "ft[-e] ws[ ] var[$file]"},
      {"0x1F_FF 1_000.5e-3", pstTerm, "num(0x1F_FF) ' ' num(1_000.5e-3)", "num[0x1F_FF] ws[ ] num[1_000.5e-3]"},
      {"1..2", pstTerm, "num(1.) op(.) num(2)", "num[1.] sym[.] num[2]"},
      {"$print", pstTerm, "var($print)", "var[$print]"},
      {"local $\" = ', ';", pstTerm, "kw3(local) ' ' svar($\") ' ' op(=) ' ' str(', ') ;(;)",
       "res[local] ws[ ] svar[$\"] ws[ ] sym[=] ws[ ] str[', '] sym[;]"},
      {"my ($a, @b) = @_;", pstTerm, "kw3(my) ' ' ((() var($a) op(,) ' ' var(@b) )()) ' ' op(=) ' ' svar(@_) ;(;)",
       "res[my] ws[ ] sym[(] var[$a] sym[,] ws[ ] var[@b] sym[)] ws[ ] sym[=] ws[ ] svar[@_] sym[;]"},
      {"$i++ + --$j", pstTerm, "var($i) inc(++) ' ' op(+) ' ' inc(--) var($j)",
       "var[$i] sym[++] ws[ ] sym[+] ws[ ] sym[--] var[$j]"},
      // The separators of a name keep the attribute they had.
      {"Foo::Bar->new", pstTerm, "id(Foo::Bar) op(->) id(new)", "id[Foo] keep[::] id[Bar] sym[->] id[new]"},
      {"&a'b(1)", pstTerm, "call(&a'b) ((() num(1) )())", "keep[&] id[a] keep['] id[b] sym[(] num[1] sym[)]"},
      {"$Foo::x->{k}", pstTerm, "var($Foo::x) op(->) {({) id(k) }(})",
       "var[$Foo] keep[::] var[x] sym[->{] id[k] sym[}]"},
      // Wide characters are not Perl outside strings and comments; half-width katakana are.
      {"$x = 1; 不正ｱｲ", pstTerm, "var($x) ' ' op(=) ' ' num(1) ;(;) ' 不正ｱｲ'",
       "var[$x] ws[ ] sym[=] ws[ ] num[1] sym[;] ws[ ] bad[不正] sym[ｱｲ]"},
      {"\tprint \"日本語\"; # 注", pstTerm, "'\t' kw2(print) ' ' str(\"日本語\") ;(;) ' ' com(# 注)",
       "ws[\t] fn[print] ws[ ] str[\"日本語\"] sym[;] ws[ ] com[# 注]"},
      {"use strict;", pstTerm, "kw5(use) ' ' id(strict) ;(;)", "res[use] ws[ ] id[strict] sym[;]"},
      {"=head1 X", pstTerm, "pod(=head1 X)", "com[=head1 X]"},
      {"qw(a b) if $x", pstTerm, "q(qw(a b)) ' ' kw4(if) ' ' var($x)", "str[qw(a b)] ws[ ] res[if] ws[ ] var[$x]"},
      {"sub foo($$) {", pstTerm, "sub(sub) ' '@D name(foo)@D proto(($$))@D ' '@D {({)",
       "res[sub] ws[ ] id[foo] sym[($$)] ws[ ] sym[{]"},
      {"foo {", pstSubDecl, "name(foo)@D ' '@D {({)", "id[foo] ws[ ] sym[{]"},
      {"BEGIN {", pstTerm, "esub(BEGIN) ' '@D {({)", "res[BEGIN] ws[ ] sym[{]"},
      {"format STDOUT =", pstTerm, "fmt(format) ' '@F ident(STDOUT)@F ' '@F fmtstart(=)@F",
       "fn[format] ws[ ] id[STDOUT] ws[ ] sym[=]"},
      {"/ 2", pstOperator, "op(/) ' ' num(2)", "sym[/] ws[ ] num[2]"},
      {"/x/ $y", pstListOperator, "re(/x/) ' ' var($y)", "pat[/x/] ws[ ] var[$y]"},
      {"Carp", pstUse, "id(Carp)", "id[Carp]"},
  };
  // One package serves all rows, since each line is parsed alone from its own start state. No
  // here-document event is connected here, so the <<EOT row does not turn the rows after it into a
  // body.
  TPerlParserPackage package;
  SetEveryStyle(package);
  for (const TStyledLine& row : rows) {
    SCOPED_TRACE(row.text);
    const std::u16string text = Utf8ToUtf16(row.text);
    // Both renderings use the same runs. If only the styles differ from the row, the fault lies in
    // the colouring and not in the tokenizing.
    const std::vector<TTokenRun> runs = ParsePerlRuns(package, text, row.state);
    EXPECT_EQ(RenderPerlRuns(text, runs), row.runs);
    EXPECT_EQ(ColourPerlLine(package, text, runs), row.styles);
  }
}

// Unlike the rows above, this is a whole document, so states carry over from line to line: the POD
// block, the here-document body and the format body are recognised only through the lines before
// them.
TEST(PerlStyleTest, StylesTheColourPreviewSample) {
  TPerlDocument perl(Utf8ToUtf16(kColourPreviewSample));
  EXPECT_EQ(perl.AllStyles(),
            (std::vector<std::string>{
                "com[=head]",
                "com[  構文強調表示]",
                "com[=cut]",
                "res[sub] ws[ ] id[main] ws[ ] sym[{]",
                "ws[\t] res[my] ws[ ] var[$P] ws[ ] sym[=] ws[ ] fn[shift] ws[ ] svar[@_] sym[;]",
                "ws[\t] com[#コメント  全角スペース　]",
                "ws[\t] com[#選択領域]",
                "ws[\t] bad[不正な文字]",
                "ws[\t] var[$P] ws[ ] sym[=] ws[ ] ft[-s] sym[;]",
                "ws[\t] var[$e] ws[ ] sym[=] ws[ ] num[12345.6789] sym[;]",
                "ws[\t] var[$r] ws[ ] sym[=] ws[ ] str[\"一般の文字列\"] sym[;]",
                "ws[\t] var[$l] ws[ ] sym[=] ws[ ] pat[/パターンマッチ文字列/] sym[;]",
                "ws[\t] var[$F] ws[ ] sym[=] ws[ ] num[0] sym[;] ws[    ] com[#警告＆エラー]",
                "ws[\t] var[$a] ws[ ] sym[=] ws[ ] num[0] sym[;] ws[    ] com[#実行中の行]",
                "ws[\t] var[@c] ws[ ] sym[=] ws[ ] sym[();] ws[   ] com[#有効なブレークポイント]",
                "ws[\t] var[%t] ws[ ] sym[=] ws[ ] var[%o] sym[;] ws[   ] com[#無効にされているブレークポイント]",
                "ws[\t] var[$r] ws[ ] sym[=] ws[ ] var[$y] sym[;] ws[   ] com[#不正なブレークポイント]",
                "ws[\t] fn[print] ws[ ] id[OUT] ws[ ] here[<<EOF] sym[;]",
                "here[ヒアドキュメント本文]",
                "here[EOF]",
                "ws[\t] fn[format] ws[ ] sym[=]",
                "fmt[フォーマット本文]",
                "fmt[.]",
                "sym[}]",
            }));
  EXPECT_EQ(perl.Entries(), "here 17:11 end 3 EOF; format 20:1 end 3; sub 3:4-3:8; ");
}

}  // namespace
}  // namespace qm::test
