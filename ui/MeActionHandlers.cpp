// The registry of the edit commands' handlers.
#include "ui/MeActionHandlers.h"

#include <algorithm>

namespace qm {

namespace {

// GUI thread only, like every command.
std::vector<TMeActionHandler>& Registry() {
  static std::vector<TMeActionHandler> handlers;
  return handlers;
}

}  // namespace

void AddMeActionHandler(TMeActionHandler handler) {
  if (handler) Registry().insert(Registry().begin(), handler);
}

void RemoveMeActionHandler(TMeActionHandler handler) {
  auto& handlers = Registry();
  const auto found = std::find(handlers.begin(), handlers.end(), handler);
  if (found != handlers.end()) handlers.erase(found);
}

std::vector<TMeActionHandler> MeActionHandlers() { return Registry(); }

}  // namespace qm
