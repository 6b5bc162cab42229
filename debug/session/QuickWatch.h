// An expression evaluated once, for the user's quick look or a variable hint: it is sent and its
// answer awaited on the GUI thread.
#pragma once

#include <chrono>
#include <string>

#include "debug/session/WatchData.h"

namespace qm {

class TQuickWatch : public TWatchData {
public:
  using TWatchData::TWatchData;

  // Sends the expression and waits for its answer; without a session, or when no answer comes in
  // time, the result is not available.
  void Evaluate(std::u16string expression, TCharCode charCode);
  // The same, decoding the answer in resultCharCode (ccUnknown: detected from the answer).
  void Evaluate(std::u16string expression, TCharCode charCode, TCharCode resultCharCode);
  // Sets the expression as Evaluate does, without sending it; the state tells its kind.
  void SetExpression(std::u16string expression, TCharCode charCode);

  // How long Evaluate waits for the module.
  std::chrono::milliseconds WaitLimit{3000};

  void BeginWait() override { arrived_ = false; }
  void ResultArrived() override { arrived_ = true; }
  // Serves the GUI call queue (which delivers the answer) until the answer came (true), the
  // wait limit passed or the session ended (false).
  bool WaitResult() override;

private:
  bool arrived_ = false;
};

}  // namespace qm
