// Tests that the Perl tokenizer's results over every installed module stay exactly those recorded
// before its fast paths were written, and equal those of a processer that polls every parser for
// every character.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <memory>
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

// 64-bit FNV-1a over values fed one after another.
class TDigest {
public:
  void Add(uint64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
      hash_ ^= (value >> (8 * byte)) & 0xFF;
      hash_ *= 0x100000001B3ull;
    }
  }
  void Add(std::u16string_view text) {
    Add(text.size());
    for (char16_t ch : text) Add(ch);
  }
  void Add(std::string_view text) {
    Add(text.size());
    for (char ch : text) Add(static_cast<unsigned char>(ch));
  }
  uint64_t Value() const { return hash_; }

private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Everything the tokenizer leaves of a text: the stored words of every line, the runs of every
// line parsed from them, the here-document and format entries and the sub names.
void AddResults(TPerlTestPackage& package, std::u16string_view text, int32_t wrap, TDigest& digest) {
  TLineVector lines(text, wrap);
  package.Names.clear();
  package.AnalyzeAll(lines);
  for (int32_t i = 0; i < lines.Count(); ++i) {
    const TLineRecord& record = lines.Record(i);
    digest.Add(record.StartWord());
    digest.Add(record.ContinuedFrom);
    digest.Add(record.ContinuedTo);
    for (const TTokenRun& run : lines.ParseLine(package, i)) {
      digest.Add(run.Word);
      digest.Add(static_cast<uint32_t>(run.Length));
    }
  }
  for (const auto& entry : *package.Perl().HereDoc().List()) {
    digest.Add(static_cast<uint64_t>(entry->StartLine) << 32 | static_cast<uint32_t>(entry->StartColumn));
    digest.Add(static_cast<uint64_t>(entry->LineSpan) << 32 | static_cast<uint32_t>(entry->BodyEnd));
    digest.Add(entry->Terminator);
  }
  for (const auto& entry : *package.Perl().Format().List()) {
    digest.Add(static_cast<uint64_t>(entry->StartLine) << 32 | static_cast<uint32_t>(entry->StartColumn));
    digest.Add(static_cast<uint64_t>(entry->LineSpan) << 32 | static_cast<uint32_t>(entry->BodyEnd));
  }
  for (const std::string& name : package.Names) digest.Add(name);
  package.Perl().HereDoc().ClearList();
  package.Perl().Format().ClearList();
}

// The Perl processer asking every parser at every unit, as before the fast paths.
class TPollingPerlProcesser : public TPerlTokenParseProcesser {
public:
  TPollingPerlProcesser() { PollEveryParser(); }
  static const TProcesserClass& Class() {
    static const TProcesserClass processerClass{"TPollingPerlProcesser", []() -> std::unique_ptr<TTokenParseProcesser> {
                                                  return std::make_unique<TPollingPerlProcesser>();
                                                }};
    return processerClass;
  }
};

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// The installed modules of the machine the digest was recorded on, and what the tokenizer made of
// them then.
constexpr uint64_t kRecordedModulesDigest = 0x15f3a5e8fa35b50aull;
constexpr uint64_t kRecordedResultsDigest = 0x226a3e7639dd9396ull;
// What the tokenizer made of the seeded random texts below when it polled every parser.
constexpr uint64_t kRecordedRandomDigest = 0x2a28ea6afceb30c8ull;

// Perl-like text from pieces the rules look at, and any UTF-16 unit now and then; the raw
// generator output keeps the text the same with every standard library.
std::u16string RandomText(std::mt19937& random, size_t pieces) {
  static const char* const kPieces[] = {
      "print", "sub ", "foo", "$x", "@_", "%h", "=cut", "=head1", "\n", "\r\n", " ", "\t", "'", "\"", "`", "q{",
      "qw(", "}", "{", "(", ")", "[", "]", ";", "s/a/b/g", "s{a} {b}", "tr", "y", "m", "/", "?", ":", "::", "0x1f",
      "12.5e3", "#", "\\", "<<", "<<\"EOT\";\n", "EOT", "format STDOUT =\n", "=", ".", "\n.\n", "->", "-e", "x",
      "x=", "&", "BEGIN", "$\"", "$#", "*", ",", "1", "日本", "__END__", "my", "=>", "$^W", "..", "++", "\r", "_",
      "@{", "$$", "^", "~", "if", "while", "use", "return", "qq", "qx", "$::a", "Foo'bar", "&$f", "%$h", "*{",
  };
  std::u16string text;
  for (size_t i = 0; i < pieces; ++i) {
    const uint32_t draw = random();
    if (draw % 16 == 0)
      text += static_cast<char16_t>(draw >> 16);
    else
      text += Utf8ToUtf16(kPieces[(draw >> 4) % std::size(kPieces)]);
  }
  return text;
}

void AddRandomResults(TPerlTestPackage& package, TDigest& digest) {
  std::mt19937 random(3176);
  for (int round = 0; round < 400; ++round) {
    const std::u16string text = RandomText(random, 300);
    for (int32_t wrap : {0, 7}) AddResults(package, text, wrap, digest);
  }
}

TEST(PerlTokenizerDigestTest, SeededRandomTextsTokenizeAsRecorded) {
  TPerlTestPackage package;
  TDigest results;
  AddRandomResults(package, results);
  EXPECT_EQ(Hex(results.Value()), Hex(kRecordedRandomDigest));
}

TEST(PerlTokenizerDigestTest, TheInstalledModulesTokenizeAsRecorded) {
  const std::vector<std::filesystem::path> modules = InstalledPerlModules();
  ASSERT_GT(modules.size(), 100u) << "perl and its modules are needed";
  std::vector<std::u16string> texts;
  TDigest input;
  for (const std::filesystem::path& module : modules) {
    texts.push_back(Utf8ToUtf16(ReadWholeFile(module)));
    input.Add(texts.back());
  }
  TPerlTestPackage package;
  TDigest results;
  for (const std::u16string& text : texts) AddResults(package, text, 0, results);
  if (input.Value() != kRecordedModulesDigest)
    GTEST_SKIP() << "other modules than recorded are installed (" << Hex(input.Value()) << ", results "
                 << Hex(results.Value()) << ")";
  EXPECT_EQ(Hex(results.Value()), Hex(kRecordedResultsDigest));
}

// RandomText with any unit below 128 mixed in, so that every unit meets every state.
std::u16string RandomMixedText(std::mt19937& random, size_t pieces) {
  std::u16string text = RandomText(random, pieces);
  for (char16_t& ch : text)
    if (random() % 3 == 0) ch = static_cast<char16_t>(random() % 128);
  return text;
}

TEST(PerlTokenizerDigestTest, SeededRandomTextsTokenizeAsWhenEveryParserIsPolled) {
  TPerlTestPackage fast;
  TPerlTestPackage polling(TPollingPerlProcesser::Class());
  std::mt19937 random(1102);
  for (int round = 0; round < (kSanitized ? 100 : 1000); ++round) {
    const std::u16string text = round % 2 == 0 ? RandomText(random, 200) : RandomMixedText(random, 200);
    for (int32_t wrap : {0, 5}) {
      SCOPED_TRACE(testing::Message() << "round " << round << " wrap " << wrap << ": " << Utf16ToUtf8(text));
      TDigest expected;
      TDigest actual;
      AddResults(polling, text, wrap, expected);
      AddResults(fast, text, wrap, actual);
      ASSERT_EQ(Hex(actual.Value()), Hex(expected.Value()));
    }
  }
}

// Word bodies are passed a run at a time: words and names longer than a run, than any keyword
// and than BEGIN, cut by line ends, wrapping and the units that start other tokens.
TEST(PerlTokenizerDigestTest, LongWordsTokenizeAsWhenEveryParserIsPolled) {
  TPerlTestPackage fast;
  TPerlTestPackage polling(TPollingPerlProcesser::Class());
  const std::string longWord(150, 'w');
  const std::string texts[] = {
      "print " + longWord + ";\n",
      "$" + longWord + "::" + longWord + " = @" + longWord + ";\n",
      "BEGINNING { INITIALLY } CHECKED END_x; sub " + longWord + " { return " + longWord + "(1) }\n",
      "$12345678901234567890123456789012345678901234567890123456789012345678901234567890 + $_foo\n",
      "$123abc = $0" + longWord + " . $#" + longWord + " . $^W" + longWord + ";\n",
      "&" + longWord + "; local" + longWord + " unlessx foreach_ q" + longWord + "\n",
      longWord + "\r\n" + longWord + "\n" + "my $x = " + longWord + "=> 1;",
      "format " + longWord + " =\n" + longWord + "\n.\n" + "print <<" + longWord + ";\n" + longWord + "\n",
  };
  for (const std::string& text : texts) {
    for (int32_t wrap : {0, 7, 64, 65}) {
      SCOPED_TRACE(testing::Message() << "wrap " << wrap << ": " << text);
      TDigest expected;
      TDigest actual;
      AddResults(polling, Utf8ToUtf16(text), wrap, expected);
      AddResults(fast, Utf8ToUtf16(text), wrap, actual);
      ASSERT_EQ(Hex(actual.Value()), Hex(expected.Value()));
    }
  }
}

TEST(PerlTokenizerDigestTest, TheInstalledModulesTokenizeAsWhenEveryParserIsPolled) {
  const std::vector<std::filesystem::path> modules = InstalledPerlModules();
  ASSERT_GT(modules.size(), 100u) << "perl and its modules are needed";
  TPerlTestPackage fast;
  TPerlTestPackage polling(TPollingPerlProcesser::Class());
  // Under the sanitizers a fixed sample keeps the run short.
  for (size_t i = 0; i < modules.size(); i += kSanitized ? 25 : 1) {
    SCOPED_TRACE(modules[i].string());
    const std::u16string text = Utf8ToUtf16(ReadWholeFile(modules[i]));
    TDigest expected;
    TDigest actual;
    AddResults(polling, text, 0, expected);
    AddResults(fast, text, 0, actual);
    ASSERT_EQ(Hex(actual.Value()), Hex(expected.Value()));
  }
}

}  // namespace
}  // namespace qm::test
