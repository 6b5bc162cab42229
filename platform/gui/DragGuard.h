// Calls from the drag-and-dock manager into controls and drag objects: what a call throws is
// reported and the drag goes on to its end, so that the mouse is never left held.
#pragma once

#include <cstdio>
#include <exception>

namespace qm {

template <class Call>
bool DragGuarded(const char* what, Call&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quarnel: drag %s failed: %s\n", what, error.what());
  } catch (...) {
    std::fprintf(stderr, "quarnel: drag %s failed\n", what);
  }
  return false;
}

}  // namespace qm
