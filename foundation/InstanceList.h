// The running instances of the program in joining order, with yes/no messages between them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Mutex.h"
#include "platform/os/LocalSocket.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Method.h"
#include "platform/rtl/Object.h"

namespace qm {

QM_DECLARE_EXCEPTION(EInstanceListError, Exception);

// Each instance listens on its own socket "<name>.<pid>.<n>.sock" in the runtime directory. The
// file "<name>.instances" there lists the sockets in joining order; it changes only under the named
// mutex. An entry whose socket refuses connections belongs to an instance that died: it is dropped
// wherever it is met.
class TInstanceList : public TObject {
public:
  // Runs a call on the GUI thread, at once or later; the list waits for the call by itself. The
  // default runs it at once on the list's listening thread. With a dispatcher, destroy the list on
  // the thread that the dispatcher runs calls on.
  using TDispatch = std::function<void(std::function<void()>)>;
  using TChangeEvent = TMethod<void(TObject* sender)>;
  using TMessageEvent = TMethod<void(TObject* sender, int32_t msg, int32_t& result, const std::string& payload)>;

  static constexpr int32_t kFirstUserMessage = 4096;
  static constexpr uint32_t kMaxPayload = 64 * 1024;
  // A peer that has not answered within this time is skipped as hung.
  static constexpr int kAnswerTimeoutMs = 5000;

  // Joins the list of name under the named mutex mutexName and tells the others. Raises
  // EInstanceListError, EMutexError or ERuntimeDirectoryError when it cannot.
  TInstanceList(const std::string& name, const std::string& mutexName, TDispatch dispatchToGui = {});
  // Leaves the list and tells the others.
  ~TInstanceList() override;
  // Deleted so that one instance is listed once.
  TInstanceList(const TInstanceList&) = delete;
  TInstanceList& operator=(const TInstanceList&) = delete;

  // The instances present, this one included.
  int32_t Count();
  // True when the list was empty when this instance joined.
  bool IsFirst() const { return isFirst_; }
  // Sends msg with payload to the other instances in joining order and returns the first non-zero
  // answer, or 0. Returns 0 at once for msg below kFirstUserMessage or a payload over kMaxPayload.
  int32_t SendUserMessage(int32_t msg, const std::string& payload);

  // Both fire on the GUI thread. OnChange: another instance joined or left. OnMessage: a user
  // message from another instance; result starts at 0 and is its answer.
  void SetOnChange(TChangeEvent handler);
  void SetOnMessage(TMessageEvent handler);

  // What the queued GUI calls share with the list; they may outlive it.
  struct TShared;

private:
  class TLock;

  std::filesystem::path SocketPath(const std::string& socketName) const;
  std::vector<std::string> ReadList() const;
  void WriteList(const std::vector<std::string>& list) const;
  // Drops the entries of instances that died; true when any was dropped.
  bool PruneDead(std::vector<std::string>& list) const;
  void NotifyOthers(const std::vector<std::string>& list) const;
  void Listen();
  void Serve(int connection);
  int32_t RunOnGui(std::function<int32_t()> call);

  std::filesystem::path directory_;
  std::string name_;
  std::string socketPrefix_;
  std::string socketName_;
  bool isFirst_ = false;
  std::unique_ptr<TMutex> mutex_;
  TDispatch dispatchToGui_;
  std::shared_ptr<TShared> shared_;
  std::mutex handlersGuard_;
  TChangeEvent onChange_;
  TMessageEvent onMessage_;
  TUniqueFd listener_;
  TUniqueFd wakeRead_;
  TUniqueFd wakeWrite_;
  std::thread listenThread_;
};

}  // namespace qm
