/*
 * Checks the parsing of comma-separated debug records and of the interpreter's names for evaluated
 * code. ParseIntField and SkipField take the remaining text by reference and shorten it, so
 * successive calls walk through a record field by field. SameField and ParseEvalName only look at
 * the text they are given. The larger sets of cases are tables, and SCOPED_TRACE names the row
 * that failed.
 */
#include "debug/RecordFields.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

struct IntFieldCase {
  const char* name;
  std::string_view fields;
  bool parsed;
  int32_t value;  // 99 when the field fails: the value stays as it was
  std::string_view rest;
};

// A failed field is consumed like a good one: "12a,x,y" leaves "x,y", so a caller can go on with
// the next field. An empty field and a lone minus count as 0, not as failures.
TEST(RecordFields, ParseIntFieldReadsOneFieldAndMovesPastItsComma) {
  const IntFieldCase cases[] = {
      {"digits then comma", "12,t.pl", true, 12, "t.pl"},
      {"negative at the end", "-7", true, -7, ""},
      {"empty field reads 0", ",x", true, 0, "x"},
      {"nothing left reads 0", "", true, 0, ""},
      {"lone minus reads 0", "-,x", true, 0, "x"},
      {"largest", "2147483647,", true, 2147483647, ""},
      {"smallest", "-2147483648,x", true, -2147483647 - 1, "x"},
      {"letters fail past the comma", "abc,t.pl", false, 99, "t.pl"},
      {"digits then letter fail", "12a,x,y", false, 99, "x,y"},
      {"blank fails", " 1,x", false, 99, "x"},
      {"one past the largest overflows", "2147483648,x", false, 99, "x"},
      {"one below the smallest overflows", "-2147483649,x", false, 99, "x"},
      {"a long digit run overflows", "99999999999999999999999,x", false, 99, "x"},
      {"failure without comma ends the record", "1x", false, 99, ""},
  };
  for (const IntFieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string_view rest = c.fields;
    int32_t value = 99;
    EXPECT_EQ(ParseIntField(rest, value), c.parsed);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(rest, c.rest);
  }
}

// The two commas in a row enclose an empty field, which comes back as "". Skipping with nothing
// left also gives "", so the result alone does not tell an empty field from the end of the record.
TEST(RecordFields, SkipFieldGivesTheFieldWithoutItsComma) {
  std::string_view rest = "D,,x,y";
  EXPECT_EQ(SkipField(rest), "D");
  EXPECT_EQ(SkipField(rest), "");
  EXPECT_EQ(SkipField(rest), "x");
  EXPECT_EQ(SkipField(rest), "y");
  EXPECT_EQ(rest, "");
  EXPECT_EQ(SkipField(rest), "");
}

TEST(RecordFields, SameFieldComparesWholeFieldsWithCase) {
  EXPECT_TRUE(SameField("D", "D"));
  EXPECT_FALSE(SameField("d", "D"));
  // A field that merely begins with the other one is not the same.
  EXPECT_FALSE(SameField("DX", "D"));
  EXPECT_FALSE(SameField("", "D"));
}

struct EvalNameCase {
  const char* name;
  std::string_view file;
  bool isEval;
  int32_t number;
  std::string_view inner;
};

// The place runs to the bracket that ends the name, not to the first closing one. "(eval 5)[(eval
// 3)[t.pl:5]:1]" therefore yields 5 and "(eval 3)[t.pl:5]:1", with the inner eval's brackets
// intact.
TEST(RecordFields, ParseEvalNameKnowsTheInterpretersEvalNames) {
  const EvalNameCase cases[] = {
      {"eval with its place", "(eval 3)[t.pl:5]", true, 3, "t.pl:5"},
      {"no blank", "(eval12)[x]", true, 12, "x"},
      {"several blanks, empty place", "(eval   7)[]", true, 7, ""},
      {"eval inside an eval", "(eval 5)[(eval 3)[t.pl:5]:1]", true, 5, "(eval 3)[t.pl:5]:1"},
      {"no place", "(eval 3)", false, 0, ""},
      {"place without brackets", "(eval 3)t.pl", false, 0, ""},
      {"unclosed place", "(eval 3)[t.pl", false, 0, ""},
      {"no number", "(eval)[x]", false, 0, ""},
      {"number too large", "(eval 99999999999)[x]", false, 0, ""},
      {"shorter than five bytes", "(eva", false, 0, ""},
      {"a file", "t.pl", false, 0, ""},
      {"a file named like an eval", "/tmp/(eval 3)[x]", false, 0, ""},
  };
  for (const EvalNameCase& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t number = 0;
    std::string_view inner;
    EXPECT_EQ(ParseEvalName(c.file, number, inner), c.isEval);
    // For names that are refused, only the return value is checked; what number and inner hold
    // then is not laid down here.
    if (!c.isEval) continue;
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(inner, c.inner);
  }
}

}  // namespace
}  // namespace qm
