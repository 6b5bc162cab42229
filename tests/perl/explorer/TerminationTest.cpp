// The tokenizer and the code explorer end on everything: every module of the installed perl and
// random text, with every token inside the text, in order, and every position inside its row.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "perl/explorer/PerlCodeExplore.h"
#include "tests/perl/support/PerlTrace.h"
#include "tests/perl/support/TextLineSource.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::TFeed;
using test::Tokenize;
using test::TPerlEvent;
using test::TTextLineSource;
using test::U;

#ifdef QM_SAMPLED_SWEEPS
// Drives the Perl tokenizer and the code explorer over installed modules and random text, without
// comparing any exact result. Reaching the end of a test is itself the proof that neither loops
// for ever. On the way the token events must stay ordered and inside the text, and the places of
// variables and subroutines inside their rows. One parser and one explorer serve a whole test, so
// each text also meets whatever state the one before it left. The stride sets how many modules are
// skipped: 10 takes modules 0, 10, 20 and so on.
constexpr size_t kModuleStride = 10;  // the sanitizers make every unit far dearer
#else
constexpr size_t kModuleStride = 1;
#endif

std::vector<fs::path> InstalledModules() {
  std::vector<fs::path> modules;
  std::vector<fs::path> roots{"/usr/share/perl"};
  std::error_code error;
  // With an error code a missing folder gives an empty iteration instead of an exception, so other
  // systems just find fewer modules.
  for (const auto& entry : fs::directory_iterator("/usr/lib/x86_64-linux-gnu", error))
    if (entry.path().filename().string().starts_with("perl")) roots.push_back(entry.path());
  for (const fs::path& root : roots) {
    // A root that cannot be opened sets the error and is passed over. A failed is_regular_file
    // does not end the walk, because increment sets the error anew before the condition reads it.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
      if (it->path().extension() == ".pm" && it->is_regular_file(error)) modules.push_back(it->path());
  }
  // Folders are listed in no fixed order, so without sorting the stride would pick different
  // modules from one machine to the next.
  std::sort(modules.begin(), modules.end());
  return modules;
}

void ExpectEventsInsideAndInOrder(const std::vector<TPerlEvent>& events, int32_t size) {
  int32_t end = 0;
  for (const TPerlEvent& event : events) {
    // An event with a negative length covers no text and must not move the end.
    if (event.length < 0) continue;
    // Gaps and touching tokens are fine, overlaps are not: after a token at 3 of length 2, the
    // next may start at 5 or later. A failed ASSERT leaves only this function, and the calling
    // test goes on.
    ASSERT_GE(event.offset, end) << "tokens overlap";
    ASSERT_LE(event.offset + event.length, size);
    end = event.offset + event.length;
  }
}

void ExpectPlacesInsideRows(const TPackageList& list, const TTextLineSource& rows) {
  auto inside = [&rows](const TSymbolInfo& info) {
    // The column may pass the row's text by two units: for a text of 5 units, 0 to 7 are accepted.
    return info.Row >= 0 && info.Row < rows.RowCount() && info.Column >= 0 &&
           info.Column <= static_cast<int32_t>(rows.RowText(info.Row).size()) + 2;
  };
  for (int32_t p = 0; p < list.Count(); ++p) {
    const TPackage& package = list.Items(p);
    for (int32_t v = 0; v < package.Vars.Count(); ++v)
      for (int32_t i = 0; i < package.Vars.Items(v).InfoCount(); ++i) ASSERT_TRUE(inside(package.Vars.Items(v).GetInfo(i)));
    for (int32_t s = 0; s < package.Subs.Count(); ++s)
      for (int32_t i = 0; i < package.Subs.Items(s).InfoCount(); ++i) ASSERT_TRUE(inside(package.Subs.Items(s).GetInfo(i)));
  }
}

TEST(Termination, EveryInstalledModule) {
  const std::vector<fs::path> modules = InstalledModules();
  if (modules.empty()) GTEST_SKIP() << "no Perl modules installed";
  TPerlTokenParser parser;
  TQnCodeExplore explore;
  size_t analysed = 0, subs = 0;
  // Stepping by the stride keeps the run short where it is above 1, while the sorted list still
  // spreads the sample over all folders.
  for (size_t i = 0; i < modules.size(); i += kModuleStride) {
    SCOPED_TRACE(modules[i].string());
    const std::u16string text = U(ReadWholeFile(modules[i]));
    ExpectEventsInsideAndInOrder(Tokenize(parser, text), static_cast<int32_t>(text.size()));
    const TTextLineSource rows(text);
    auto list = explore.Analyze(rows);
    ExpectPlacesInsideRows(*list, rows);
    for (int32_t p = 0; p < list->Count(); ++p) subs += list->Items(p).Subs.Count();
    explore.ReleasePackageList(std::move(list));
    ++analysed;
  }
  // This guards against an explorer that ends but finds nothing: there must be more than one
  // subroutine per module on average. A name defined twice in a package counts once here.
  EXPECT_GT(subs, analysed) << "modules are full of subroutines";
}

std::u16string RandomText(std::mt19937& random, bool anyUnit, size_t length) {
  // Mostly characters that open or close quotes, comments, blocks and here-documents, so that
  // random text keeps entering and leaving the tokenizer's states. The size less one leaves out
  // the literal's closing zero.
  static constexpr char16_t kPerlish[] = u"$@%&*\\#:'\"`/?<>=-+.x{}[]();,!~^|_ \t\n\r\n0123456789abcsmqytrEOFpackagesub";
  std::u16string text(length, u' ');
  for (char16_t& ch : text)
    ch = anyUnit ? static_cast<char16_t>(random() & 0xFFFF) : kPerlish[random() % (std::size(kPerlish) - 1)];
  return text;
}

TEST(Termination, RandomTextInAnyPieces) {
  // The standard fixes this generator's sequence, so a round number from a failure leads to the
  // same text again.
  std::mt19937 random(20240917);
  TPerlTokenParser parser;
  TQnCodeExplore explore;
  for (int round = 0; round < 120; ++round) {
    // Rounds 3, 7, 11 and so on use arbitrary 16-bit units, unpaired surrogates and zeros
    // included; the others use the Perl-like characters.
    const std::u16string text = RandomText(random, round % 4 == 3, 600);
    SCOPED_TRACE(round);
    const auto events = Tokenize(parser, text);
    ExpectEventsInsideAndInOrder(events, static_cast<int32_t>(text.size()));
    // Feeding one unit at a time puts a break inside every longer token, and the events must still
    // be the same as for the text in one piece.
    ASSERT_EQ(Tokenize(parser, text, TFeed::ByUnit), events);
    const TTextLineSource rows(text);
    auto list = explore.Analyze(rows);
    ExpectPlacesInsideRows(*list, rows);
    explore.ReleasePackageList(std::move(list));
  }
}

}  // namespace
}  // namespace qm
