// Lets the Qt event loop drain the GUI call queue.
#pragma once

#include <memory>

#include "platform/os/GuiCallQueue.h"

namespace qm {

// While it exists, every call queued for the GUI thread posts one event to the Qt event loop,
// whose handler runs the queue. Posts are coalesced: one event stays pending at most.
class TGuiCallQueueQt {
public:
  // On the GUI thread, once a QCoreApplication exists: makes this thread the queue's GUI thread.
  explicit TGuiCallQueueQt(TGuiCallQueue& queue = GuiCallQueue());
  // Removes the wake-up; calls still queued wait for the next drain.
  ~TGuiCallQueueQt();
  // Deleted so that one hook is installed and removed once.
  TGuiCallQueueQt(const TGuiCallQueueQt&) = delete;
  TGuiCallQueueQt& operator=(const TGuiCallQueueQt&) = delete;

private:
  class TReceiver;

  TGuiCallQueue& queue_;
  std::unique_ptr<TReceiver> receiver_;
};

}  // namespace qm
