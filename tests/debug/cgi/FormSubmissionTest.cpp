#include "debug/cgi/FormSubmission.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qm {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

TEST(FormSubmissionTest, FieldsAreEncodedAsABrowserSendsAForm) {
  struct Case {
    std::string bytes;
    std::string encoded;
  };
  const Case cases[] = {
      {"Az09*-._", "Az09*-._"},
      {"a b", "a+b"},
      {"+&=%~/?#`", "%2B%26%3D%25%7E%2F%3F%23%60"},
      {std::string("\x82\xA0\x00\xFF", 4), "%82%A0%00%FF"},  // Shift_JIS "あ", a zero byte, 0xFF
      {"\xE3\x81\x82", "%E3%81%82"},                          // UTF-8 "あ"
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string out = "x";
    AppendFormEncoded(out, c.bytes);
    EXPECT_EQ(out, "x" + c.encoded) << c.encoded;
  }
  std::string data = "stale";
  ASSERT_TRUE(BuildFormData({{"name", "\x8E\x52\x93\x63 \x91\xBE\x98\x59"}, {"empty", ""}, {"a b", "1+1"}}, data));
  EXPECT_EQ(data, "name=%8ER%93c+%91%BE%98Y&empty=&a+b=1%2B1");
  ASSERT_TRUE(BuildFormData({}, data));
  EXPECT_EQ(data, "");
}

TEST(FormSubmissionTest, ASubmissionBeyondTheLimitIsRefused) {
  std::string data;
  const std::string justFits(kMaxSubmissionSize - 2, 'a');
  EXPECT_TRUE(BuildFormData({{"n", justFits}}, data));
  EXPECT_EQ(data.size(), kMaxSubmissionSize);
  EXPECT_FALSE(BuildFormData({{"n", justFits}, {"", ""}}, data));
  EXPECT_TRUE(data.empty());
  // Each blank-free byte outside the kept set takes three.
  EXPECT_FALSE(BuildFormData({{"n", std::string(kMaxSubmissionSize / 3, '/')}}, data));
}

TEST(FormSubmissionTest, AGetFormsURLHoldsItsFieldsInPlaceOfTheActionsQuery) {
  const struct {
    const char* url;
    const char* query;
    const char* made;
  } cases[] = {
      {"file:///site/b.pl", "q=1+2", "file:///site/b.pl?q=1+2"},
      {"file:///site/b.pl?old=1", "q=1", "file:///site/b.pl?q=1"},
      {"file:///site/b.pl?old=1#part", "q=1", "file:///site/b.pl?q=1"},
      {"file:///site/b.pl#part?x", "q=1", "file:///site/b.pl?q=1"},
      {"file:///site/b.pl?old=1", "", "file:///site/b.pl"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.url);
    EXPECT_EQ(URLWithQuery(row.url, row.query), row.made);
  }
}

TEST(FormSubmissionTest, NavigationsToLocalScriptsBecomeRequests) {
  struct Case {
    std::string url;
    std::string contentType;
    std::string body;
    TScriptNavigation::TKind kind;
    uint8_t method;
    std::string script;
    std::string data;
    std::string mediaType;
  };
  const std::string urlencoded = "application/x-www-form-urlencoded";
  const Case cases[] = {
      {"file:///site/a.CGI?x=1", "", "", TScriptNavigation::nkRequest, cmGet, "/site/a.CGI", "x=1", ""},
      {"file:///site/my%20dir/t.Pl?a+b=%41", "", "", TScriptNavigation::nkRequest, cmGet, "/site/my dir/t.Pl", "a+b=%41", ""},
      {"file:///site/a.cgi", "", "", TScriptNavigation::nkRequest, cmGet, "/site/a.cgi", "", ""},
      {"/site/b.pl", "", "", TScriptNavigation::nkRequest, cmGet, "/site/b.pl", "", ""},
      {"file:///site/a.cgi?x=1", urlencoded, "name=%93%FA&b=2", TScriptNavigation::nkRequest, cmPost, "/site/a.cgi",
       "name=%93%FA&b=2", urlencoded},
      {"file:///site/a.cgi", urlencoded + "; charset=Shift_JIS", std::string("a=1\0junk", 8),
       TScriptNavigation::nkRequest, cmPost, "/site/a.cgi", "a=1", urlencoded},
      {"file:///site/a.cgi", "multipart/form-data; boundary=xyz", "--xyz", TScriptNavigation::nkUnsupported, cmGet,
       "/site/a.cgi", "", "multipart/form-data"},
      {"file:///site/a.htm", "", "", TScriptNavigation::nkNotScript, cmGet, "", "", ""},
      {"file:///site/a.cgi.html?x", "", "", TScriptNavigation::nkNotScript, cmGet, "", "", ""},
      {"http://localhost/a.cgi?x=1", "", "", TScriptNavigation::nkNotScript, cmGet, "", "", ""},
      {"FILE:///site/a.cgi", "", "", TScriptNavigation::nkNotScript, cmGet, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " " + c.contentType);
    const TScriptNavigation navigation = ClassifyNavigation(c.url, c.contentType, c.body);
    EXPECT_EQ(navigation.Kind, c.kind);
    EXPECT_EQ(navigation.Method, c.method);
    EXPECT_EQ(navigation.Script, c.script);
    EXPECT_EQ(navigation.Data, c.data);
    EXPECT_EQ(navigation.MediaType, c.mediaType);
  }
}

}  // namespace
}  // namespace qm
