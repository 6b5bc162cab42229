// Tests of the Perl parser package in a real document: here-documents, formats, POD and sub
// headers stay right while lines inside and around them are inserted and deleted, an analysis
// from any line stores what a full one does, and the sub entries and styles it reports.
#include "perl/highlight/PerlParserPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/Utf.h"
#include "tests/perl/highlight/PerlDocumentFixture.h"

namespace qm::test {
namespace {

using enum TPerlStyle;

// Bare, quoted and several here-documents on one line, POD, a format and sub headers.
const char16_t* const kScript =
    u"use strict;\n"                 // 0
    u"sub add($$) {\n"               // 1
    u"  return $_[0] + $_[1];\n"     // 2
    u"}\n"                           // 3
    u"print <<EOT;\n"                // 4
    u"bare $x\n"                     // 5
    u"EOT\n"                         // 6
    u"print <<\"Q Q\", <<'R';\n"     // 7
    u"quoted\n"                      // 8
    u"Q Q\n"                         // 9
    u"single\n"                      // 10
    u"R\n"                           // 11
    u"=head1 NAME\n"                 // 12
    u"\n"                            // 13
    u"pod text\n"                    // 14
    u"=cut\n"                        // 15
    u"format STDOUT =\n"             // 16
    u"@<<< @>>>\n"                   // 17
    u"$a, $b\n"                      // 18
    u".\n"                           // 19
    u"sub late\n"                    // 20
    u"($)\n"                         // 21
    u"{ 1 }\n"                       // 22
    u"print <<A . <<B;\n"            // 23
    u"a\n"                           // 24
    u"A\n"                           // 25
    u"b\n"                           // 26
    u"B\n"                           // 27
    u"END { }";                      // 28

// What an edited document stores and shows equals what a fresh analysis of its text gives.
void ExpectAsFreshlyAnalysed(TPerlDocument& edited) {
  // The fresh document is the yardstick: it is analysed once, from the top, so any state the
  // edited one carried over wrongly shows up as a difference.
  TPerlDocument fresh(edited.Text());
  EXPECT_EQ(edited.AllRuns(), fresh.AllRuns());
  EXPECT_EQ(edited.AllStyles(), fresh.AllStyles());
  // Words and entries are compared besides runs and styles because a wrong stored state can leave
  // today's colours right and spoil only the next analysis that starts from it.
  EXPECT_EQ(edited.Words(), fresh.Words());
  EXPECT_EQ(edited.Entries(), fresh.Entries());
}

TEST(PerlParserPackageTest, ReadsTheMultiLineConstructsOfAScript) {
  TPerlDocument perl(kScript);
  EXPECT_EQ(perl.Entries(),
            "here 4:6 end 3 EOT; here 7:6 end 3 Q Q; here 7:15 end 5 R; here 23:6 end 3 A; here 23:12 end 5 B; "
            "format 16:0 end 4; sub 1:4-1:7; sub 20:4-20:8; sub 28:0-28:3; ");
  const std::vector<std::string> styles = perl.AllStyles();
  // One line of styles per row, 0 to 28; the assertion stops the test before the indexes below
  // could run past the end.
  ASSERT_EQ(styles.size(), 29u);
  EXPECT_EQ(styles[5], "here[bare $x]");
  EXPECT_EQ(styles[9], "here[Q Q]");
  EXPECT_EQ(styles[10], "here[single]");
  EXPECT_EQ(styles[11], "here[R]");
  EXPECT_EQ(styles[12], "com[=head1 NAME]");
  EXPECT_EQ(styles[15], "com[=cut]");
  EXPECT_EQ(styles[18], "fmt[$a, $b]");
  EXPECT_EQ(styles[19], "fmt[.]");
  // The prototype stands on the line after "sub late", so it gets this style only if the open sub
  // header is carried over the line break.
  EXPECT_EQ(styles[21], "sym[($)]");
  EXPECT_EQ(styles[22], "sym[{] ws[ ] num[1] ws[ ] sym[}]");
  EXPECT_EQ(styles[26], "here[b]");
}

// One edit of kScript: the name is for the failure trace, and apply makes the change through the
// fixture.
struct TEdit {
  const char* name;
  std::function<void(TPerlDocument&)> apply;
};

TEST(PerlParserPackageTest, MultiLineConstructsStayRightAfterLinesAreInsertedAndDeleted) {
  // Positions are those of kScript's numbered lines. Several edits take a terminator away, and
  // then the body runs on: renaming EOT to EOS at 4:8 leaves no matching line, so everything below
  // becomes body. The edit from 10:2 to 17:3 leaves "si< @>>>" and removes the R line together
  // with the POD and the format's first line, so the second body has no end either.
  const TEdit edits[] = {
      {"a line inside a bare body", [](TPerlDocument& d) { d.Insert({5, 0}, u"more\n"); }},
      {"the terminator inserted early", [](TPerlDocument& d) { d.Insert({5, 0}, u"EOT\n"); }},
      {"a line before an introducer", [](TPerlDocument& d) { d.Insert({4, 0}, u"my $y;\n"); }},
      {"a line after a terminator", [](TPerlDocument& d) { d.Insert({7, 0}, u"$y++;\n"); }},
      {"the introducer line deleted", [](TPerlDocument& d) { d.DeleteLines(4, 1); }},
      {"the terminator line deleted", [](TPerlDocument& d) { d.DeleteLines(6, 1); }},
      {"the terminator renamed", [](TPerlDocument& d) { d.Replace({4, 8}, {4, 11}, u"EOS"); }},
      {"a body, terminator and introducer deleted", [](TPerlDocument& d) { d.DeleteLines(5, 3); }},
      {"a line inside the first of two bodies", [](TPerlDocument& d) { d.Insert({8, 0}, u"x\ny\n"); }},
      {"the first of two terminators deleted", [](TPerlDocument& d) { d.DeleteLines(9, 1); }},
      {"a line inside the second of two bodies", [](TPerlDocument& d) { d.Insert({26, 0}, u"bb\n"); }},
      {"a line inside POD", [](TPerlDocument& d) { d.Insert({13, 0}, u"sub hidden {}\n"); }},
      {"the =cut line deleted", [](TPerlDocument& d) { d.DeleteLines(15, 1); }},
      {"the POD start deleted", [](TPerlDocument& d) { d.DeleteLines(12, 1); }},
      {"a line inside a format body", [](TPerlDocument& d) { d.Insert({18, 0}, u"@###\n"); }},
      {"the format's dot deleted", [](TPerlDocument& d) { d.DeleteLines(19, 1); }},
      {"the format line deleted", [](TPerlDocument& d) { d.DeleteLines(16, 1); }},
      {"a line inside a sub header", [](TPerlDocument& d) { d.Insert({21, 0}, u"\n"); }},
      {"the sub line of a header deleted", [](TPerlDocument& d) { d.DeleteLines(20, 1); }},
      {"the line of a sub with a prototype deleted", [](TPerlDocument& d) { d.DeleteLines(1, 1); }},
      {"an introducer inserted at the top", [](TPerlDocument& d) { d.Insert({0, 0}, u"print <<Z;\nz\n"); }},
      {"lines across constructs deleted", [](TPerlDocument& d) { d.Replace({10, 2}, {17, 3}, u""); }},
      {"a line joined to the terminator", [](TPerlDocument& d) { d.Replace({5, 7}, {6, 0}, u""); }},
      {"a line at the end", [](TPerlDocument& d) { d.Insert(d.Document.EndPosition(), u"\nsub last {}"); }},
  };
  for (const TEdit& edit : edits) {
    SCOPED_TRACE(edit.name);
    // Each edit gets a document of its own, because its positions hold only for the unedited
    // script.
    TPerlDocument perl(kScript);
    edit.apply(perl);
    ExpectAsFreshlyAnalysed(perl);
  }
}

// An edit in a here-document's body or a format's reads it again from its introducer's line; when
// that line begins inside a token continued from the lines before, the analysis starts where the
// token does, not amid it.
TEST(PerlParserPackageTest, AnIntroducerOnALineThatBeginsInsideATokenIsReadFromTheTokensStart) {
  // The text from start to end is replaced by the new text; where both are equal, the edit is an
  // insertion, and with an empty text it changes nothing but still goes through the document.
  struct TCase {
    const char16_t* script;
    TLinePosition start;
    TLinePosition end;
    const char16_t* text;
  };
  const TCase cases[] = {
      // A substitution whose replacement delimiter is the next line's first character, before an
      // introducer with an empty terminator and no body.
      {u"s{}\nn<<\n", {2, 0}, {2, 0}, u""},
      {u"s{}\nn<<\n", {2, 0}, {2, 0}, u"x"},
      {u"s{}\nn<<\nbody\n\nafter\n", {2, 2}, {2, 2}, u"y"},
      {u"my $s = 'a\nb' . <<EOT;\nbody\nEOT\nprint 1;\n", {2, 0}, {2, 4}, u"text"},
      {u"my $s = 'a\nb' . <<EOT;\nbody\n", {3, 0}, {3, 0}, u"more"},
      {u"print q(a\nb), <<\"E\";\n1\n2\nE\n", {3, 1}, {3, 1}, u"\n"},
      {u"$x = m{\n}x . <<A . <<B;\na\nA\nb\n", {4, 0}, {4, 1}, u"B"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.script));
    TPerlDocument perl(c.script);
    perl.Replace(c.start, c.end, c.text);
    ExpectAsFreshlyAnalysed(perl);
  }
}

TEST(PerlParserPackageTest, StaysRightThroughARandomRunOfLineEdits) {
  // Openers and closers of the multi-line constructs are separate entries, so random picks leave
  // them unpaired, nested in one another or closed by a line meant for something else.
  static const char16_t* const kLines[] = {
      u"print <<EOT;", u"EOT", u"print <<\"Q Q\", <<'R';", u"Q Q", u"R", u"=pod", u"=cut", u"format F =", u".",
      u"sub f", u"($$)", u"{", u"}", u"sub g { 1 }", u"my $x = 'a", u"b';", u"BEGIN {", u"", u"text $y",
  };
  // The fixed seed repeats the same run each time, so the round and edit in a failure trace lead
  // back to the same document.
  std::mt19937 random(4103);
  std::uniform_int_distribution<size_t> pick(0, std::size(kLines) - 1);
  for (int round = 0; round < 12; ++round) {
    TPerlDocument perl(kScript);
    for (int edit = 0; edit < 8; ++edit) {
      // The trace holds the text as it is before the edit, which is what is needed to replay the
      // failing step.
      SCOPED_TRACE(testing::Message() << "round " << round << " edit " << edit << ":\n" << Utf16ToUtf8(perl.Text()));
      const int32_t lines = perl.Document.LineCount();
      const int32_t line = std::uniform_int_distribution<int32_t>(0, lines - 1)(random);
      if (random() % 3 == 0 && lines > 2) {
        // One to three lines are deleted, capped at those that are left: on the last line only one
        // can go.
        perl.DeleteLines(line, std::min<int32_t>(1 + static_cast<int32_t>(random() % 3), lines - line));
      } else {
        std::u16string text;
        // The count of one or two is drawn once, when the loop starts. Each picked line brings its
        // own line break, so an insertion at column 0 pushes the present line down whole.
        for (int n = 1 + static_cast<int>(random() % 2); n > 0; --n) text += std::u16string(kLines[pick(random)]) + u"\n";
        perl.Insert({line, 0}, text);
      }
      ExpectAsFreshlyAnalysed(perl);
      // The comparison helper records failures without ending the test, so the run is stopped
      // here, before later edits pile further differences on the first.
      if (HasFailure()) return;
    }
  }
}

TEST(PerlParserPackageTest, EditsThatKeepTheLineCountLeaveLaterEntriesAndResumePointsRight) {
  // A string longer than the spacing of resume points, with subs and a here-document after it.
  std::u16string script = u"sub a {}\nmy $s = '\n";
  for (int line = 0; line < 200; ++line) script += u"text\n";
  script += u"';\nsub b {}\nprint <<E;\nh\nE\n";
  for (int line = 0; line < 150; ++line) script += u"f();\n";
  script += u"sub c {}\n";
  struct TCase {
    int32_t line;
    const char16_t* typed;
  };
  // Inside the string and after it, a character that changes nothing, ends the string or starts a comment.
  const TCase cases[] = {{0, u"x"}, {70, u"x"}, {130, u"'"}, {203, u"#"}, {205, u"x"}, {300, u"'"}, {357, u"#"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << " typed " << Utf16ToUtf8(c.typed));
    TPerlDocument perl(script);
    // No line break is typed, so no later row moves, and entries below the edit must stay right
    // without any shift of their line numbers.
    perl.Insert({c.line, 0}, c.typed);
    ExpectAsFreshlyAnalysed(perl);
    // Taking the character out is an edit of its own, analysed from the state the first one left,
    // and must lead back to the script's analysis.
    perl.Replace({c.line, 0}, {c.line, static_cast<int32_t>(std::char_traits<char16_t>::length(c.typed))}, u"");
    ExpectAsFreshlyAnalysed(perl);
    EXPECT_EQ(perl.Text(), script);
  }
}

// The resume points after one edit: sorted by row, each on a row that begins inside a token,
// and one on every spaced row of the rows from first to end that begins inside one.
void ExpectResumePointsOf(TPerlDocument& perl, int32_t first, int32_t end) {
  // The two loops check opposite directions: that each stored point is valid, and that no spaced
  // row inside a token lacks one. A point on a row that is no multiple of the spacing passes,
  // since only missing ones are looked for.
  const std::vector<TResumePoint>& points = perl.Package.ResumePoints();
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "point on line " << points[i].Line);
    // Row 0 has nothing before it to continue, so no point can belong there. These two are
    // assertions because the line is used below to fetch a row's record.
    ASSERT_GT(points[i].Line, 0);
    ASSERT_LT(points[i].Line, perl.Document.LineCount());
    // Strictly less also rules out two points on the same row.
    if (i > 0) {
      EXPECT_LT(points[i - 1].Line, points[i].Line);
    }
    EXPECT_NE(perl.Document.GetLineRecord(points[i].Line)->TokenWord & kContinuedTokenBit, 0);
  }
  // The end is exclusive, so a caller can pass the line count to cover the whole document.
  for (int32_t line = first; line < end; ++line) {
    if (line % TMOXParserPackage::kResumeSpacing != 0 ||
        (perl.Document.GetLineRecord(line)->TokenWord & kContinuedTokenBit) == 0)
      continue;
    const bool found = std::any_of(points.begin(), points.end(), [&](const TResumePoint& point) { return point.Line == line; });
    EXPECT_TRUE(found) << "no point on line " << line;
  }
}

TEST(PerlParserPackageTest, EditsOfManyLinesInsideALongTokenAddAndDropItsResumePointsInOrder) {
  // A string of 600 lines between code.
  std::u16string script = u"my $s = '\n";
  for (int line = 0; line < 600; ++line) script += u"text\n";
  script += u"';\nprint 1;\n";
  std::u16string lines300;
  for (int line = 0; line < 300; ++line) lines300 += u"more\n";
  struct TCase {
    const char* what;
    std::function<void(TPerlDocument&)> edit;
    // The rows that must have their points afresh.
    int32_t first;
    int32_t end;
  };
  // The ranges use row numbers after the edit. The 300 inserted lines occupy rows 100 to 399,
  // hence 100 and 400. Closing the string early at row 100 turns the old closing quote on row 601
  // into an opening one, so the rows after it begin inside a token instead. Closing and reopening
  // adds two lines, which moves that quote to row 603, and the end is 604.
  const TCase cases[] = {
      {"300 lines inserted inside the string", [&](TPerlDocument& perl) { perl.Insert({100, 0}, lines300); }, 100, 400},
      {"300 lines deleted inside the string", [](TPerlDocument& perl) { perl.DeleteLines(50, 300); }, 1, 50},
      {"the string ended early", [](TPerlDocument& perl) { perl.Insert({100, 0}, u"'"); }, 1, 603},
      {"the string ended early and opened again",
       [](TPerlDocument& perl) { perl.Insert({100, 0}, u"';\n$t = '\n"); }, 1, 604},
      {"the string's opening deleted", [](TPerlDocument& perl) { perl.DeleteLines(0, 1); }, 1, 601},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TPerlDocument perl(script);
    // The points are checked before the edit as well, so a failure afterwards is down to the edit
    // and not to the first analysis.
    ExpectResumePointsOf(perl, 1, perl.Document.LineCount());
    c.edit(perl);
    ExpectAsFreshlyAnalysed(perl);
    ExpectResumePointsOf(perl, c.first, c.end);
  }
}

// The sub entries as "line:column", in the package's order.
std::vector<std::string> SubPlaces(const TPerlDocument& perl) {
  // The places have the same "line:column" form as those the fixture records in Changes, so the
  // two can be compared as strings.
  std::vector<std::string> places;
  for (const auto& entry : perl.Package.SubEntries())
    places.push_back(std::to_string(entry->StartLine) + ":" + std::to_string(entry->StartColumn));
  return places;
}

TEST(PerlParserPackageTest, EditsThatDropAndFindManySubsAgainKeepAndTellTheirEntriesInOrder) {
  // 300 subs between a string and a here-document; an edit among them drops and finds many at once.
  std::u16string script = u"my $s = 'x';\n";
  for (int sub = 0; sub < 300; ++sub) script += u"sub s" + Utf8ToUtf16(std::to_string(sub)) + u" { 1 }\n";
  script += u"print <<E;\nh\nE\nmy $t = 'y';\n";
  std::u16string subs100;
  for (int sub = 0; sub < 100; ++sub) subs100 += u"sub p" + Utf8ToUtf16(std::to_string(sub)) + u" {}\n";
  struct TCase {
    const char* what;
    std::function<void(TPerlDocument&)> edit;
  };
  const TCase cases[] = {
      {"100 subs pasted among them", [&](TPerlDocument& perl) { perl.Insert({150, 0}, subs100); }},
      {"100 subs pasted and taken out again",
       [&](TPerlDocument& perl) {
         perl.Insert({150, 0}, subs100);
         perl.DeleteLines(150, 100);
       }},
      {"a string opened above them", [](TPerlDocument& perl) { perl.Insert({100, 0}, u"'"); }},
      {"a string opened and closed again",
       [](TPerlDocument& perl) {
         perl.Insert({100, 0}, u"'");
         perl.Replace({100, 0}, {100, 1}, u"");
       }},
      {"a POD block laid over them",
       [](TPerlDocument& perl) {
         perl.Insert({200, 0}, u"=cut\n");
         perl.Insert({50, 0}, u"=pod\n");
       }},
      {"the first string's end taken out", [](TPerlDocument& perl) { perl.Replace({0, 10}, {0, 11}, u""); }},
      {"sub names moved to the next lines", [](TPerlDocument& perl) { perl.Replace({120, 3}, {120, 4}, u"\n"); }},
      {"lines of subs deleted with a name split", [](TPerlDocument& perl) { perl.Replace({30, 2}, {90, 5}, u""); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TPerlDocument perl(script);
    // The count is taken before the edit because it is the starting point of the sum checked at
    // the end.
    const size_t before = perl.Package.SubEntries().size();
    c.edit(perl);
    ExpectAsFreshlyAnalysed(perl);
    // What was told added is there, and the entries told dropped and added make up the count.
    const std::vector<std::string> after = SubPlaces(perl);
    size_t added = 0;
    for (const std::string& change : perl.Changes) {
      std::istringstream places(change);
      std::string place;
      for (; places >> place; ++added) EXPECT_NE(std::find(after.begin(), after.end(), place), after.end()) << place;
    }
    // A sub told twice, or dropped without being told, would upset this sum. A string opened and
    // closed again gives 300 - 201 + 201 = 300. The counts are unsigned, so a step below zero
    // wraps and the addition brings it back.
    EXPECT_EQ(before - perl.Deleted.size() + added, after.size());
  }
  // A string opened above 201 subs and closed again: they are told dropped, then found, by line.
  TPerlDocument perl(script);
  perl.Insert({100, 0}, u"'");
  perl.Replace({100, 0}, {100, 1}, u"");
  std::vector<std::string> places;
  std::string found;
  for (int line = 100; line <= 300; ++line) {
    places.push_back(std::to_string(line) + ":4");
    found += (found.empty() ? "" : " ") + places.back();
  }
  EXPECT_EQ(perl.Deleted, places);
  // The first change is told although it brings no new sub, hence the empty string; the second
  // tells the 201 found again in a single call.
  EXPECT_EQ(perl.Changes, (std::vector<std::string>{"", found}));
}

TEST(PerlParserPackageTest, AnalysingAgainFromAnyLineStoresWhatAFullAnalysisDoes) {
  TPerlDocument full(kScript);
  const std::string words = full.Words();
  const std::string entries = full.Entries();
  for (int32_t line = 0; line < full.Document.LineCount(); ++line) {
    SCOPED_TRACE(testing::Message() << "line " << line);
    TPerlDocument perl(kScript);
    // The line replaced by its own text: the document analyses again from there.
    const int32_t length = perl.Document.GetLine(line)->Length;
    // The text is copied out first, so that the replacement does not read from a row of the
    // document it is changing.
    const std::u16string text(perl.Document.GetLine(line)->Text, static_cast<size_t>(length));
    perl.Replace({line, 0}, {line, length}, text);
    EXPECT_EQ(perl.Words(), words);
    EXPECT_EQ(perl.Entries(), entries);
    // Only a sub on the line itself is dropped and found again.
    const bool declaresSub = line == 1 || line == 20 || line == 28;
    const std::string sub = line == 28 ? "28:0" : std::to_string(line) + ":4";
    EXPECT_EQ(perl.Deleted, declaresSub ? std::vector<std::string>{sub} : std::vector<std::string>{});
    // On the other lines no change is told at all, which differs from a change told with an empty
    // list.
    EXPECT_EQ(perl.Changes, declaresSub ? std::vector<std::string>{sub} : std::vector<std::string>{});
  }
}

TEST(PerlParserPackageTest, AnEditInsideAHereDocumentIsAnalysedFromItsIntroducer) {
  TPerlDocument perl(u"my $a;\nprint <<EOT;\nbody\nEOT\nsub f {}\n");
  perl.Insert({2, 0}, u"more\n");
  ASSERT_EQ(perl.Analysed.size(), 1u);
  EXPECT_EQ(perl.Analysed[0].Index, 1);
  EXPECT_EQ(perl.Entries(), "here 1:6 end 4 EOT; sub 5:4-5:5; ");
  EXPECT_EQ(perl.StylesOf(3), "here[body]");
  EXPECT_EQ(perl.StylesOf(4), "here[EOT]");
}

TEST(PerlParserPackageTest, DeletingASubDeclarationTellsItsEntryAndTheChange) {
  TPerlDocument perl(u"sub a {}\nsub b {}\nsub c {}");
  // The rows of the change are lines 1 and 2; what stays of them is analysed again.
  perl.DeleteLines(1, 1);
  // Dropped entries are told with their line before the edit, new ones with their line after it: c
  // was at 2:4 and is found again at 1:4, the place that b had.
  EXPECT_EQ(perl.Deleted, (std::vector<std::string>{"1:4", "2:4"}));
  EXPECT_EQ(perl.Changes, std::vector<std::string>{"1:4"});
  EXPECT_EQ(perl.Entries(), "sub 0:4-0:5; sub 1:4-1:5; ");
  perl.Deleted.clear();
  perl.Changes.clear();
  perl.Insert({0, 8}, u"\nsub dd {}");
  EXPECT_EQ(perl.Deleted, std::vector<std::string>{"0:4"});
  EXPECT_EQ(perl.Changes, (std::vector<std::string>{"0:4 1:4"}));
  EXPECT_EQ(perl.Entries(), "sub 0:4-0:5; sub 1:4-1:6; sub 2:4-2:5; ");
}

TEST(PerlParserPackageTest, ASubOnALineAnalysedAgainForAnEditBelowItIsKeptOnce) {
  // The edit is in the body; the introducer's line, which declares a sub, is analysed again.
  TPerlDocument perl(u"sub f { print <<EOT }\nbody\nEOT\n");
  perl.Insert({1, 0}, u"x");
  EXPECT_EQ(perl.Entries(), "here 0:14 end 3 EOT; sub 0:4-0:5; ");
  EXPECT_TRUE(perl.Deleted.empty());
  EXPECT_TRUE(perl.Changes.empty());
}

TEST(PerlParserPackageTest, DetachingOrDestroyingThePackageFreesEverySubEntry) {
  TPerlDocument perl(u"sub a {}\nBEGIN {}\n");
  // Detaching drops the entries in document order and tells each one, so a listener can let go of
  // them. The fixture's destructor detaches once more, when no package is set.
  perl.Document.SetParserPackage(nullptr);
  EXPECT_EQ(perl.Deleted, (std::vector<std::string>{"0:4", "1:0"}));
  EXPECT_TRUE(perl.Package.SubEntries().empty());
}

TEST(PerlParserPackageTest, AnswersTheStyleAtAPosition) {
  TPerlDocument perl(u"my $x = 1; 全ｱ\t\nprint <<E;\nhere\nE\nformat =\nbody\n.\n");
  const struct {
    int32_t line;
    int32_t column;
    int32_t style;
  } rows[] = {
      {0, 0, static_cast<int32_t>(psReservedWord)},
      {0, 2, static_cast<int32_t>(psWhiteSpace)},
      {0, 4, static_cast<int32_t>(psVariable)},
      {0, 6, static_cast<int32_t>(psSymbol)},
      {0, 8, static_cast<int32_t>(psNumber)},
      {0, 11, static_cast<int32_t>(psInvalidChar)},
      {0, 12, static_cast<int32_t>(psSymbol)},
      {0, 13, static_cast<int32_t>(psWhiteSpace)},
      {1, 6, static_cast<int32_t>(psHereDoc)},
      {2, 1, static_cast<int32_t>(psHereDoc)},
      {3, 0, static_cast<int32_t>(psHereDoc)},
      {4, 0, static_cast<int32_t>(psBuiltinFunction)},
      {5, 3, static_cast<int32_t>(psFormat)},
      {6, 0, static_cast<int32_t>(psFormat)},
      // Outside the lines' texts.
      {0, 14, -1},
      {2, 4, -1},
      {0, -1, -1},
      {-1, 0, -1},
      {8, 0, -1},
      {1000, 0, -1},
  };
  for (const auto& row : rows)
    EXPECT_EQ(perl.Package.GetStyleAt(row.line, row.column), row.style) << row.line << ":" << row.column;
  // A package that was never attached has no lines to look in and must answer -1, as for a
  // position outside the text.
  TPerlParserPackage detached;
  EXPECT_EQ(detached.GetStyleAt(0, 0), -1);
}

}  // namespace
}  // namespace qm::test
