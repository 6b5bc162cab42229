// The worker that fetches one URL for a window: it empties the stream, GETs the URL into it,
// keeps the whole reply as one block, and posts WM_HTTP_NOTIFY to the window when it ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>


#include "platform/gui/Message.h"
#include "platform/web/HttpGet.h"

namespace qm {

inline constexpr uint32_t WM_HTTP_NOTIFY = 0x464;
// The WParam of WM_HTTP_NOTIFY.
inline constexpr WPARAM kHttpNotifyComplete = 1;
inline constexpr WPARAM kHttpNotifyClosed = 2;
// The transfer failed; Result() tells how.
inline constexpr WPARAM kHttpNotifyFailed = 3;

class THttpThread {
public:
  // Called on the GUI thread with the transfer's latest stage; stages that follow each other
  // faster than the GUI thread runs are shown as the last of them.
  using TStageSink = std::function<void(THttpStage stage, int64_t bytes)>;

  // Made suspended: nothing happens before Start. The stream must outlive the thread.
  THttpThread(QObject* window, THttpGetRequest request, TStream& stream, TStageSink onStage = {});
  // Aborts a transfer still running and waits for the thread.
  ~THttpThread();
  THttpThread(const THttpThread&) = delete;
  THttpThread& operator=(const THttpThread&) = delete;

  void Start();
  // Ends the transfer at its next progress report; it then posts kHttpNotifyClosed.
  void Abort() { abort_ = true; }

  // Read once the window has heard WM_HTTP_NOTIFY.
  const THttpGetResult& Result() const { return result_; }
  // The whole reply, after kHttpNotifyComplete.
  const std::string& Block() const { return block_; }

private:
  void Execute();
  void ReportStage(THttpStage stage, int64_t bytes);

  QObject* window_;
  THttpGetRequest request_;
  TStream& stream_;
  TStageSink onStage_;
  std::atomic<bool> abort_{false};
  std::thread thread_;
  THttpGetResult result_;
  std::string block_;

  // The latest stage waiting for the GUI thread; one call at most is queued for it.
  struct TStageMailbox {
    std::mutex mutex;
    THttpStage stage = THttpStage::Connecting;
    int64_t bytes = 0;
    bool queued = false;
    bool alive = true;  // false once the thread object goes; read and written on the GUI thread
  };
  std::shared_ptr<TStageMailbox> mailbox_ = std::make_shared<TStageMailbox>();
};

}  // namespace qm
