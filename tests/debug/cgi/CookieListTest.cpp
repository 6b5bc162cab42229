/*
 * Checks the cookie list, and beside it the environment store, which shares the stored form but
 * not the rules. Cookies merge on loading and notify only on a real change; the environment is
 * replaced on loading and notifies on each SetValue. Contents are compared as name and value pairs
 * in name order, and Perl's own cookie module reads the joined text as an outside check.
 */
#include "debug/cgi/CookieList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "debug/cgi/EnvVariables.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/debug/cgi/NoticeCounter.h"
#include "tests/debug/cgi/PerlOracle.h"
#include "tests/debug/cgi/StoreEntries.h"

namespace qm {
namespace {

using test::Entries;
using test::EntriesOf;

TEST(CookieListTest, ApplySetCookieTakesTheFirstNameValuePairAsItIs) {
  struct Case {
    std::string header;
    Entries cookies;
  };
  // Only the part before the first semicolon counts, split at its first "=". An empty name, an
  // empty value or a missing "=" changes nothing, so "old=" neither clears nor removes the cookie.
  // Blanks are kept, which is why " sp" sorts first.
  const Case cases[] = {
      {"id=42; path=/; expires=Thu, 01 Jan 2037 00:00:00 GMT", {{"id", "42"}, {"old", "1"}}},
      {"old=2", {{"old", "2"}}},
      {"id=", {{"old", "1"}}},
      {"=x", {{"old", "1"}}},
      {"flag", {{"old", "1"}}},
      {"old=; path=/", {{"old", "1"}}},
      {"a=b=c", {{"a", "b=c"}, {"old", "1"}}},
      {" sp=1", {{" sp", "1"}, {"old", "1"}}},
      {"", {{"old", "1"}}},
  };
  for (const Case& c : cases) {
    TCookieList cookies;
    cookies.Add("old", "1");
    cookies.ApplySetCookie(c.header);
    EXPECT_EQ(EntriesOf(cookies), c.cookies) << c.header;
  }
}

TEST(CookieListTest, CookieTextJoinsInNameOrderWithoutBlanks) {
  TCookieList cookies;
  EXPECT_EQ(cookies.GetCookieText(), "");
  cookies.Add("b", "2");
  EXPECT_EQ(cookies.GetCookieText(), "b=2");
  cookies.Add("a", "1");
  EXPECT_EQ(cookies.GetCookieText(), "a=1;b=2");
}

TEST(CookieListTest, SetValueNotifiesOnlyOnADifferenceButEnvironmentAlways) {
  TCookieList cookies;
  cookies.Add("a", "1");
  test::TNoticeCounter cookieNotices(cookies);
  cookies.SetValue(0, "1");
  EXPECT_EQ(cookieNotices.count, 0);
  cookies.SetValue(0, "2");
  EXPECT_EQ(cookieNotices.count, 1);
  cookies.ApplySetCookie("a=3");
  // The count goes from 1 to 3 because applying a header notifies by itself in addition to the
  // changed value.
  EXPECT_EQ(cookieNotices.count, 3) << "the new value, then once more";

  TEnvVariables environment;
  environment.Add("PATH", "/bin");
  test::TNoticeCounter environmentNotices(environment);
  environment.SetValue(0, "/bin");
  // The value is the same as before, yet the environment notifies.
  EXPECT_EQ(environmentNotices.count, 1);
  environment.Clear();
  environment.Clear();
  EXPECT_EQ(environmentNotices.count, 2) << "clearing an empty store stays silent";
}

void LoadSection(TCustomStore& store, const std::string& body) {
  TMemoryStream stream("[" + store.Name() + "]\r\n" + body);
  store.LoadFromStream(stream);
}

TEST(CookieListTest, LoadingMergesCookiesButReplacesTheEnvironment) {
  // Entry 1 has an empty key and is passed over together with its value, without ending the load.
  // The values stand after all the keys, so they are found by name and not by position.
  const std::string stored = "Count=3\r\nKey0=y\r\nKey1=\r\nKey2=x\r\nValue0=9\r\nValue1=skipped\r\nValue2=2\r\n";
  TCookieList cookies;
  cookies.Add("x", "1");
  cookies.Add("z", "5");
  test::TNoticeCounter cookieNotices(cookies);
  LoadSection(cookies, stored);
  // "x" takes the stored value, "y" is new, and "z", which the text does not mention, stays.
  EXPECT_EQ(EntriesOf(cookies), (Entries{{"x", "2"}, {"y", "9"}, {"z", "5"}}));
  EXPECT_EQ(cookieNotices.count, 1);

  TEnvVariables environment;
  environment.Add("x", "1");
  environment.Add("z", "5");
  LoadSection(environment, "Count=2\r\nKey0=y\r\nKey1=y\r\nValue0=first\r\nValue1=second\r\n");
  // The earlier "x" and "z" are gone, and of the repeated key the first value is kept.
  EXPECT_EQ(EntriesOf(environment), (Entries{{"y", "first"}}));
}

TEST(CookieListTest, MissingKeyKeepsWhatWasReadAndASavedStoreReadsBack) {
  TEnvVariables environment;
  LoadSection(environment, "Count=99999999\r\nKey0=A\r\nValue0=1\r\nKey1=B\r\n");
  // Key1 has no Value1, so reading ends there with one entry, whatever the count says.
  EXPECT_EQ(EntriesOf(environment), (Entries{{"A", "1"}}));

  TCookieList cookies;
  cookies.Add("名前", "値");
  // The "=" inside the value must survive a stored form that itself separates key and value by
  // "=".
  cookies.Add("a", "x=y");
  TMemoryStream stream;
  cookies.SaveToStream(stream);
  stream.SetPosition(0);
  TCookieList back;
  back.LoadFromStream(stream);
  EXPECT_EQ(EntriesOf(back), EntriesOf(cookies));
}

TEST(CookieListTest, PerlCookieModuleReadsOurCookieText) {
  QM_SKIP_WITHOUT_PERL_MODULE("CGI::Cookie", "libcgi-pm-perl");
  TCookieList cookies;
  cookies.Add("sid", "abc.def-1");
  cookies.Add("lang", "ja");
  cookies.Add("n", "42");
  // The script reads all of its input at once and sorts the names itself, so the result does not
  // depend on the order of our text. It does show that a semicolon without a blank separates
  // cookies.
  const std::string parsed = test::RunPerl(
      "use CGI::Cookie; binmode STDIN; local $/; my %c = CGI::Cookie->parse(<STDIN>); "
      "print join(qq(\\n), map { qq($_=) . $c{$_}->value } sort keys %c)",
      cookies.GetCookieText());
  EXPECT_EQ(parsed, "lang=ja\nn=42\nsid=abc.def-1");
}

}  // namespace
}  // namespace qm
