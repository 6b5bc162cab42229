// Joining, leaving and messaging the running instances over Unix-domain sockets.
#include "foundation/InstanceList.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>

#include "platform/os/RuntimeDirectory.h"
#include "platform/os/TempFile.h"

namespace qm {

namespace {

// A request: u32 kind, i32 message, u32 payload size, the payload. A user message is answered
// with an i32 result; a change notice is not answered.
enum class TFrameKind : uint32_t { Changed = 1, UserMessage = 2 };

// Sent as raw memory in the machine's own byte order, which works because both ends are on one
// machine. Running instances must agree on this layout.
struct TFrameHeader {
  uint32_t kind;
  int32_t message;
  uint32_t payloadSize;
};

// A sender that starts a frame must finish it within this time, or it is dropped.
constexpr auto kRequestTimeout = std::chrono::seconds(2);
// An instance that does not accept within this time is skipped but not taken for dead; only a
// refused connection counts as that.
constexpr auto kConnectTimeout = std::chrono::seconds(1);
constexpr size_t kMaxListFileSize = 1 << 20;
constexpr size_t kMaxSocketNameSize = 200;

// Tells apart several lists in one process, which share a process id: the names end in
// 1234.0.sock, then 1234.1.sock.
std::atomic<uint32_t> joinCounter{0};

TSocketClock::time_point After(TSocketClock::duration span) { return TSocketClock::now() + span; }

}  // namespace

// Lives in a shared_ptr held by the queued GUI calls too, so they can still check these flags
// after the list is gone. guard protects stopping and the result of each pending call.
struct TInstanceList::TShared {
  std::atomic<bool> alive{true};
  std::mutex guard;
  std::condition_variable changed;
  bool stopping = false;
};

// Holds the named mutex for one change or reading of the list file.
class TInstanceList::TLock {
public:
  explicit TLock(TMutex& mutex) : mutex_(mutex) { mutex_.WaitFor(TMutex::INFINITE); }
  ~TLock() { mutex_.Release(); }
  TLock(const TLock&) = delete;
  TLock& operator=(const TLock&) = delete;

private:
  TMutex& mutex_;
};

TInstanceList::TInstanceList(const std::string& name, const std::string& mutexName, TDispatch dispatchToGui)
    : directory_(RuntimeDirectory()),
      name_(name),
      socketPrefix_(RuntimeFileName(name) + "."),
      mutex_(std::make_unique<TMutex>(false, mutexName)),
      dispatchToGui_(std::move(dispatchToGui)),
      shared_(std::make_shared<TShared>()) {
  // Without a dispatcher the handlers run directly on the listening thread.
  if (!dispatchToGui_) dispatchToGui_ = [](std::function<void()> call) { call(); };
  socketName_ = socketPrefix_ + std::to_string(::getpid()) + "." + std::to_string(joinCounter++) + ".sock";
  // ReadList skips longer names, so an instance with one would stay invisible to the others.
  if (socketName_.size() > kMaxSocketNameSize) throw EInstanceListError::Fmt("The instance list name is too long: %s", name);

  int wake[2];
  // The destructor writes a byte to this pipe to wake the listening thread from its poll.
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
    throw EInstanceListError::Fmt("Cannot create a pipe: %s", std::strerror(errno));
  wakeRead_.Reset(wake[0]);
  wakeWrite_.Reset(wake[1]);

  std::vector<std::string> list;
  {
    // Reading, pruning and adding happen under one lock; otherwise two instances starting together
    // could both find an empty list and both count as first.
    TLock lock(*mutex_);
    list = ReadList();
    PruneDead(list);
    isFirst_ = list.empty();
    try {
      // The socket must listen before its name is listed, or another instance would be refused and
      // drop the new entry as dead.
      listener_ = ListenLocal(SocketPath(socketName_));
    } catch (const ELocalSocketError& error) {
      throw EInstanceListError(error.Message());
    }
    list.push_back(socketName_);
    try {
      WriteList(list);
    } catch (...) {
      // The destructor does not run when a constructor throws, so the socket file has to be
      // removed here.
      listener_.Reset();
      ::unlink(SocketPath(socketName_).c_str());
      throw;
    }
  }
  listenThread_ = std::thread([this] { Listen(); });
  // Sent after the lock is released, so a slow instance does not keep the others away from the
  // list.
  NotifyOthers(list);
}

TInstanceList::~TInstanceList() {
  shared_->alive = false;
  std::vector<std::string> list;
  try {
    TLock lock(*mutex_);
    list = ReadList();
    list.erase(std::remove(list.begin(), list.end(), socketName_), list.end());
    WriteList(list);
  } catch (...) {
    // Leaving must not fail: the others drop this entry once its socket refuses them.
  }
  {
    // Set under the guard so that RunOnGui cannot miss it between testing its condition and going
    // to sleep. The listening thread may be waiting for a GUI call that cannot run while this
    // destructor occupies the GUI thread; the flag ends that wait, and the join below can finish.
    std::lock_guard<std::mutex> lock(shared_->guard);
    shared_->stopping = true;
  }
  shared_->changed.notify_all();
  const char wake = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(wakeWrite_.Get(), &wake, 1);
  listenThread_.join();
  // Closed only after the join, because the listening thread uses this handle until it ends.
  listener_.Reset();
  ::unlink(SocketPath(socketName_).c_str());
  NotifyOthers(list);
}

int32_t TInstanceList::Count() {
  TLock lock(*mutex_);
  std::vector<std::string> list = ReadList();
  if (PruneDead(list)) {
    try {
      WriteList(list);
    } catch (const Exception&) {
      // The list is read again next time; the dead entries are found again.
    }
  }
  return static_cast<int32_t>(list.size());
}

// Asks the other instances in list order and stops at the first non-zero answer. Zero means that
// none gave one, or that the message number or payload size was not acceptable.
int32_t TInstanceList::SendUserMessage(int32_t msg, const std::string& payload) {
  if (msg < kFirstUserMessage || payload.size() > kMaxPayload) return 0;
  std::vector<std::string> list;
  {
    // The lock covers only the reading, so an instance whose handler uses the list itself does not
    // have to wait for this sender.
    TLock lock(*mutex_);
    list = ReadList();
  }
  const TFrameHeader header{static_cast<uint32_t>(TFrameKind::UserMessage), msg, static_cast<uint32_t>(payload.size())};
  std::vector<std::string> dead;
  int32_t answer = 0;
  for (const std::string& socketName : list) {
    if (socketName == socketName_) continue;
    // One deadline covers connecting, sending and waiting for the answer, but each instance gets
    // its own: three silent ones can take three times kAnswerTimeoutMs.
    const auto deadline = After(std::chrono::milliseconds(kAnswerTimeoutMs));
    TUniqueFd socket;
    const TConnectResult connected = ConnectLocal(SocketPath(socketName), deadline, socket);
    if (connected == TConnectResult::Refused) dead.push_back(socketName);
    if (connected != TConnectResult::Connected) continue;
    int32_t result = 0;
    if (SendAll(socket.Get(), &header, sizeof header, deadline) == TTransferResult::Done &&
        SendAll(socket.Get(), payload.data(), payload.size(), deadline) == TTransferResult::Done &&
        ReceiveAll(socket.Get(), &result, sizeof result, deadline) == TTransferResult::Done && result != 0) {
      answer = result;
      break;
    }
  }
  if (!dead.empty()) {
    try {
      TLock lock(*mutex_);
      // Read again because instances may have joined or left while the lock was free; writing back
      // the older copy would lose the new ones.
      list = ReadList();
      for (const std::string& socketName : dead) list.erase(std::remove(list.begin(), list.end(), socketName), list.end());
      WriteList(list);
    } catch (const Exception&) {
      // Dropping dead entries is tidying only.
    }
  }
  return answer;
}

void TInstanceList::SetOnChange(TChangeEvent handler) {
  std::lock_guard<std::mutex> lock(handlersGuard_);
  onChange_ = handler;
}

void TInstanceList::SetOnMessage(TMessageEvent handler) {
  std::lock_guard<std::mutex> lock(handlersGuard_);
  onMessage_ = handler;
}

std::filesystem::path TInstanceList::SocketPath(const std::string& socketName) const { return directory_ / socketName; }

// A missing file is an empty list, and a read error keeps what was read so far.
std::vector<std::string> TInstanceList::ReadList() const {
  std::vector<std::string> list;
  const TUniqueFd file(::open((directory_ / (RuntimeFileName(name_) + ".instances")).c_str(),
                              O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!file.Valid()) return list;
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
    if (text.size() > kMaxListFileSize) break;
  }
  // Only complete lines that look like our socket names count; anything else is damage.
  size_t start = 0;
  // Text after the last newline is ignored as an incomplete line.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = text.substr(start, end - start);
    const size_t suffix = line.size() >= 5 ? line.size() - 5 : 0;
    if (line.size() > kMaxSocketNameSize || line.size() <= socketPrefix_.size() + 5 ||
        line.compare(0, socketPrefix_.size(), socketPrefix_) != 0 || line.compare(suffix, 5, ".sock") != 0)
      continue;
    // Digits and dots exclude a slash, so this part of the name cannot lead out of the directory
    // when SocketPath joins them. A repeated name is kept once, so no instance is counted or
    // messaged twice.
    const bool digitsAndDots = std::all_of(line.begin() + static_cast<std::ptrdiff_t>(socketPrefix_.size()),
                                           line.begin() + static_cast<std::ptrdiff_t>(suffix),
                                           [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    if (digitsAndDots && std::find(list.begin(), list.end(), line) == list.end()) list.push_back(line);
  }
  return list;
}

void TInstanceList::WriteList(const std::vector<std::string>& list) const {
  const std::filesystem::path path = directory_ / (RuntimeFileName(name_) + ".instances");
  // No file and an empty list mean the same to ReadList.
  if (list.empty()) {
    ::unlink(path.c_str());
    return;
  }
  std::string text;
  for (const std::string& socketName : list) text += socketName + "\n";
  TTempFile temp;
  // The new text goes to a temporary file in the same directory and is then renamed over the old
  // one, so a reader finds either the old list or the new one, never half of one. Rename works
  // only within one file system.
  if (!CreateTempFile(directory_, RuntimeFileName(name_) + ".instances.", temp))
    throw EInstanceListError::Fmt("Cannot write the instance list %s: %s", path.string(), std::strerror(errno));
  const TUniqueFd file(temp.handle);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(file.Get(), text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    done += static_cast<size_t>(wrote);
  }
  if (done < text.size() || ::rename(temp.fileName.c_str(), path.c_str()) != 0) {
    // Saved first, because unlink may change errno.
    const int error = errno;
    ::unlink(temp.fileName.c_str());
    throw EInstanceListError::Fmt("Cannot write the instance list %s: %s", path.string(), std::strerror(error));
  }
}

// Returns true when an entry was dropped, so that the caller knows to write the list. Only a
// refusal removes an entry; a busy instance that times out stays. The probe connection closes at
// once without sending anything, which Serve accepts silently.
bool TInstanceList::PruneDead(std::vector<std::string>& list) const {
  const size_t before = list.size();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const std::string& socketName) {
                              if (socketName == socketName_) return false;
                              TUniqueFd probe;
                              return ConnectLocal(SocketPath(socketName), After(kConnectTimeout), probe) ==
                                     TConnectResult::Refused;
                            }),
             list.end());
  return list.size() != before;
}

// Notices are best effort: no answer is awaited, and a failure to connect or send is passed over.
void TInstanceList::NotifyOthers(const std::vector<std::string>& list) const {
  const TFrameHeader header{static_cast<uint32_t>(TFrameKind::Changed), 0, 0};
  for (const std::string& socketName : list) {
    if (socketName == socketName_) continue;
    const auto deadline = After(kConnectTimeout);
    TUniqueFd socket;
    if (ConnectLocal(SocketPath(socketName), deadline, socket) == TConnectResult::Connected)
      SendAll(socket.Get(), &header, sizeof header, deadline);
  }
}

// Serves one connection at a time, so a slow handler delays the requests behind it. The wake byte
// is never read; the stopping flag alone decides whether the thread ends.
void TInstanceList::Listen() {
  for (;;) {
    pollfd entries[2] = {{listener_.Get(), POLLIN, 0}, {wakeRead_.Get(), POLLIN, 0}};
    if (::poll(entries, 2, -1) < 0 && errno != EINTR) return;
    {
      std::lock_guard<std::mutex> lock(shared_->guard);
      if (shared_->stopping) return;
    }
    for (TUniqueFd connection = AcceptLocal(listener_.Get()); connection.Valid();
         connection = AcceptLocal(listener_.Get()))
      Serve(connection.Get());
  }
}

void TInstanceList::Serve(int connection) {
  const auto deadline = After(kRequestTimeout);
  TFrameHeader header;
  // A peer that only checks whether this instance lives closes without a word.
  if (ReceiveAll(connection, &header, sizeof header, deadline) != TTransferResult::Done) return;
  const bool isChange = header.kind == static_cast<uint32_t>(TFrameKind::Changed) && header.payloadSize == 0;
  const bool isMessage = header.kind == static_cast<uint32_t>(TFrameKind::UserMessage) &&
                         header.message >= kFirstUserMessage && header.payloadSize <= kMaxPayload;
  if (!isChange && !isMessage) return;
  // The size was checked against kMaxPayload above, so a wrong header cannot cause a huge
  // allocation.
  std::string payload(header.payloadSize, '\0');
  if (ReceiveAll(connection, payload.data(), payload.size(), deadline) != TTransferResult::Done) return;

  if (isChange) {
    RunOnGui([this] {
      TChangeEvent handler;
      {
        std::lock_guard<std::mutex> lock(handlersGuard_);
        // The handler is copied and called without the lock, so it may itself call SetOnChange.
        handler = onChange_;
      }
      if (handler) handler(this);
      return 0;
    });
    return;
  }
  const int32_t result = RunOnGui([this, message = header.message, payload = std::move(payload)] {
    TMessageEvent handler;
    {
      std::lock_guard<std::mutex> lock(handlersGuard_);
      handler = onMessage_;
    }
    int32_t answer = 0;
    if (handler) handler(this, message, answer, payload);
    return answer;
  });
  // The answer gets a fresh deadline because the handler may have used up the one for the request.
  SendAll(connection, &result, sizeof result, After(std::chrono::milliseconds(kAnswerTimeoutMs)));
}

// Hands the call to the GUI thread and blocks the listening thread until it has run or the list is
// stopping. A failed dispatch, a throwing call or a stop before the result all give 0.
int32_t TInstanceList::RunOnGui(std::function<int32_t()> call) {
  struct TPending {
    bool done = false;
    int32_t result = 0;
  };
  // Shared rather than local, because this function may return on a stop while the call is still
  // queued and will write its result later.
  auto pending = std::make_shared<TPending>();
  std::shared_ptr<TShared> shared = shared_;
  // A call queued for the GUI thread may run after the list is gone; it must then not touch it.
  // The list is destroyed on the GUI thread, so it cannot go while the call runs there.
  auto guarded = [shared, pending, call = std::move(call)] {
    int32_t result = 0;
    bool wanted;
    {
      // The guard is released before the handler runs, so the waiting thread and the handler do
      // not block each other on it.
      std::lock_guard<std::mutex> lock(shared->guard);
      wanted = shared->alive && !shared->stopping;
    }
    if (wanted) {
      try {
        result = call();
      } catch (...) {
        // No exception crosses to the other instance: it gets "no".
        result = 0;
      }
    }
    {
      std::lock_guard<std::mutex> lock(shared->guard);
      pending->done = true;
      pending->result = result;
    }
    shared->changed.notify_all();
  };
  try {
    dispatchToGui_(std::move(guarded));
  } catch (...) {
    return 0;
  }
  std::unique_lock<std::mutex> lock(shared->guard);
  // When the dispatcher ran the call directly, done is already set and the wait returns at once.
  shared->changed.wait(lock, [&] { return pending->done || shared->stopping; });
  return pending->done ? pending->result : 0;
}

}  // namespace qm
