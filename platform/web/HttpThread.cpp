/*
 * Runs one GET on a worker thread and brings its news back to the GUI thread. Start launches
 * Execute, which fills the result and the block before it posts the closing message. Stage reports
 * go through a mailbox that queued calls share, so such a call may outlive the object.
 */
#include "platform/web/HttpThread.h"

#include <exception>
#include <utility>

#include "platform/os/GuiCallQueue.h"

namespace qm {

THttpThread::THttpThread(QObject* window, THttpGetRequest request, TStream& stream, TStageSink onStage)
    : window_(window), request_(std::move(request)), stream_(stream), onStage_(std::move(onStage)) {}

THttpThread::~THttpThread() {
  abort_ = true;
  if (thread_.joinable()) thread_.join();
  // A stage call still queued holds its own share of the mailbox and now skips the sink.
  mailbox_->alive = false;
}

void THttpThread::Start() {
  // A finished thread stays joinable until the destructor, so one object makes one transfer.
  if (thread_.joinable()) return;
  thread_ = std::thread([this] { Execute(); });
}

void THttpThread::Execute() {
  try {
    stream_.SetSize(0);
    stream_.SetPosition(0);
    result_ = HttpGet(request_, stream_, abort_, [this](THttpStage stage, int64_t bytes) { ReportStage(stage, bytes); });
    if (result_.Outcome == THttpGetOutcome::Complete) {
      const int64_t size = stream_.GetSize();
      block_.resize(static_cast<size_t>(size));
      stream_.SetPosition(0);
      if (size > 0) stream_.ReadBuffer(block_.data(), size);
    }
  } catch (const std::exception& error) {
    // An exception leaving a thread's function would end the program; here it becomes a failed
    // result and the window still hears of the end.
    result_ = THttpGetResult{.Outcome = THttpGetOutcome::Failed, .Failure = THttpFailure::Other, .Error = error.what()};
  }
  WPARAM notice = kHttpNotifyFailed;
  if (result_.Outcome == THttpGetOutcome::Complete) notice = kHttpNotifyComplete;
  if (result_.Outcome == THttpGetOutcome::Cancelled) notice = kHttpNotifyClosed;
  // The window reads the result only after this message: the post orders the writes before it.
  PostMessage(window_, WM_HTTP_NOTIFY, notice);
}

void THttpThread::ReportStage(THttpStage stage, int64_t bytes) {
  if (!onStage_) return;
  {
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->stage = stage;
    mailbox_->bytes = bytes;
    // The call already queued will read these values: reports of 10, 20 and 30 bytes before it
    // runs reach the sink as 30 alone.
    if (mailbox_->queued) return;
    mailbox_->queued = true;
  }
  GuiCallQueue().Queue([mailbox = mailbox_, sink = onStage_] {
    THttpStage latest;
    int64_t latestBytes;
    {
      std::lock_guard lock(mailbox->mutex);
      mailbox->queued = false;
      latest = mailbox->stage;
      latestBytes = mailbox->bytes;
    }
    if (mailbox->alive) sink(latest, latestBytes);
  });
}

}  // namespace qm
