// Whether the tests run under AddressSanitizer, where the long loops take a fixed sample.
#pragma once

namespace qm::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace qm::test
