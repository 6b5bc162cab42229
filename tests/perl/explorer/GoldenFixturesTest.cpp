// Every fixture script in tests/perl/fixtures against its expected outputs beside it: x.pl.events
// (the tokenizer's events, one a line) and x.pl.symbols (the symbol model). On a difference the
// actual output is written to x.pl.events.new or x.pl.symbols.new and the first differing line is
// named; a human compares and promotes it. Each script also runs fed line by line and unit by
// unit, and with CR LF and CR line ends, which must change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "perl/explorer/PerlCodeExplore.h"
#include "tests/perl/support/PerlTrace.h"
#include "tests/perl/support/SymbolRender.h"
#include "tests/perl/support/TextLineSource.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::Escape;
using test::LineTrace;
using test::ReadWholeFile;
using test::RenderModelLines;
using test::TFeed;
using test::Tokenize;
using test::TTextLineSource;
using test::U;
using test::WriteWholeFile;

fs::path FixtureFolder() {
  return QM_PERL_FIXTURES;
}

std::vector<fs::path> Fixtures() {
  std::vector<fs::path> scripts;
  for (const auto& entry : fs::directory_iterator(FixtureFolder()))
    if (entry.path().extension() == ".pl") scripts.push_back(entry.path());
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

// The first line where two texts differ, 1-based.
int FirstDifferentLine(const std::string& a, const std::string& b) {
  std::istringstream left(a), right(b);
  std::string x, y;
  for (int line = 1;; ++line) {
    const bool moreLeft = static_cast<bool>(std::getline(left, x));
    const bool moreRight = static_cast<bool>(std::getline(right, y));
    if (!moreLeft && !moreRight) return 0;
    if (moreLeft != moreRight || x != y) return line;
  }
}

void ExpectGolden(const fs::path& expectedFile, const std::string& actual) {
  const std::string expected = fs::exists(expectedFile) ? ReadWholeFile(expectedFile) : std::string();
  fs::path fresh = expectedFile;
  fresh += ".new";
  if (expected == actual) {
    fs::remove(fresh);
    return;
  }
  WriteWholeFile(fresh, actual);
  ADD_FAILURE() << expectedFile.string() << ":" << FirstDifferentLine(expected, actual)
                << ": differs; the actual output is in " << fresh.string();
}

std::u16string WithLineEnds(std::u16string_view text, std::u16string_view end) {
  std::u16string out;
  for (char16_t ch : text) {
    if (ch == u'\n')
      out += end;
    else
      out += ch;
  }
  return out;
}

// Line ends inside token texts read as \n whatever their style.
std::string NormalizeLineEnds(std::string trace) {
  for (const char* from : {"\\r\\n", "\\r"}) {
    for (size_t at = trace.find(from); at != std::string::npos; at = trace.find(from, at + 2)) trace.replace(at, std::string(from).size(), "\\n");
  }
  return trace;
}

std::string Symbols(TQnCodeExplore& explore, std::u16string_view text) {
  const TTextLineSource lines(text);
  auto list = explore.Analyze(lines);
  std::string rendered = RenderModelLines(*list);
  explore.ReleasePackageList(std::move(list));
  return rendered;
}

TEST(GoldenFixtures, TokenizerEventsAndSymbolsMatchTheirExpectedFiles) {
  const std::vector<fs::path> scripts = Fixtures();
  ASSERT_GE(scripts.size(), 3u) << FixtureFolder();
  TPerlTokenParser parser;
  TQnCodeExplore explore;
  for (const fs::path& script : scripts) {
    SCOPED_TRACE(script.filename().string());
    const std::u16string text = U(ReadWholeFile(script));

    const auto events = Tokenize(parser, text);
    const std::string trace = LineTrace(events, text);
    ExpectGolden(fs::path(script) += ".events", trace);
    EXPECT_EQ(Tokenize(parser, text, TFeed::ByLine), events);
    EXPECT_EQ(Tokenize(parser, text, TFeed::ByUnit), events);

    const std::string symbols = Symbols(explore, text);
    ExpectGolden(fs::path(script) += ".symbols", symbols);

    for (const char16_t* end : {u"\r\n", u"\r"}) {
      SCOPED_TRACE(Escape(end));
      const std::u16string other = WithLineEnds(text, end);
      EXPECT_EQ(NormalizeLineEnds(LineTrace(Tokenize(parser, other), other)), trace);
      EXPECT_EQ(Symbols(explore, other), symbols);
    }
  }
}

}  // namespace
}  // namespace qm
