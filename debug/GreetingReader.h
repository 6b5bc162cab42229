// Cuts the module's greeting off the first bytes of its connection: the bytes before the first
// zero byte. What came after the zero starts the frames.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

enum class TGreetingState { Incomplete, Complete, TooLong };

class TGreetingReader {
public:
  // The greeting is short; one without its zero byte after this much is not from the module.
  static constexpr size_t kMaxGreeting = 64 * 1024;

  // Takes the next bytes of the connection. Once the greeting is complete or too long, further
  // bytes are not taken.
  TGreetingState Feed(std::string_view bytes);
  TGreetingState State() const { return state_; }
  // The greeting without its zero, once complete.
  const std::string& Text() const { return text_; }
  // The bytes that came after the zero.
  std::string& Rest() { return rest_; }

private:
  TGreetingState state_ = TGreetingState::Incomplete;
  std::string text_;
  std::string rest_;
};

}  // namespace qm
