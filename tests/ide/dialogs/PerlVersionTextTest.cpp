// The about dialog's interpreter version from what `$]` printed: the major number and the first
// three digits after the point; anything else gives no version rather than a wrong one.
#include <gtest/gtest.h>

#include <string>

#include "ide/dialogs/PerlVersionText.h"

namespace qm::test {
namespace {

TEST(PerlVersionText, ReadsTheMajorAndMinorNumbersAndRefusesAnythingElse) {
  struct Row {
    std::string output;
    const char* expected;
  } rows[] = {
      {"5.036000", "Perl Version 5.36"},
      {"5.008008", "Perl Version 5.8"},
      {"5.00503", "Perl Version 5.5"},
      {"5.036000\n", "Perl Version 5.36"},
      {"5.036", "Perl Version 5.36"},
      {"123.456789", "Perl Version 123.456"},
      {"007.000", "Perl Version 7.0"},
      {"", ""},
      {".036000", ""},
      {"5.03", ""},
      {"5.0a6000", ""},
      {"1234.000", ""},
      {"v5.36.0", ""},
      {" 5.036000", ""},
      {"-5.036000", ""},
      {"5,036000", ""},
      {std::string("5.\0" "36000", 8), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.output);
    EXPECT_EQ(PerlProductTextOf(row.output), row.expected);
  }
}

TEST(PerlVersionText, TheVersionIsReadFromTheLastLineAfterTheInterpretersWarnings) {
  const std::string output =
      "perl: warning: Setting locale failed.\nperl: warning: Falling back to the standard locale (\"C\").\n5.036000";
  EXPECT_EQ(PerlProductTextOf(LastPrintedLineOf(output)), "Perl Version 5.36");
  EXPECT_EQ(LastPrintedLineOf("5.036000\r\n\n"), "5.036000");
  EXPECT_EQ(LastPrintedLineOf(""), "");
  EXPECT_EQ(LastPrintedLineOf("\n\n"), "");
}

}  // namespace
}  // namespace qm::test
