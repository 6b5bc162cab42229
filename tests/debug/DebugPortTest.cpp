/*
 * Checks how the debug port is taken from an environment variable: a value that is wholly a number
 * from 0 to 65535 is kept, and any other gives 9000. InitDebugPort() chooses the port, and
 * DebugPort() then returns that choice.
 */
#include "debug/DebugPort.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace qm {
namespace {

struct PortCase {
  const char* name;
  const char* value;  // nullptr: unset
  int port;
  const char* variableAfter;
};

TEST(DebugPort, ReDizodPortIsTakenWhenItIsAPortElse9000IsSetForEveryChild) {
  const PortCase cases[] = {
      {"unset", nullptr, 9000, "9000"},
      {"not a number", "abc", 9000, "9000"},
      {"negative", "-1", 9000, "9000"},
      {"above the last port", "70000", 9000, "9000"},
      {"empty", "", 9000, "9000"},
      {"number with text after it", "8000x", 9000, "9000"},
      {"lowest", "0", 0, "0"},
      {"highest", "65535", 65535, "65535"},
      {"ordinary", "9123", 9123, "9123"},
  };
  for (const PortCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.value)
      ::setenv(kDebugPortVariable, c.value, 1);
    else
      ::unsetenv(kDebugPortVariable);
    EXPECT_EQ(InitDebugPort(), c.port);
    EXPECT_EQ(DebugPort(), c.port);
    // Child processes inherit the variable, so it must name the port really chosen: after "8000x"
    // it reads 9000.
    const char* after = ::getenv(kDebugPortVariable);
    ASSERT_NE(after, nullptr);
    EXPECT_STREQ(after, c.variableAfter);
  }
  ::unsetenv(kDebugPortVariable);
}

}  // namespace
}  // namespace qm
