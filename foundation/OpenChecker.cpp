// Open requests between instances: the sender serialises them, the receiver checks what it is sent.
#include "foundation/OpenChecker.h"

namespace qm {

TOpenChecker::TOpenChecker(const std::string& baseName, TInstanceList::TDispatch dispatchToGui)
    : list_(std::make_unique<TInstanceList>(baseName + "_Memory", baseName + "_Mutex", std::move(dispatchToGui))),
      requestMutex_(std::make_unique<TMutex>(false, baseName + "_CmdBufMutex")) {
  list_->SetOnMessage(TInstanceList::TMessageEvent::Of<&TOpenChecker::ListMessage>(this));
}

TOpenChecker::~TOpenChecker() {
  // The list goes first, so that no request reaches a half-destroyed checker.
  list_.reset();
}

bool TOpenChecker::IsFirstInstance() { return list_->Count() < 2; }

bool TOpenChecker::OpenFileRequest(const std::string& fileName) {
  if (fileName.size() > kMaxFileNameSize) return false;
  const uint32_t size = static_cast<uint32_t>(fileName.size());
  std::string payload;
  for (int shift = 0; shift < 32; shift += 8) payload += static_cast<char>((size >> shift) & 0xFF);
  payload += fileName;
  requestMutex_->WaitFor(TMutex::INFINITE);
  int32_t answer = 0;
  try {
    answer = list_->SendUserMessage(kOpenRequest, payload);
  } catch (...) {
    requestMutex_->Release();
    throw;
  }
  requestMutex_->Release();
  return answer != 0;
}

void TOpenChecker::SetOnOpenRequest(TOpenRequestEvent handler) {
  std::lock_guard<std::mutex> lock(handlerGuard_);
  onOpenRequest_ = handler;
}

void TOpenChecker::ListMessage(TObject*, int32_t msg, int32_t& result, const std::string& payload) {
  if (msg != kOpenRequest) return;
  result = 0;
  TOpenRequestEvent handler;
  {
    std::lock_guard<std::mutex> lock(handlerGuard_);
    handler = onOpenRequest_;
  }
  if (!handler) return;
  // The length comes from another process: it must match what arrived and stay under the cap.
  if (payload.size() < 4) return;
  uint32_t size = 0;
  for (int i = 3; i >= 0; --i) size = (size << 8) | static_cast<unsigned char>(payload[static_cast<size_t>(i)]);
  if (size > kMaxFileNameSize || size != payload.size() - 4) return;
  bool accept = false;
  handler(this, payload.substr(4), accept);
  result = accept ? 1 : 0;
}

}  // namespace qm
