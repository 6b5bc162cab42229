// Tests of packages sharing one processer per class, each with its own parser data.
#include "editor/parse/ParserPackage.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/editor/parse/MiniLanguage.h"
#include "tests/editor/parse/support/LineVector.h"

namespace qm::test {
namespace {

TEST(ParserPackageTest, PackagesOfOneClassShareOneProcesser) {
  // Counted first, so that the test does not depend on packages alive elsewhere.
  const int32_t before = SharedProcesserCount();
  {
    TMiniPackage first;
    EXPECT_EQ(SharedProcesserCount(), before + 1);
    auto second = std::make_unique<TMiniPackage>();
    EXPECT_EQ(&first.Processer(), &second->Processer());
    EXPECT_EQ(SharedProcesserCount(), before + 1);
    TParserPackage loop(TLoopProcesser::Class());
    EXPECT_EQ(SharedProcesserCount(), before + 2);

    // Dropping one of two sharers must leave the processer working for the other, which the parse
    // below shows.
    second.reset();
    TLineVector lines(u"ab cd");
    lines.AnalyzeAll(first);
    EXPECT_EQ(RenderRuns(lines.ParseLine(first, 0)), "0.4:2 1.0:1 1.4:2");
  }
  EXPECT_EQ(SharedProcesserCount(), before);
}

// The counts add up over passes: three words analysed twice give 6. Switching to the second
// package and back must not mix the tallies.
TEST(ParserPackageTest, EachPackageKeepsItsOwnParserData) {
  TMiniPackage first;
  TMiniPackage second;
  TLineVector three(u"a b c");
  TLineVector one(u"d");
  three.AnalyzeAll(first);
  one.AnalyzeAll(second);
  EXPECT_EQ(first.WordsSeen(), 3);
  EXPECT_EQ(second.WordsSeen(), 1);
  three.AnalyzeAll(first);
  EXPECT_EQ(first.WordsSeen(), 6);
  EXPECT_EQ(second.WordsSeen(), 1);
}

// The survivor keeps the shared processer alive after its current package has gone, so the
// processer must forget both that package and its data.
TEST(ParserPackageTest, DestroyingTheCurrentPackageLeavesNoParserWithItsData) {
  TMiniPackage survivor;
  auto current = std::make_unique<TMiniPackage>();
  TLineVector lines(u"a b");
  lines.AnalyzeAll(*current);
  EXPECT_EQ(survivor.Processer().CurrentPackage(), current.get());
  current.reset();
  EXPECT_EQ(survivor.Processer().CurrentPackage(), nullptr);
  // Parsing without a selected package touches no freed data.
  survivor.Processer().BeginParse(0, 0);
  survivor.Processer().AnalyzeLine(lines.Record(0));
  lines.AnalyzeAll(survivor);
  // Only the two words of the last pass count; the parse without a package must not have reached
  // the survivor's tally.
  EXPECT_EQ(survivor.WordsSeen(), 2);
}

}  // namespace
}  // namespace qm::test
