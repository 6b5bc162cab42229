// Package and subroutine names and lines of the fixture scripts against an independent oracle,
// universal-ctags ("ctags -x --languages=Perl"). The intended differences are taken out first:
// - special blocks (BEGIN END INIT CHECK) are listed as subroutines here, not by ctags;
// - forward declarations ("sub name;") are listed here, ctags leaves them out by default;
// - qualified subroutine names (sub A::b) are kept whole here, ctags cuts them at "::";
// - here-document bodies are text here, ctags reads "sub" lines inside them;
// - after __END__ or __DATA__ ctags reads nothing, this tokenizer goes on (usually POD there);
// - "main" is a package here without a package statement.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "foundation/RunAndCapture.h"
#include "perl/explorer/PerlCodeExplore.h"
#include "tests/perl/support/PerlTrace.h"
#include "tests/perl/support/TextLineSource.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::Tokenize;
using test::TPerlEvent;
using test::TTextLineSource;
using test::U;
using test::Utf8;

using Tags = std::set<std::pair<std::string, int>>;  // (name, 1-based line)

struct CtagsTags {
  Tags packages, subs;
};

bool HaveUniversalCtags() {
  std::string version;
  return RunAndCapture(std::vector<std::string>{"ctags", "--version"}, "", version, 10000) &&
         version.find("Universal Ctags") != std::string::npos;
}

CtagsTags RunCtags(const fs::path& script) {
  std::string output;
  EXPECT_TRUE(RunAndCapture(std::vector<std::string>{"ctags", "-x", "--languages=Perl", script.string()}, "", output,
                            30000));
  CtagsTags tags;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name, kind;
    int number = 0;
    if (!(words >> name >> kind >> number)) continue;
    if (kind == "package") tags.packages.emplace(name, number);
    if (kind == "subroutine") tags.subs.emplace(name, number);
  }
  return tags;
}

std::vector<std::string> SourceLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// 1-based lines of here-document bodies, and of packages as the tokenizer names them.
void ScanTokens(std::u16string_view text, std::set<int>& bodyLines, Tags& packages) {
  TPerlTokenParser parser;
  auto lineOf = [&text](int32_t offset) {
    int line = 1;
    for (int32_t i = 0; i < offset; ++i)
      if (text[i] == u'\n') ++line;
    return line;
  };
  for (const TPerlEvent& event : Tokenize(parser, text)) {
    if (event.kind == static_cast<int32_t>(TPerlNameKind::HereDocBody))
      for (int line = lineOf(event.offset); line < lineOf(event.offset + event.length); ++line) bodyLines.insert(line);
    if (event.kind == static_cast<int32_t>(TPerlNameKind::PackageName))
      packages.emplace(Utf8(event.tokenText), lineOf(event.offset));
  }
}

TEST(CtagsComparison, PackagesAndSubroutinesAgreeWithCtags) {
  if (!HaveUniversalCtags()) GTEST_SKIP() << "universal-ctags is not installed";
  const fs::path folder = QM_PERL_FIXTURES;
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".pl") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string bytes = ReadWholeFile(entry.path());
    const std::vector<std::string> lines = SourceLines(bytes);
    const std::u16string text = U(bytes);
    CtagsTags expected = RunCtags(entry.path());

    std::set<int> bodyLines;
    Tags packages;
    ScanTokens(text, bodyLines, packages);
    int dataLine = static_cast<int>(lines.size()) + 1;
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == "__END__" || lines[i] == "__DATA__") {
        dataLine = static_cast<int>(i) + 1;
        break;
      }

    TQnCodeExplore explore;
    const TTextLineSource rows(text);
    auto list = explore.Analyze(rows);
    Tags subs;
    const std::regex forward(R"(^\s*sub\s+[\w:']+\s*(\([^)]*\))?\s*;)");
    for (int32_t p = 0; p < list->Count(); ++p)
      for (int32_t s = 0; s < list->Items(p).Subs.Count(); ++s) {
        const TSubSymbol& sub = list->Items(p).Subs.Items(s);
        const std::string name = sub.GetName();
        for (int32_t i = 0; i < sub.InfoCount(); ++i) {
          const int line = sub.GetInfo(i).Row + 1;
          const bool special = name == "BEGIN" || name == "END" || name == "INIT" || name == "CHECK";
          if (special || name.find("::") != std::string::npos || line >= dataLine ||
              std::regex_search(lines.at(line - 1), forward))
            continue;
          subs.emplace(name, line);
        }
      }
    explore.ReleasePackageList(std::move(list));

    const std::regex qualified(R"(^\s*sub\s+\w+(::|'))");
    std::erase_if(expected.subs, [&](const auto& tag) {
      return bodyLines.count(tag.second) > 0 || std::regex_search(lines.at(tag.second - 1), qualified);
    });
    EXPECT_EQ(subs, expected.subs);
    EXPECT_EQ(packages, expected.packages);
    compared += static_cast<int>(expected.subs.size() + expected.packages.size());
  }
  EXPECT_GT(compared, 15);
}

}  // namespace
}  // namespace qm
