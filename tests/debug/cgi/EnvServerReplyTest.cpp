// A web server's environment reply read into names and values, and the three ways it joins the
// emulated environment.
#include "debug/cgi/EnvServerReply.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "debug/cgi/EnvMerge.h"
#include "debug/cgi/EnvVariables.h"
#include "debug/cgi/RequestVariables.h"
#include "tests/debug/cgi/NoticeCounter.h"
#include "tests/debug/cgi/StoreEntries.h"

namespace qm {
namespace {

using test::Entries;
using test::EntriesOf;

std::string Signed(std::string body) { return std::string(kEnvServerSignature) + '\0' + body; }

Entries EntriesOf(const TStrHashList& list) {
  Entries entries;
  for (int32_t i = 0; i < list.GetCount(); ++i) entries.emplace_back(list.GetKey(i), list.GetValue(i));
  return entries;
}

TEST(EnvServerReplyTest, EntriesAreReadBetweenZeroBytesAndMalformedOnesAreSkipped) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string reply;
    Entries entries;
  };
  const Case cases[] = {
      {"first value kept, '=x', 'B' skipped, empty value", Signed("A=1\0=x\0B\0A=2\0E=\0"s), {{"A", "1"}, {"E", ""}}},
      {"an empty entry between two", Signed("A=1\0\0B=2\0"s), {{"A", "1"}, {"B", "2"}}},
      {"a value holding '='", Signed("Q=a=b==\0"s), {{"Q", "a=b=="}}},
      {"bytes after the last zero byte", Signed("A=1\0B=2"s), {{"A", "1"}}},
      {"the signature alone", Signed(""), {}},
      {"names compared with case", Signed("path=x\0PATH=y\0"s), {{"PATH", "y"}, {"path", "x"}}},
      {"bytes of any value", Signed("J=\xe6\x97\xa5\xff\r\n\0"s), {{"J", "\xe6\x97\xa5\xff\r\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TStrHashList result;
    result.Add("stale", "1");
    EXPECT_EQ(ParseEnvServerReply(c.reply, result), TEnvServerReplyError::None);
    EXPECT_EQ(EntriesOf(result), c.entries);
  }
}

TEST(EnvServerReplyTest, RepliesWithoutTheSignatureAreRefusedWithTheirKindAndLeaveNothing) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string reply;
    TEnvServerReplyError error;
  };
  const Case cases[] = {
      {"empty", "", TEnvServerReplyError::NoHeader},
      {"plain HTML without zero bytes", "<html><body>A=1</body></html>", TEnvServerReplyError::NoHeader},
      {"the signature without its zero byte", std::string(kEnvServerSignature), TEnvServerReplyError::NoHeader},
      {"a zero first byte", "\0Quarnel Mill:1.0\0A=1\0"s, TEnvServerReplyError::NoHeader},
      {"another version", "Quarnel Mill:1.1\0A=1\0"s, TEnvServerReplyError::Version},
      {"a longer signature", "Quarnel Mill:1.00\0A=1\0"s, TEnvServerReplyError::Version},
      {"a shorter signature", "Quarnel Mill:1\0A=1\0"s, TEnvServerReplyError::Version},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TStrHashList result;
    result.Add("stale", "1");
    EXPECT_EQ(ParseEnvServerReply(c.reply, result), c.error);
    EXPECT_EQ(result.GetCount(), 0);
  }
}

TEST(EnvMergeTest, EachOptionTreatsPresentAndAbsentNamesAsItsRuleSaysInOneNotice) {
  struct Case {
    TESOMergeOption option;
    Entries after;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {TESOMergeOption::moNone, {{"HOST", "web"}, {"NEW", "n"}, {"PATH", "/srv"}, {"USER", "u"}}, {"HOST", "NEW", "PATH"}},
      {TESOMergeOption::moKeyOnly, {{"HOST", "local"}, {"NEW", ""}, {"PATH", "/bin"}, {"USER", "u"}}, {"NEW"}},
      {TESOMergeOption::moValueOnly, {{"HOST", "web"}, {"PATH", "/srv"}, {"USER", "u"}}, {"HOST", "PATH"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.option));
    TEnvVariables env;
    env.Add("HOST", "local");
    env.Add("PATH", "/bin");
    env.Add("USER", "u");
    TStrHashList fetched;
    fetched.Add("HOST", "web");
    fetched.Add("NEW", "n");
    fetched.Add("PATH", "/srv");
    test::TNoticeCounter notices(env);
    EXPECT_EQ(MergeEnvironment(env, fetched, c.option), c.written);
    EXPECT_EQ(EntriesOf(env), c.after);
    EXPECT_EQ(notices.count, 1);
  }
}

TEST(EnvMergeTest, NothingFetchedChangesNothingAndTellsNobody) {
  TEnvVariables env;
  env.Add("A", "1");
  test::TNoticeCounter notices(env);
  EXPECT_TRUE(MergeEnvironment(env, TStrHashList(), TESOMergeOption::moNone).empty());
  EXPECT_EQ(EntriesOf(env), (Entries{{"A", "1"}}));
  EXPECT_EQ(notices.count, 0);
}

TEST(RequestVariablesTest, TheVariablesARunSetsFromItsRequestAreFoundInTheGivenOrder) {
  EXPECT_EQ(RequestVariablesAmong({"SERVER_NAME", "QUERY_STRING", "HTTP_COOKIE", "CONTENT_LENGTH", "request_method",
                                   "REQUEST_METHOD", "HTTP_COOKIE2", "CONTENT_TYPE", "PATH"}),
            (std::vector<std::string>{"QUERY_STRING", "HTTP_COOKIE", "CONTENT_LENGTH", "REQUEST_METHOD", "CONTENT_TYPE"}));
  EXPECT_TRUE(RequestVariablesAmong({}).empty());
}

}  // namespace
}  // namespace qm
