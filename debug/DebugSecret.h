// The secret of one debug start: the IDE makes it, the interpreter it starts finds it in its
// environment, and the module's greeting carries it back, so that only that interpreter's
// connection is taken.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

inline constexpr const char* kDebugSecretVariable = "ReDizodSecret";
// Random bytes in a secret; its text is twice as long (hexadecimal).
inline constexpr size_t kDebugSecretBytes = 32;
// The greeting's last word carries the secret after this.
inline constexpr std::string_view kGreetingSecretWord = "secret=";

// A new secret from the system's random generator, as lower-case hexadecimal text. None (errno
// set) when the generator cannot be read.
std::optional<std::string> MakeDebugSecret();

// True when given equals expected, which must not be empty. The time taken depends only on
// expected's length, so that a peer cannot find the secret byte by byte from the answer times.
bool SameSecret(std::string_view given, std::string_view expected);

struct TGreetingParts {
  std::string_view text;    // the greeting before the secret's word and its blank
  std::optional<std::string_view> secret;  // none when the last word is not the secret's
};

// Splits a greeting such as "ReDizod 1.00 perl 5.036000 secret=ab12..." into its text and the
// secret its last blank-separated word carries.
TGreetingParts SplitGreeting(std::string_view greeting);

}  // namespace qm
