// Tests that the Perl tokenizer stays consistent and always ends: lines parsed alone against one
// pass over the whole text, random characters, and every module of the installed perl.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/Utf.h"
#include "tests/perl/highlight/InstalledPerlModules.h"
#include "tests/perl/highlight/PerlTestPackage.h"
#include "tests/perl/highlight/Sanitized.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {
namespace {

// Every line's runs cover exactly its characters, within the capacity, with words the language has.
void ExpectRunsCoverEveryLine(TParserPackage& package, const TLineVector& lines) {
  for (int32_t i = 0; i < lines.Count(); ++i) {
    const std::vector<TTokenRun> runs = lines.ParseLine(package, i);
    int64_t covered = 0;
    bool wordsKnown = true;
    for (const TTokenRun& run : runs) {
      covered += run.Length;
      wordsKnown = wordsKnown && run.Length >= 0 && RunState(run.Word) < kPerlParseStateCount &&
                   RunTokenId(run.Word) < kPerlTokenIdCount;
    }
    ASSERT_EQ(covered, lines.Record(i).CharCount()) << "line " << i;
    ASSERT_TRUE(wordsKnown) << "line " << i;
    ASSERT_LE(static_cast<int32_t>(runs.size()), RunCapacityFor(lines.Record(i))) << "line " << i;
  }
}

std::u16string RandomPerl(std::mt19937& random, size_t pieces) {
  static const char* const kPieces[] = {
      "print", "sub ",  "foo",  "$x",   "@_",   "%h",    "=cut", "=head1", "\n",   "\r\n", " ",   "\t",  "'",
      "\"",    "`",     "q{",   "qw(",  "}",    "{",     "(",    ")",      "[",    "]",    ";",   "s/a/b/g", "tr",
      "y",     "m",     "/",    "?",    ":",    "::",    "0x1f", "12.5e3", "#",    "\\",   "<<",  "EOT", "format",
      "=",     ".",     "->",   "-e",   "x",    "&",     "BEGIN", "$\"",   "$#",   "*",    ",",   "1",   "日本",
      "__END__", "my",  "=>",   "$^W",  "..",   "++",    "\r",   "_",      "@{",   "$$",   "'",   "^",   "~",
  };
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  std::u16string text;
  for (size_t i = 0; i < pieces; ++i) text += Utf8ToUtf16(kPieces[pick(random)]);
  return text;
}

TEST(PerlRobustnessTest, EveryLineParsedFromItsWordsGivesTheRunsOfAWholePass) {
  // Without the events no here-document body is read, so one pass over the whole text as a
  // single record is the reference.
  TPerlTestPackage package;
  std::mt19937 random(4102);
  for (int round = 0; round < (kSanitized ? 60 : 600); ++round) {
    const std::u16string text = RandomPerl(random, 150);
    for (int32_t wrap : {0, 5, 11}) {
      SCOPED_TRACE(testing::Message() << "round " << round << " wrap " << wrap << ": " << Utf16ToUtf8(text));
      TLineVector lines(text, wrap);
      lines.AnalyzeAll(package);
      std::vector<int32_t> lengths;
      for (int32_t i = 0; i < lines.Count(); ++i) lengths.push_back(lines.Record(i).CharCount());
      const auto whole = WholePassRuns(package, text, lengths);
      for (int32_t i = 0; i < lines.Count(); ++i) {
        std::vector<TTokenRun> runs = lines.ParseLine(package, i);
        std::erase_if(runs, [](const TTokenRun& run) { return run.Length == 0; });
        ASSERT_EQ(RenderRuns(runs), RenderRuns(whole[static_cast<size_t>(i)])) << "line " << i;
      }
    }
  }
}

TEST(PerlRobustnessTest, EndsOnRandomCharacters) {
  std::mt19937 random(8);
  for (int round = 0; round < 6; ++round) {
    // Every UTF-16 unit, with the characters the rules look at much more often.
    const std::u16string punctuation = u"$@%&*\\#'\"`qmsytrx=<>/?:;,.(){}[]-+!~^|_ \t\n\r0aZ";
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<size_t> pick(0, punctuation.size() - 1);
    std::uniform_int_distribution<int> any(0, 0xFFFF);
    std::u16string text(kSanitized ? 20000 : 100000, u' ');
    for (char16_t& ch : text) ch = kind(random) == 0 ? static_cast<char16_t>(any(random)) : punctuation[pick(random)];
    for (int32_t wrap : {0, 7}) {
      SCOPED_TRACE(testing::Message() << "round " << round << " wrap " << wrap);
      TPerlTestPackage package;
      TLineVector lines(text, wrap);
      package.AnalyzeAll(lines);
      ExpectRunsCoverEveryLine(package, lines);
    }
  }
}

TEST(PerlRobustnessTest, EndsOnEveryModuleOfTheInstalledPerl) {
  const std::vector<std::filesystem::path> modules = InstalledPerlModules();
  ASSERT_GT(modules.size(), 100u) << "perl and its modules are needed";
  // Under the sanitizers a fixed sample keeps the run short.
  const size_t step = kSanitized ? 25 : 1;
  TPerlTestPackage package;
  for (size_t i = 0; i < modules.size(); i += step) {
    SCOPED_TRACE(modules[i].string());
    TLineVector lines(Utf8ToUtf16(ReadWholeFile(modules[i])));
    package.AnalyzeAll(lines);
    ExpectRunsCoverEveryLine(package, lines);
    package.Perl().HereDoc().ClearList();
    package.Perl().Format().ClearList();
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace qm::test
