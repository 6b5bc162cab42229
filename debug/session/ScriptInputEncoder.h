// What the IDE hands a script as data it reads (standard input, arguments, CGI request data,
// cookies, environment values), typed here as UTF-8, in the run's input code, with the
// characters that code cannot hold counted by where they were.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/CharCode.h"

namespace qm {

enum class TScriptInputPlace : uint8_t { InputText, Arguments, CGIParams, Cookies, Environment };
inline constexpr size_t kScriptInputPlaceCount = 5;

class TScriptInputEncoder {
public:
  explicit TScriptInputEncoder(TCharCode code) : code_(code) {}

  TCharCode Code() const { return code_; }
  // Standard input, in the code itself, UTF-16 included, without a byte-order mark: the script
  // reads data, not a file.
  std::string Stream(std::string_view text, TScriptInputPlace place);
  // An argument word, an environment value or a piece of request data. Words and environment
  // values end at a zero byte and browsers send no form in UTF-16, so the UTF-16 codes give
  // UTF-8 here.
  std::string Value(std::string_view text, TScriptInputPlace place);

  // The characters that became "?".
  int64_t Lost(TScriptInputPlace place) const { return lost_[static_cast<size_t>(place)]; }
  int64_t Lost() const;

private:
  // Bytes that are not UTF-8 were not typed here (a cookie the script set itself): they go as
  // they are. Raises ETextCoverterError when the converter library cannot be loaded.
  std::string Encode(std::string_view text, TCharCode code, TScriptInputPlace place);

  TCharCode code_;
  std::array<int64_t, kScriptInputPlaceCount> lost_{};
};

}  // namespace qm
