/*
 * Evaluates one expression synchronously on top of an asynchronous exchange. Evaluate lowers
 * arrived_ and sends the request through the owning list, then WaitResult runs queued GUI calls
 * until SetResult raises the flag again through ResultArrived.
 */
#include "debug/session/QuickWatch.h"

#include <thread>

#include "debug/session/WatchList.h"
#include "platform/os/GuiCallQueue.h"

namespace qm {

void TQuickWatch::SetExpression(std::u16string expression, TCharCode charCode) {
  // SetValues derives the kind and resets the state to None, so the switch has to come after it:
  // "%h" ends as Hash, "$x" as Scalar.
  SetValues(std::move(expression), ResultCharCode(), charCode, TWatchStyle::Default);
  switch (Kind()) {
    case TWatchStyle::Array: SetStateOnly(TWatchResultState::Array); break;
    case TWatchStyle::Hash: SetStateOnly(TWatchResultState::Hash); break;
    default: SetStateOnly(TWatchResultState::Scalar); break;
  }
}

void TQuickWatch::Evaluate(std::u16string expression, TCharCode charCode) {
  Evaluate(std::move(expression), charCode, ResultCharCode());
}

void TQuickWatch::Evaluate(std::u16string expression, TCharCode charCode, TCharCode resultCharCode) {
  BeginWait();
  SetValues(std::move(expression), resultCharCode, charCode, TWatchStyle::Default);
  if (Owner().Active()) Owner().SendQuickWatch(*this);
  if (!WaitResult()) {
    BeginWait();
    SetResult(TWatchResultState::NotAvailable, {});
  }
}

bool TQuickWatch::WaitResult() {
  const auto limit = std::chrono::steady_clock::now() + WaitLimit;
  while (Owner().Active()) {
    GuiCallQueue().ProcessPending();
    // Tested before the limit, so an answer delivered by the last pass still counts even when the
    // time is up.
    if (arrived_) return true;
    if (std::chrono::steady_clock::now() >= limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace qm
