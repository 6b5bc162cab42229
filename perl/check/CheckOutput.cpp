// The output of one syntax check: cut into lines on the reader thread and handed to the GUI
// thread in order, with the end of the check after the last line.
#include "perl/check/CheckOutput.h"

#include <utility>

#include "platform/os/GuiCallQueue.h"

namespace qm {

std::shared_ptr<TCheckOutput> TCheckOutput::Create(TLineEvent onLine, std::function<void()> onFinish) {
  return std::shared_ptr<TCheckOutput>(new TCheckOutput(onLine, std::move(onFinish)));
}

TCheckOutput::TCheckOutput(TLineEvent onLine, std::function<void()> onFinish)
    : onLine_(onLine), onFinish_(std::move(onFinish)) {
  lines_.SetOnLine(TLineEvent::Of<&TCheckOutput::QueueLine>(this));
}

void TCheckOutput::Write(const char* buffer, int32_t count) {
  if (count > 0) lines_.Write(buffer, count);
}

void TCheckOutput::EndOutput() {
  if (outputEnded_) return;
  lines_.Flush();
  lines_.Clear();
  outputEnded_ = true;
  QueueFinishWhenBothEnded();
}

void TCheckOutput::EndProcess() {
  if (processEnded_) return;
  processEnded_ = true;
  QueueFinishWhenBothEnded();
}

void TCheckOutput::QueueLine(const std::string& line) {
  GuiCallQueue().Queue([self = shared_from_this(), line] {
    if (!self->dropped_ && self->onLine_) self->onLine_(line);
  });
}

// Queued behind every line already on its way, so the receiver has them all when it hears of the end.
void TCheckOutput::QueueFinishWhenBothEnded() {
  if (!outputEnded_ || !processEnded_) return;
  GuiCallQueue().Queue([self = shared_from_this()] {
    if (!self->dropped_ && self->onFinish_) self->onFinish_();
  });
}

}  // namespace qm
