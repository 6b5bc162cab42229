// The wait of the debug connection's threads: short steps that keep the GUI call queue served.
#pragma once

#include <chrono>
#include <thread>

#include "platform/os/GuiCallQueue.h"

namespace qm {

// Waits in 1 ms steps until done() holds. On the GUI thread each step first runs the calls that
// workers have queued, so a worker waiting for the GUI thread cannot deadlock against this wait.
template <class Done>
void WaitServingGuiCalls(Done done) {
  while (!done()) {
    GuiCallQueue().ProcessPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace qm
