// Finds where a run of bytes that is still growing can be cut without splitting a character, so
// that output arriving in chunks decodes exactly as the whole would. The read converters end the
// text when their source runs dry, turning a cut character into the substitution unit; a reader
// fed in chunks gives them only whole characters and keeps the rest for the next chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/CharCode.h"

namespace qm {

class TCharacterBoundary {
public:
  explicit TCharacterBoundary(TCharCode code = TCharCode::ccSJIS) : code_(code) {}

  void SetCode(TCharCode code) {
    code_ = code;
    Reset();
  }
  // Back to the start of a text.
  void Reset() {
    jisState_ = Ascii;
    jisFallback_ = Ascii;
    jisEscape_.clear();
    jisDesignation_.clear();
  }

  // The length of the longest start of bytes (which begin at a character boundary) that ends at
  // a character boundary; moves the state past it. Bytes beyond it are a character cut off.
  size_t WholeLength(const uint8_t* bytes, size_t size);

  // What a converter started afresh must read first to be in the state in which the next
  // bytes begin: the escape sequence of the JIS set in use, empty for every other code.
  const std::string& Designation() const { return jisDesignation_; }

private:
  size_t WholeLengthSJIS(const uint8_t* bytes, size_t size) const;
  size_t WholeLengthEUC(const uint8_t* bytes, size_t size) const;
  size_t WholeLengthJIS(const uint8_t* bytes, size_t size);
  static size_t WholeLengthUTF8(const uint8_t* bytes, size_t size);
  size_t WholeLengthUTF16(const uint8_t* bytes, size_t size) const;
  // One JIS byte; true when a character or escape sequence ends with it.
  bool StepJIS(uint8_t raw);

  enum TJisState : uint8_t { Ascii, Katakana, PairFirst, PairSecond, Escape, EscapeDollar, EscapeParen,
                             EscapeDollarParen, OtherDesignation };
  TCharCode code_;
  TJisState jisState_ = Ascii;
  TJisState jisFallback_ = Ascii;
  std::string jisEscape_;
  std::string jisDesignation_;
};

}  // namespace qm
