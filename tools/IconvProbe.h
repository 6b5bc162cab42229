// Asks glibc's iconv(3) what one code makes of a byte sequence or of one UTF-16 unit.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace qm::tools {

class TIconvProbe {
public:
  // Throws std::runtime_error when iconv does not know the code.
  explicit TIconvProbe(const char* code);
  ~TIconvProbe();
  TIconvProbe(const TIconvProbe&) = delete;
  TIconvProbe& operator=(const TIconvProbe&) = delete;

  // The units that the whole of `bytes` decodes to; nothing when any of it is invalid or cut off.
  std::optional<std::u16string> Decode(std::string_view bytes);
  // The bytes of one unit, with any sequence that returns to the initial state; nothing when the
  // code lacks the unit.
  std::optional<std::string> Encode(char16_t unit);

private:
  std::string code_;
  iconv_t toUnicode_;
  iconv_t fromUnicode_;
};

}  // namespace qm::tools
