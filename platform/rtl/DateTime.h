// The stored encodings of dates and money: a date-time is days since 1899-12-30 as a double
// (the fraction is the time of day), a currency an int64 holding the value × 10,000.
#pragma once

#include <cstdint>

namespace qm {

struct TDateTime {
  double value = 0.0;
  friend bool operator==(const TDateTime&, const TDateTime&) = default;
};

struct TCurrency {
  static constexpr int64_t kScale = 10000;
  int64_t scaled = 0;
  double ToDouble() const { return static_cast<double>(scaled) / kScale; }
  static TCurrency FromDouble(double value);
  friend bool operator==(const TCurrency&, const TCurrency&) = default;
};

struct TDateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Both return false for a value out of range (years 1 to 9999, a real calendar day, 0-23:59:59.999).
bool EncodeDateTime(const TDateTimeParts& parts, TDateTime& result);
bool DecodeDateTime(TDateTime value, TDateTimeParts& result);

}  // namespace qm
