// The text of one part of a position in the status bar.
#include "ui/PositionFormat.h"

#include <algorithm>

namespace qm {

TPositionFormat::TPositionFormat(int32_t digits, bool colon)
    : digits_(std::clamp(digits, int32_t{0}, kMaxDigits)), colon_(colon) {}

std::string TPositionFormat::Format(int64_t value) const {
  std::string text = std::to_string(value);
  if (static_cast<int64_t>(text.size()) < digits_) text.insert(0, static_cast<size_t>(digits_) - text.size(), ' ');
  if (colon_) text += ':';
  return text;
}

std::string TPositionFormat::WidestText() const {
  int64_t widest = 1;
  for (int32_t i = 1; i < digits_; ++i) widest *= 10;
  return Format(widest);
}

}  // namespace qm
