// Tells a starting instance whether another instance runs and hands file names to the running ones.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/InstanceList.h"
#include "foundation/Mutex.h"
#include "platform/rtl/Method.h"
#include "platform/rtl/Object.h"

namespace qm {

class TOpenChecker : public TObject {
public:
  using TOpenRequestEvent = TMethod<void(TObject* sender, const std::string& fileName, bool& accept)>;

  // The user message that carries a file name: u32 length (little-endian), then the name's bytes.
  static constexpr int32_t kOpenRequest = 4097;
  static constexpr uint32_t kMaxFileNameSize = TInstanceList::kMaxPayload - 4;

  // Joins the instances of baseName: the list "<baseName>_Memory" under the mutex "<baseName>_Mutex";
  // requests are serialised by the mutex "<baseName>_CmdBufMutex". dispatchToGui as for TInstanceList.
  explicit TOpenChecker(const std::string& baseName, TInstanceList::TDispatch dispatchToGui = {});
  ~TOpenChecker() override;
  // Deleted so that one instance is listed once.
  TOpenChecker(const TOpenChecker&) = delete;
  TOpenChecker& operator=(const TOpenChecker&) = delete;

  // True while fewer than two instances (this one included) are present.
  bool IsFirstInstance();
  // Asks the other instances in joining order to open fileName; true when one accepted. The first
  // that accepts is the last one asked. A name over kMaxFileNameSize bytes is not sent.
  bool OpenFileRequest(const std::string& fileName);

  // Called on the GUI thread for each file another instance hands over; without a handler every
  // file is refused.
  void SetOnOpenRequest(TOpenRequestEvent handler);

private:
  void ListMessage(TObject* sender, int32_t msg, int32_t& result, const std::string& payload);

  std::mutex handlerGuard_;
  TOpenRequestEvent onOpenRequest_;
  std::unique_ptr<TInstanceList> list_;
  std::unique_ptr<TMutex> requestMutex_;
};

}  // namespace qm
