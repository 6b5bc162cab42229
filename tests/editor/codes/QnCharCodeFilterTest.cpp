// Whole byte strings to text: in a given code, detected among the four the debugger meets, and
// with the converters kept between calls.
#include <gtest/gtest.h>

#include <filesystem>

#include "CoverterDrivers.h"
#include "JapaneseSamples.h"
#include "editor/codes/ConverterLibrary.h"
#include "editor/codes/QnCharCodeFilter.h"

namespace qm {
namespace {

bool LibrariesBuilt() {
  for (const char* name : {"libzebsjis.so", "libzebeuc.so", "libzebjis.so"}) {
    if (!std::filesystem::exists(ConverterLibraryPath(name))) return false;
  }
  return true;
}

TEST(QnCharCodeFilter, ConvertsInTheGivenOrDetectedCode) {
  if (!LibrariesBuilt()) GTEST_SKIP() << "the converter libraries are not built";
  const std::string utf8 = "変数の値は「日本語」です\n";
  TQnCharCodeFilter& filter = QnCharCodeFilter();
  struct Case {
    const char* iconvName;
    TCharCode code;
  };
  for (const Case& c : {Case{"CP932", TCharCode::ccSJIS}, Case{"EUC-JP", TCharCode::ccEUCJP},
                        Case{"ISO-2022-JP", TCharCode::ccJIS}, Case{"UTF-8", TCharCode::ccUTF8n}}) {
    SCOPED_TRACE(c.iconvName);
    const std::string bytes = test::ConvertUtf8(utf8, c.iconvName);
    EXPECT_EQ(filter.DetectCharCode(bytes), c.code);
    // Twice: the converter kept from the first call starts afresh.
    EXPECT_EQ(filter.ConvertText(bytes), u"変数の値は「日本語」です\n");
    EXPECT_EQ(filter.ConvertTextFrom(bytes, c.code), u"変数の値は「日本語」です\n");
  }
}

TEST(QnCharCodeFilter, EdgeCases) {
  TCustomQnCharCodeFilter filter;
  EXPECT_EQ(filter.ConvertTextFrom("", TCharCode::ccUTF8n), u"");
  // Code 0 reads UTF-8 without mark; characters beyond U+FFFF become pairs.
  EXPECT_EQ(filter.ConvertTextFrom("\xEF\xBB\xBF\xF0\x9F\x8D\xA3", TCharCode::ccUnknown), u"\uFEFF\U0001F363");
  EXPECT_EQ(filter.ConvertTextFrom(std::string("a\0b\0", 4), TCharCode::ccUTF16le), u"ab");
  EXPECT_EQ(filter.ConvertTextFrom(std::string("\0a\0b", 4), TCharCode::ccUTF16be), u"ab");
  EXPECT_EQ(filter.ConvertTextFrom("a\xFF", TCharCode::ccUTF8n), u"a?");
  // A value outside the codes reads as code 0.
  EXPECT_EQ(filter.ConvertTextFrom("ok", static_cast<TCharCode>(200)), u"ok");
}

}  // namespace
}  // namespace qm
