/*
 * Runs ParsePerlMessage over a table of perl messages and compares its result, the file name and
 * the line number. A name is cleaned of surrounding blanks, joined to the work folder when
 * relative, and has its ".." parts resolved, while the number is read from the digits behind
 * "line". Messages without a usable file or number must be refused.
 */
#include "perl/check/PerlMessage.h"

#include <gtest/gtest.h>

#include <limits>

namespace qm {
namespace {

TEST(ParsePerlMessage, FindsTheFileAfterAtAndTheNumberAfterLine) {
  // Larger numbers stop at this limit instead of overflowing: 2147483648 gives 2147483647.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Row {
    const char* name;
    const char* line;
    const char* workDir;
    bool parsed;
    // On success the resolved name: "../lib/M.pm" against "/work/sub/" gives "/work/lib/M.pm". On
    // a refusal it is the name as written, for example "x/..".
    const char* fileName;
    int32_t lineNo;
  } rows[] = {
      {"absolute name", "syntax error at /dir/a.pl line 12, near \"}\"", "/work/", true, "/dir/a.pl", 12},
      {"relative name", "Bareword found at a.pl line 7.", "/work/", true, "/work/a.pl", 7},
      {"name climbing up", "oops at ../lib/M.pm line 3.", "/work/sub/", true, "/work/lib/M.pm", 3},
      {"name in the root folder", "oops at a.pl line 1.", "/", true, "/a.pl", 1},
      {"blanks around the name", "x at  a.pl\t line 5", "/w/", true, "/w/a.pl", 5},
      {"blanks inside the name", "x at /my dir/a b.pl line 3.", "/", true, "/my dir/a b.pl", 3},
      {"bytes that are not UTF-8", "x at /d/\xff\xfe.pl line 2.", "/", true, "/d/\xff\xfe.pl", 2},
      {"largest number", "x at a.pl line 2147483647.", "/w/", true, "/w/a.pl", kMax},
      {"one past the largest", "x at a.pl line 2147483648.", "/w/", true, "/w/a.pl", kMax},
      {"far too many digits", "x at a.pl line 99999999999999999999999.", "/w/", true, "/w/a.pl", kMax},
      {"leading zeros", "x at a.pl line 0007,", "/w/", true, "/w/a.pl", 7},
      {"syntax OK", "a.pl syntax OK", "/w/", false, "", 0},
      {"no line word", "Died at a.pl.", "/w/", false, "", 0},
      {"no digit after line", "x at a.pl line foo", "/w/", false, "a.pl", 0},
      {"empty name", "x at  line 4.", "/w/", false, "", 0},
      {"the work folder itself", "x at . line 4.", "/w/", false, ".", 0},
      {"a name climbing back to its folder", "x at x/.. line 4.", "/w/", false, "x/..", 0},
      {"the root folder", "x at / line 4.", "/w/", false, "/", 0},
      {"a folder against no work folder", "x at . line 4.", "", false, ".", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string fileName;
    // Starts at a value no row expects, so the 0 of a refused message must have been written by
    // the call.
    int32_t lineNo = -1;
    EXPECT_EQ(ParsePerlMessage(row.line, row.workDir, fileName, lineNo), row.parsed);
    EXPECT_EQ(lineNo, row.lineNo);
    // An empty name in a refused row means that fileName is not compared there.
    if (row.parsed || *row.fileName) {
      EXPECT_EQ(fileName, row.fileName);
    }
  }
}

}  // namespace
}  // namespace qm
