// How a status bar shows one part of a text position: a decimal number in a field of a given
// number of digits, padded with blanks on the left, with or without a colon after it.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

class TPositionFormat {
public:
  // More digits than this would make the widest number overflow 64 bits.
  static constexpr int32_t kMaxDigits = 18;

  TPositionFormat(int32_t digits, bool colon);

  // The digits asked for, kept within 0 and kMaxDigits.
  int32_t Digits() const { return digits_; }
  bool Colon() const { return colon_; }

  // A number with more digits than the field is shown whole.
  std::string Format(int64_t value) const;
  // The text whose width the field needs: the smallest number of all its digits ("1" for
  // fewer than two), which is as wide as any in a font whose digits are equally wide.
  std::string WidestText() const;

private:
  int32_t digits_;
  bool colon_;
};

}  // namespace qm
