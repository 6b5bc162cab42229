// The output of one syntax check: cut into lines on the reader thread and handed to the GUI
// thread in order, with the end of the check after the last line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "editor/document/LineBuffer.h"

namespace qm {

// Every line and the finish travel through the GUI call queue, so they reach the GUI thread in
// the order perl wrote them, and the finish comes only when both the output and the process
// have ended. Each queued call keeps this object alive; once dropped it delivers nothing more,
// so a check that was given up (or whose checker is gone) cannot reach a receiver later.
class TCheckOutput : public std::enable_shared_from_this<TCheckOutput> {
public:
  using TLineEvent = TLineBuffer::TLineEvent;

  // onLine gets each line on the GUI thread; onFinish runs once there after the last line.
  static std::shared_ptr<TCheckOutput> Create(TLineEvent onLine, std::function<void()> onFinish);
  // Deleted so that queued calls always refer to one output.
  TCheckOutput(const TCheckOutput&) = delete;
  TCheckOutput& operator=(const TCheckOutput&) = delete;

  // On the reader thread: a piece of the merged output.
  void Write(const char* buffer, int32_t count);

  // The rest on the GUI thread. EndOutput hands over a last line without a line end.
  void EndOutput();
  void EndProcess();
  // Nothing queued so far or later reaches onLine or onFinish.
  void Drop() { dropped_ = true; }
  bool Dropped() const { return dropped_; }

private:
  TCheckOutput(TLineEvent onLine, std::function<void()> onFinish);
  void QueueLine(const std::string& line);
  void QueueFinishWhenBothEnded();

  TLineBuffer lines_;  // the reader's until the output ends, then the GUI thread's
  TLineEvent onLine_;
  std::function<void()> onFinish_;
  bool outputEnded_ = false;
  bool processEnded_ = false;
  bool dropped_ = false;
};

}  // namespace qm
