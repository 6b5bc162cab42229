// The registry of handlers through which the generic edit commands reach the focused control:
// each handler serves one kind of control (plain edit controls, editor panes), and the newest
// registered is asked first.
#pragma once

#include <cstdint>
#include <vector>

class QObject;

namespace qm {

class TMeAction;

// What an edit command does.
enum class TMeEditCode : uint8_t { Copy = 1, Cut = 2, Delete = 3, Paste = 4, Redo = 5, SelAll = 6, Undo = 7 };

// Handles: whether the handler serves the target (the answer is the result); Update: set the
// action's Enabled for the target; Execute: carry the command out on it.
enum class TMeHandlerMode : uint8_t { Handles = 0, Update = 1, Execute = 2 };

using TMeActionHandler = bool (*)(TMeAction& action, QObject* target, TMeHandlerMode mode, TMeEditCode code);

// Puts the handler in front of those registered before.
void AddMeActionHandler(TMeActionHandler handler);
// Nothing happens for a handler that is not registered.
void RemoveMeActionHandler(TMeActionHandler handler);
// Newest first.
std::vector<TMeActionHandler> MeActionHandlers();

}  // namespace qm
