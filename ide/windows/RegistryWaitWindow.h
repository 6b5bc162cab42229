// Waiting for the registry database to become writable without freezing the window: the wait
// runs on a worker thread while the GUI thread goes on painting, and a small window says what
// the program waits for once the wait lasts longer than a moment.
#pragma once

#include <chrono>
#include <optional>

#include "platform/os/Registry.h"

class QWidget;

namespace qm {

// Waits up to limit. The window shows over owner (or alone when there is none); user input is
// held back meanwhile, since the program is in the middle of closing. Returns the failure, if the
// database could not be written.
std::optional<ERegistryException> WaitForRegistryWithWindow(QWidget* owner, std::chrono::milliseconds limit);

}  // namespace qm
