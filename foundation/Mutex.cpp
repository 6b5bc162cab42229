// Named mutexes as flock() locks on files in the runtime directory; unnamed ones in-process.
#include "foundation/Mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/os/RuntimeDirectory.h"
#include "platform/os/UniqueFd.h"

namespace qm {

struct TMutex::TState {
  std::string lockFile;  // empty for an unnamed mutex
  TUniqueFd fd;  // holds the flock() while a thread of this process owns the mutex
  TUniqueFd users;  // a shared flock() for as long as this process has the mutex open
  pid_t pid = ::getpid();
  std::mutex guard;
  std::condition_variable released;
  std::thread::id owner;  // also set while the owner still polls for the file lock
  uint32_t count = 0;

  ~TState();
};

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPollStep = std::chrono::milliseconds(20);

// The states of named mutexes in this process by lock file. Never destroyed, so that a TMutex
// in a static object can still unregister at exit.
struct TStateTable {
  std::mutex guard;
  std::map<std::string, std::weak_ptr<TMutex::TState>> states;
};

TStateTable& StateTable() {
  static TStateTable* table = new TStateTable;
  return *table;
}

}  // namespace

TMutex::TState::~TState() {
  if (lockFile.empty()) return;
  TStateTable& table = StateTable();
  std::lock_guard<std::mutex> lock(table.guard);
  const auto found = table.states.find(lockFile);
  // A new state may already have replaced this one under the same file.
  if (found != table.states.end() && found->second.expired()) table.states.erase(found);
}

TMutex::TMutex(bool initialOwner, const std::string& name) : name_(name) {
  Attach();
  if (initialOwner && !alreadyExists_) WaitFor(INFINITE);
}

TMutex::~TMutex() = default;

void TMutex::Attach() {
  state_.reset();
  if (name_.empty()) {
    state_ = std::make_shared<TState>();
    return;
  }
  std::string lockFile;
  try {
    lockFile = (RuntimeDirectory() / (RuntimeFileName(name_) + ".lock")).string();
  } catch (const ERuntimeDirectoryError&) {
    throw EMutexError("TMutex.Create(" + name_ + ")");
  }
  TStateTable& table = StateTable();
  std::lock_guard<std::mutex> lock(table.guard);
  const auto found = table.states.find(lockFile);
  if (found != table.states.end()) {
    std::shared_ptr<TState> existing = found->second.lock();
    // A state inherited over fork() shares its open file with the parent and must not be used.
    if (existing && existing->pid == ::getpid()) {
      state_ = std::move(existing);
      alreadyExists_ = true;
      return;
    }
  }
  // The lock files outlive their processes, so whether the mutex "exists" is told by a second
  // file that every process with the mutex open holds a shared lock on: an exclusive lock on it
  // succeeds only where nobody else has it open.
  const std::string usersFile = lockFile.substr(0, lockFile.size() - 5) + ".users";
  TUniqueFd users(::open(usersFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 || !users.Valid()) {
    if (fd >= 0) ::close(fd);
    throw EMutexError("TMutex.Create(" + name_ + ")");
  }
  alreadyExists_ = ::flock(users.Get(), LOCK_EX | LOCK_NB) != 0;
  while (::flock(users.Get(), LOCK_SH) != 0 && errno == EINTR) {
  }
  auto state = std::make_shared<TState>();
  state->lockFile = lockFile;
  state->fd.Reset(fd);
  state->users = std::move(users);
  table.states[lockFile] = state;
  state_ = std::move(state);
}

bool TMutex::WaitFor(uint32_t timeoutMs) {
  if (state_->pid != ::getpid()) Attach();
  TState& state = *state_;
  const bool forever = timeoutMs == INFINITE;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : timeoutMs);
  const std::thread::id me = std::this_thread::get_id();

  std::unique_lock<std::mutex> lock(state.guard);
  if (state.owner == me) {
    ++state.count;
    return true;
  }
  const auto isFree = [&state] { return state.owner == std::thread::id(); };
  if (forever)
    state.released.wait(lock, isFree);
  else if (!state.released.wait_until(lock, deadline, isFree))
    return false;
  // Reserved: the other threads of this process now wait on the condition, not on the file.
  state.owner = me;
  if (!state.fd.Valid()) {
    state.count = 1;
    return true;
  }
  lock.unlock();

  for (;;) {
    if (::flock(state.fd.Get(), LOCK_EX | LOCK_NB) == 0) {
      lock.lock();
      state.count = 1;
      return true;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    const Clock::time_point now = Clock::now();
    if (!forever && now >= deadline) break;
    std::this_thread::sleep_for(forever ? kPollStep : std::min<Clock::duration>(kPollStep, deadline - now));
  }
  lock.lock();
  state.owner = std::thread::id();
  lock.unlock();
  state.released.notify_one();
  return false;
}

void TMutex::Release() {
  TState& state = *state_;
  std::unique_lock<std::mutex> lock(state.guard);
  if (state.owner != std::this_thread::get_id() || state.count == 0 || state.pid != ::getpid()) return;
  if (--state.count > 0) return;
  if (state.fd.Valid()) ::flock(state.fd.Get(), LOCK_UN);
  state.owner = std::thread::id();
  lock.unlock();
  state.released.notify_one();
}

}  // namespace qm
