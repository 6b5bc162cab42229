// Scripts analysed into packages, package variables and subroutines with their positions.
// Models read "package{$var row:col[=] ...; sub name row:col}", rows and columns 0-based, "="
// marking an occurrence in an assignment.
#include "perl/explorer/PerlCodeExplore.h"

#include <gtest/gtest.h>

#include "tests/perl/support/PerlTrace.h"
#include "tests/perl/support/SymbolRender.h"
#include "tests/perl/support/TextLineSource.h"

namespace qm {
namespace {

using test::RenderModel;
using test::TTextLineSource;
using test::U;

// Runs scripts through TQnCodeExplore and compares the packages, variables and subroutines it
// lists, rendered as one line of text. Model makes a line source of the script, analyses it,
// renders the list and hands the list back for reuse. Most tests keep one explorer for several
// scripts, so anything left over from an earlier script would turn up in a later model. The last
// test bounds the analysis with a unit limit and counts rows and places instead of comparing text.
std::string Model(TQnCodeExplore& explore, std::string_view script) {
  const TTextLineSource lines(U(script));
  std::unique_ptr<TPackageList> list = explore.Analyze(lines);
  std::string model = RenderModel(*list);
  explore.ReleasePackageList(std::move(list));
  return model;
}

struct Row {
  const char* name;
  const char* script;
  const char* model;
};

void ExpectModels(const Row* rows, size_t count) {
  TQnCodeExplore explore;
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(Model(explore, rows[i].script), rows[i].model);
  }
}

// A place is the column of the sigil, and an element is listed under its aggregate, so "$h{a}"
// gives %h at 0:0. In the row with "$Foo::bar" the first use is dropped because Foo is not listed
// yet, and only the one at 4:0, after "package Foo", is kept.
TEST(PerlCodeExplore, FindsPackageVariablesWithTheirPlaces) {
  const Row rows[] = {
      {"lexicals are left out, uses and assignments kept", "my $x = 1;\n$y = 2;\nprint $y, $z;\n",
       "main{$y 1:0= 2:6; $z 2:10}"},
      {"main by a separator; $#list names @list", "$main'x = 1; $::y = 2;\n$#list = 3;\n",
       "main{$x 0:0=; $y 0:13=; @list 1:0=}"},
      {"a qualified name goes to its package once that package is listed",
       "$Foo::bar = 1;\npackage Foo;\nsub f {}\npackage main;\n$Foo::bar = 2;\n", "Foo{$bar 4:0=; sub f 2:4}"},
      {"subscripts name the aggregate", "$h{a} = 1; $a[0] = 2; print $h{b};\n", "main{%h 0:0= 0:28; @a 0:11=}"},
      {"our variables are package variables", "our $v = 1; print $v;\n", "main{$v 0:4= 0:18}"},
      {"a list assignment marks every variable", "($a, $b) = (1, 2);\n", "main{$a 0:1=; $b 0:5=}"},
      {"a block forgets the condition's variables", "if ($y) { $z = 1 }\n", "main{$y 0:4; $z 0:10=}"},
      {"a variable on a last line without a line end", "print $last", "main{$last 0:6}"},
  };
  ExpectModels(rows, std::size(rows));
}

// Inside its loop the loop variable is left out even without "my", but after the loop the same
// name counts again, as $x at 1:0 shows. "+=" does not mark an assignment: $sum and $t have no
// "=".
TEST(PerlCodeExplore, KeepsLoopVariablesOut) {
  const Row rows[] = {
      {"foreach my: the loop variable is lexical, its list is not",
       "foreach my $f (@ARGV) { print $f, $g }\n", "main{$g 0:34; @ARGV 0:15}"},
      {"for with a loop variable in its parentheses", "for ($i = 0; $i < @n; $i++) { $t += $i }\n",
       "main{$t 0:30; @n 0:18}"},
      {"a foreach variable without my", "foreach $x (1, 2) { $sum += $x }\n$x = 0;\n",
       "main{$sum 0:20; $x 1:0=}"},
  };
  ExpectModels(rows, std::size(rows));
}

// A named sub is placed at its name, column 4 after "sub ", and a special block at its own word,
// column 0. After the block that holds "package B" closes, $u goes to A again.
TEST(PerlCodeExplore, FindsSubroutinesAndPackages) {
  const Row rows[] = {
      {"definitions, declarations and special blocks", "sub foo { my $x = shift; $y = $x }\nsub bar;\nBEGIN { }\n",
       "main{$y 0:25=; sub bar 1:4; sub BEGIN 2:0; sub foo 0:4}"},
      {"a package inside a block ends with the block", "package A; $v = 1; { package B; $w = 2; } $u = 3;\n",
       "A{$u 0:42=; $v 0:11=} B{$w 0:32=}"},
      {"a sub defined twice has two places", "sub f {}\nsub f {}\n", "main{sub f 0:4 1:4}"},
      {"names differing only in case are both listed, in folded order",
       "package b; sub x {}\npackage B; sub x {}\npackage a; sub x {}\n",
       "a{sub x 2:15} B{sub x 1:15} b{sub x 0:15}"},
      {"an empty script has no packages", "", ""},
  };
  ExpectModels(rows, std::size(rows));
}

TEST(PerlCodeExplore, SortsWithAsciiLettersFoldedAndTiesInOrdinalOrder) {
  TQnCodeExplore explore;
  // "_" comes after "B", which shows that letters are compared as upper case: "_" lies above "Z"
  // but below "a" in ASCII. $A and $a are equal when folded, so their ordinal order decides and $A
  // is first, although it came last in the script.
  EXPECT_EQ(Model(explore, "$ab = 1; $a = 2; $B = 3; $_x = 4; $A = 5;\n"),
            "main{$A 0:34=; $a 0:9=; $ab 0:0=; $B 0:17=; $_x 0:25=}");
}

TEST(PerlCodeExplore, GivesTheSamePlacesForEveryLineEndStyle) {
  // The here-document fills rows 5 and 6. The variable $c is found at 8:0 only if the terminator
  // "EOT" is recognised and no line end is counted twice, whichever style separates the rows.
  const std::string script = "my $x;\n$a = 1;\n\nsub f {\n  $b{k} = <<EOT;\nbody\nEOT\n}\n$c = 2;\n";
  TQnCodeExplore explore;
  const std::string expected = Model(explore, script);
  EXPECT_EQ(expected, "main{$a 1:0=; $c 8:0=; %b 4:2=; sub f 3:4}");
  for (const char* end : {"\r\n", "\r", "\n\r"}) {
    std::string other;
    for (char ch : script) other += ch == '\n' ? std::string(end) : std::string(1, ch);
    EXPECT_EQ(Model(explore, other), expected) << test::Escape(U(end));
  }
}

TEST(PerlCodeExplore, ReusesReleasedObjectsWithoutCarryingThemOver) {
  TQnCodeExplore explore;
  const TTextLineSource first(U("package P; $v = 1; sub s {}\n"));
  auto firstList = explore.Analyze(first);
  const TTextLineSource second(U("$w = 2;\n"));
  // The second analysis runs while the first list is still held, so it must not take objects from
  // that list. Only after the release below may they be used again.
  auto secondList = explore.Analyze(second);
  EXPECT_EQ(RenderModel(*firstList), "P{$v 0:11=; sub s 0:23}") << "a list stays its owner's until handed back";
  explore.ReleasePackageList(std::move(firstList));
  explore.ReleasePackageList(std::move(secondList));
  // Handing back no list is allowed and changes nothing in the next model.
  explore.ReleasePackageList(nullptr);
  EXPECT_EQ(Model(explore, "$z = 3;\n"), "main{$z 0:0=}");
}

// The places an analysis kept, of variables and subroutines alike.
int32_t PlaceCount(const TPackageList& list) {
  int32_t places = 0;
  for (int32_t p = 0; p < list.Count(); ++p) {
    const TPackage& package = list.Items(p);
    for (int32_t v = 0; v < package.Vars.Count(); ++v) places += package.Vars.Items(v).InfoCount();
    for (int32_t s = 0; s < package.Subs.Count(); ++s) places += package.Subs.Items(s).InfoCount();
  }
  return places;
}

TEST(PerlCodeExplore, ReadsALargeScriptUpToTheUnitLimitOnly) {
  // Three rows and two places a copy; the limit takes ten copies and the empty last row.
  const std::u16string copy = u"package P;\n$x = 1;\nsub f {}\n";
  const auto copyUnits = static_cast<int32_t>(copy.size());
  TQnCodeExplore explore;
  // A copy has 11 + 8 + 9 = 28 units with its line ends, so the limit is 280. The first row of an
  // eleventh copy would bring the total to 291 and is no longer read.
  explore.SetUnitLimit(10 * copyUnits);
  struct Case {
    int copies;
    int32_t rows, places;
    bool leftOut;
  };
  // Ten copies give 30 rows and the empty one after the last line end, 31 in all. With eleven the
  // reading stops after row 30, so that empty row is not reached. The small script comes last to
  // show that the row count and the flag start afresh with each analysis.
  const Case cases[] = {{1, 4, 2, false}, {10, 31, 20, false}, {11, 30, 20, true}, {400, 30, 20, true}, {2, 7, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copies);
    std::u16string script;
    for (int i = 0; i < c.copies; ++i) script += copy;
    const TTextLineSource lines(script);
    auto list = explore.Analyze(lines);
    EXPECT_EQ(PlaceCount(*list), c.places);
    EXPECT_EQ(explore.AnalysedRows(), c.rows);
    EXPECT_EQ(explore.LeftRowsOut(), c.leftOut);
    explore.ReleasePackageList(std::move(list));
  }
  // Rows are taken whole or not at all: the first one is longer than 5 units, so not even its
  // beginning is analysed.
  explore.SetUnitLimit(5);
  EXPECT_EQ(Model(explore, "$abcdef = 1;\n"), "") << "a first row past the limit leaves the whole script out";
  EXPECT_TRUE(explore.LeftRowsOut());
  // With a limit of -1 even a script of one line end has no row analysed.
  explore.SetUnitLimit(-1);
  EXPECT_EQ(Model(explore, "\n"), "");
  EXPECT_EQ(explore.AnalysedRows(), 0);
}

}  // namespace
}  // namespace qm
