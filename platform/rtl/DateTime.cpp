/*
 * Converts between calendar fields and the day-count double, and rounds money to its scaled
 * integer. Both date directions number days from 0001-01-01 with DaysBefore and shift by
 * kEpochDays to reach the stored epoch. Both leave the result untouched when they return false.
 */
#include "platform/rtl/DateTime.h"

#include <cmath>

namespace qm {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 0001-01-01 to the given day, that day not counted.
int64_t DaysBefore(int year, int month, int day) {
  const int64_t y = year - 1;
  // Adds the leap days of the full years before this one: for 1900, y is 1899 and the sum is
  // 693135 + 474 - 18 + 4 = 693595.
  int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days + day - 1;
}

const int64_t kEpochDays = DaysBefore(1899, 12, 30);
constexpr double kMillisecondsPerDay = 86400000.0;

}  // namespace

// Rounds to the nearest ten-thousandth: 1.23456 becomes 12346, which reads back as 1.2346.
TCurrency TCurrency::FromDouble(double value) {
  return TCurrency{static_cast<int64_t>(std::llround(value * kScale))};
}

bool EncodeDateTime(const TDateTimeParts& p, TDateTime& result) {
  if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12) return false;
  // The month has to be checked before this, since DaysInMonth uses it as a table index.
  if (p.day < 1 || p.day > DaysInMonth(p.year, p.month)) return false;
  if (p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 || p.second > 59 ||
      p.millisecond < 0 || p.millisecond > 999)
    return false;
  const double days = static_cast<double>(DaysBefore(p.year, p.month, p.day) - kEpochDays);
  const double time = (((p.hour * 60.0 + p.minute) * 60.0 + p.second) * 1000.0 + p.millisecond) / kMillisecondsPerDay;
  // Before the epoch the fraction still counts forward from midnight of its day.
  result.value = days >= 0 ? days + time : days - time;
  return true;
}

bool DecodeDateTime(TDateTime value, TDateTimeParts& result) {
  if (!std::isfinite(value.value)) return false;
  // Truncating toward zero matches the encoding on both sides of the epoch: 1899-12-29 06:00 is
  // stored as -1.25 and splits into day -1 and 0.25 of a day.
  const double whole = std::trunc(value.value);
  int64_t dayMs = std::llround(std::fabs(value.value - whole) * kMillisecondsPerDay);
  int64_t days = static_cast<int64_t>(whole);
  if (dayMs >= 86400000) {  // rounding reached the next midnight
    dayMs -= 86400000;
    days += value.value >= 0 ? 1 : -1;
  }
  int64_t serial = days + kEpochDays;  // days since 0001-01-01
  if (serial < 0 || serial >= DaysBefore(10000, 1, 1)) return false;
  // Dividing by 366 can only guess low, so the loop just climbs: serial 693593 starts at 1896 and
  // stops at 1899.
  int year = static_cast<int>(serial / 366) + 1;
  while (DaysBefore(year + 1, 1, 1) <= serial) ++year;
  int month = 1;
  while (month < 12 && DaysBefore(year, month + 1, 1) <= serial) ++month;
  result.year = year;
  result.month = month;
  result.day = static_cast<int>(serial - DaysBefore(year, month, 1)) + 1;
  result.hour = static_cast<int>(dayMs / 3600000);
  result.minute = static_cast<int>(dayMs / 60000 % 60);
  result.second = static_cast<int>(dayMs / 1000 % 60);
  result.millisecond = static_cast<int>(dayMs % 1000);
  return true;
}

}  // namespace qm
