// Cuts the module's greeting off the first bytes of its connection.
#include "debug/GreetingReader.h"

namespace qm {

TGreetingState TGreetingReader::Feed(std::string_view bytes) {
  if (state_ != TGreetingState::Incomplete) return state_;
  const size_t zero = bytes.find('\0');
  text_.append(bytes.substr(0, zero));
  if (text_.size() > kMaxGreeting) {
    state_ = TGreetingState::TooLong;
    text_.clear();
  } else if (zero != std::string_view::npos) {
    rest_.assign(bytes.substr(zero + 1));
    state_ = TGreetingState::Complete;
  }
  return state_;
}

}  // namespace qm
