// The script's environment as the set-up statements make it: values arrive intact and nothing
// in them runs; the CGI variables of each request method; standard input.
#include <gtest/gtest.h>

#include <string>

#include "debug/session/debugger/SetupStatements.h"
#include "tests/debug/debugger/DebuggerSessionFixture.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

using test::DebuggerSessionTest;

// Checks how values reach a Perl script through quoted set-up text, first on the quoting function
// alone and then by running show_env.pl in a debugger session. The session tests fill in the
// settings, call Run and wait for the end before they look at the output. That output is compared
// whole, so a missing, extra or altered variable fails the test.
TEST(SetupStatements, QuoteEscapesBackslashAndQuoteOnly) {
  EXPECT_EQ(QuotePerlLiteral(""), "''");
  EXPECT_EQ(QuotePerlLiteral("a'b\\c$d@e"), "'a\\'b\\\\c$d@e'");
  EXPECT_EQ(QuotePerlLiteral("\\"), "'\\\\'");
}

TEST_F(DebuggerSessionTest, SetUpValuesArriveIntactAndRunNothing) {
  const std::filesystem::path folder = test::TestFolder() / "setup";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(test::kSessionFixtures / "show_env.pl", folder / "show_env.pl",
                             std::filesystem::copy_options::overwrite_existing);
  Script(folder / "show_env.pl");
  // Left unescaped, the first quote would close the Perl literal and the system call would run as
  // a statement, creating a file named pwned.
  const std::string attack = "x'; system(\"touch pwned\"); '";
  // The trailing backslash would escape the closing quote if it were not doubled, and the last
  // entry has its quote in the name instead of the value.
  debugger.Settings().Environment = {{"QM_QUOTE", "it's"},
                                     {"QM_BACKSLASH", "a\\b\\"},
                                     {"QM_ATTACK", attack},
                                     {"QM_NAME'S", "named"}};
  debugger.Settings().InputText = "line one\nline two\n";
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  EXPECT_EQ(output, "QM_ATTACK=[" + attack +
                        "]\n"
                        "QM_BACKSLASH=[a\\b\\]\n"
                        "QM_NAME'S=[named]\n"
                        "QM_QUOTE=[it's]\n"
                        "input=[line one\nline two\n]\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
  EXPECT_TRUE(errors.empty());
}

struct CgiCase {
  TRequestMethod method;
  const char* expected;
};

TEST_F(DebuggerSessionTest, CgiSetUpOfEachMethod) {
  // GET and HEAD expect the data in QUERY_STRING as well as on standard input, the POST forms on
  // input alone. CONTENT_LENGTH counts its bytes: a=1&b=2 gives 7.
  const CgiCase cases[] = {
      {TRequestMethod::Get,
       "CONTENT_LENGTH=[7]\nCONTENT_TYPE=[application/x-www-form-urlencoded]\nHTTP_COOKIE=[c=1]\n"
       "QUERY_STRING=[a=1&b=2]\nREQUEST_METHOD=[GET]\ninput=[a=1&b=2]\n"},
      {TRequestMethod::PostUrlEncoded,
       "CONTENT_LENGTH=[7]\nCONTENT_TYPE=[application/x-www-form-urlencoded]\nHTTP_COOKIE=[c=1]\n"
       "REQUEST_METHOD=[POST]\ninput=[a=1&b=2]\n"},
      {TRequestMethod::PostMultipart,
       "CONTENT_LENGTH=[7]\nCONTENT_TYPE=[multipart/form-data; boundary=--b'x]\nHTTP_COOKIE=[c=1]\n"
       "REQUEST_METHOD=[POST]\ninput=[a=1&b=2]\n"},
      {TRequestMethod::Head,
       "CONTENT_LENGTH=[7]\nCONTENT_TYPE=[application/x-www-form-urlencoded]\nHTTP_COOKIE=[c=1]\n"
       "QUERY_STRING=[a=1&b=2]\nREQUEST_METHOD=[HEAD]\ninput=[a=1&b=2]\n"},
  };
  for (const CgiCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    Fixture("show_env.pl");
    TDebugRunSettings& settings = debugger.Settings();
    settings.CGIMode = true;
    settings.Method = c.method;
    settings.Boundary = "--b'x";
    settings.Cookie = "c=1";
    settings.RequestData = "a=1&b=2";
    // Only the request's own variables are left.
    settings.ClearEnvironment = true;
    // The comparison is exact, so text from the round before must be gone.
    output.clear();
    debugger.Run();
    ASSERT_TRUE(WaitEnd());
    EXPECT_EQ(output, c.expected);
  }
}

}  // namespace
}  // namespace qm
