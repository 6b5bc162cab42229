// The list boxes' Qt event handlers are boundaries: what the owner's handlers throw is
// reported and goes no further, and the list stays as it was left.
#pragma once

#include <cstdio>
#include <exception>

namespace qm {

template <class Call>
void ListGuard(const char* what, Call&& call) noexcept {
  try {
    call();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quarnel: list box %s failed: %s\n", what, error.what());
  } catch (...) {
    std::fprintf(stderr, "quarnel: list box %s failed\n", what);
  }
}

}  // namespace qm
