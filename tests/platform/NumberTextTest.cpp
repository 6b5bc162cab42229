/*
 * Converts floats, currency, date-times and integers to text and back, and checks which foreign
 * spellings the readers take and which they refuse. Writers use one fixed form, while the readers
 * also accept forms of other locales; a reader reports failure by returning false.
 */
#include "platform/rtl/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qm {
namespace {

TEST(NumberText, FloatsAreWrittenInTheCLocaleAndReadBackExactly) {
  for (double value : {0.0, 1.5, -2.25, 0.1, 1e20, 3.141592653589793, -1e-300}) {
    SCOPED_TRACE(value);
    double back = 0;
    const std::string text = FloatToText(value);
    EXPECT_EQ(text.find(','), std::string::npos);
    ASSERT_TRUE(TextToFloat(text, back));
    // Exact equality, not nearness: the text must carry enough digits to give back the same
    // double, even for 0.1.
    EXPECT_EQ(back, value);
  }
}

TEST(NumberText, FloatReaderAcceptsTheDecimalCommaOfOtherLocales) {
  double value = 0;
  ASSERT_TRUE(TextToFloat("2,5", value));
  EXPECT_EQ(value, 2.5);
  EXPECT_FALSE(TextToFloat("2.5x", value));
  EXPECT_FALSE(TextToFloat("", value));
}

TEST(NumberText, CurrencyKeepsFourDecimalsExactly) {
  // scaled counts ten-thousandths, so 12345 is 1.2345. In -5 the whole part is 0 and the sign must
  // still be written.
  struct Row { int64_t scaled; const char* text; } rows[] = {
      {0, "0"}, {10000, "1"}, {12345, "1.2345"}, {-5, "-0.0005"}, {15000, "1.5"},
      {INT64_MAX, "922337203685477.5807"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(CurrencyToText(TCurrency{row.scaled}), row.text);
    TCurrency back;
    ASSERT_TRUE(TextToCurrency(row.text, back));
    EXPECT_EQ(back.scaled, row.scaled);
  }
  TCurrency value;
  ASSERT_TRUE(TextToCurrency("1,25", value));
  EXPECT_EQ(value.scaled, 12500);
  ASSERT_TRUE(TextToCurrency("0.00005", value));
  // 0.00005 is half a ten-thousandth and rounds up to 1.
  EXPECT_EQ(value.scaled, 1);
  // Times 10000 this gives 9223372036854780000, just above INT64_MAX.
  EXPECT_FALSE(TextToCurrency("922337203685478", value));
  EXPECT_FALSE(TextToCurrency("1.2.3", value));
}

TEST(NumberText, DateTimesRoundTripThroughTheirText) {
  // Midnight drops the time, 1899/12/30 drops the date, and milliseconds appear only when they are
  // not zero.
  struct Row { TDateTimeParts parts; const char* text; } rows[] = {
      {{2026, 12, 12, 9, 5, 0, 0}, "2026/12/12 09:05:00"},
      {{1899, 12, 30, 12, 0, 0, 0}, "12:00:00"},
      {{2000, 2, 29, 0, 0, 0, 0}, "2000/02/29"},
      {{1850, 1, 1, 6, 0, 0, 250}, "1850/01/01 06:00:00.250"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    TDateTime value;
    ASSERT_TRUE(EncodeDateTime(row.parts, value));
    EXPECT_EQ(DateTimeToText(value), row.text);
    TDateTime back;
    ASSERT_TRUE(TextToDateTime(row.text, back));
    // The value counts days, so 1e-9 is less than a tenth of a millisecond.
    EXPECT_NEAR(back.value, value.value, 1e-9);
  }
}

TEST(NumberText, DateReaderAcceptsLocaleForms) {
  TDateTime expected, value;
  ASSERT_TRUE(EncodeDateTime({2026, 3, 4, 5, 6, 7, 0}, expected));
  // The separator decides the order: 3/4/2026 has the month first, 04.03.2026 the day, and both
  // mean 4 March.
  for (const char* text : {"2026-03-04 05:06:07", "3/4/2026 5:06:07", "04.03.2026 05:06:07", "2026-03-04T05:06:07"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(TextToDateTime(text, value));
    EXPECT_NEAR(value.value, expected.value, 1e-9);
  }
  EXPECT_FALSE(TextToDateTime("2026/02/30", value));
  EXPECT_FALSE(TextToDateTime("yesterday", value));
}

TEST(NumberText, IntegersAcceptHexAndRejectOverflow) {
  int32_t value = 0;
  ASSERT_TRUE(TextToInt32(" -42 ", value));
  EXPECT_EQ(value, -42);
  ASSERT_TRUE(TextToInt32("$FF", value));
  EXPECT_EQ(value, 255);
  // One above INT32_MAX fails, while the same digits with a minus sign are exactly INT32_MIN.
  EXPECT_FALSE(TextToInt32("2147483648", value));
  ASSERT_TRUE(TextToInt32("-2147483648", value));
  EXPECT_EQ(value, INT32_MIN);
  EXPECT_FALSE(TextToInt32("12a", value));
}

}  // namespace
}  // namespace qm
