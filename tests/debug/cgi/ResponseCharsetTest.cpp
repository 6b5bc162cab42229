#include "debug/cgi/ResponseCharset.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

TEST(ResponseCharsetTest, TheContentTypesMediaTypeAndCharset) {
  struct Case {
    std::string contentType, mediaType, charset;
  };
  const Case cases[] = {
      {"text/html; charset=UTF-8", "text/html", "UTF-8"},
      {" Text/Plain ;CHARSET = \"Shift_JIS\" ", "text/plain", "Shift_JIS"},
      {"text/html; q=1; charset='euc-jp'; x=y", "text/html", "euc-jp"},
      {"text/html", "text/html", ""},
      {"text/html; charset", "text/html", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contentType);
    EXPECT_EQ(ContentMediaType(c.contentType), c.mediaType);
    EXPECT_EQ(ContentCharset(c.contentType), c.charset);
  }
}

TEST(ResponseCharsetTest, TheSevenCodesAndTheirAliasesAreKnownInAnyCase) {
  struct Case {
    const char* charset;
    bool known;
    TCharCode code;
  };
  const Case cases[] = {
      {"Shift_JIS", true, TCharCode::ccSJIS},    {"x-sjis", true, TCharCode::ccSJIS},
      {"Windows-31J", true, TCharCode::ccSJIS},  {"EUC-JP", true, TCharCode::ccEUCJP},
      {"ISO-2022-JP", true, TCharCode::ccJIS},   {"utf-8", true, TCharCode::ccUTF8},
      {"UTF8", true, TCharCode::ccUTF8},         {"UTF-16LE", true, TCharCode::ccUTF16le},
      {"utf-16be", true, TCharCode::ccUTF16be},  {"ISO-8859-1", false, TCharCode::ccUnknown},
      {"", false, TCharCode::ccUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charset);
    TCharCode code = TCharCode::ccUnknown;
    EXPECT_EQ(CharCodeOfCharset(c.charset, code), c.known);
    EXPECT_EQ(code, c.code);
  }
}

TEST(ResponseCharsetTest, APageNamesItsCharsetByAMarkOrAMetaNearItsStart) {
  struct Case {
    const char* name;
    std::string page;
    bool names;
  };
  const Case cases[] = {
      {"meta charset", "<html><head><META Charset=\"Shift_JIS\"></head>", true},
      {"http-equiv", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\">", true},
      {"byte order mark", "\xEF\xBB\xBF<p>x</p>", true},
      {"a meta without charset", "<meta name=\"x\" content=\"y\"><p>charset</p>", false},
      {"a meta past where the engine looks", std::string(1100, ' ') + "<meta charset=\"UTF-8\">", false},
      {"none", "<p>x</p>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PageNamesItsCharset(c.page), c.names);
  }
}

TEST(ResponseCharsetTest, TheCharsetMarkGoesFirstButAfterADocumentType) {
  struct Case {
    std::string page, marked;
  };
  const Case cases[] = {
      {"<html>x</html>", "<meta charset=\"UTF-8\"><html>x</html>"},
      {"\n<!DOCTYPE html>\n<html>", "\n<!DOCTYPE html><meta charset=\"UTF-8\">\n<html>"},
      {"<!doctype html", "<!doctype html<meta charset=\"UTF-8\">"},
      {"", "<meta charset=\"UTF-8\">"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithCharsetMeta(c.page, "UTF-8"), c.marked) << c.page;
}

}  // namespace
}  // namespace qm
