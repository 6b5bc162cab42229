// A mutex that is named across processes (a lock on a file in the runtime directory) or unnamed
// (within this process), re-entrant for the thread that owns it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"

namespace qm {

QM_DECLARE_EXCEPTION(EMutexError, Exception);

class TMutex : public TObject {
public:
  static constexpr uint32_t INFINITE = 0xFFFFFFFF;

  // An empty name gives a mutex of this process only. A named one locks the file
  // "<runtime directory>/<name>.lock"; when that cannot be made, raises EMutexError
  // "TMutex.Create(<name>)". initialOwner takes the mutex at once, but only when it is new.
  TMutex(bool initialOwner, const std::string& name);
  // Leaves ownership with the thread while another TMutex of the same name lives in this
  // process; the lock is given up when the last one goes.
  ~TMutex() override;
  // Deleted so that ownership is never split between copies.
  TMutex(const TMutex&) = delete;
  TMutex& operator=(const TMutex&) = delete;

  // True once the calling thread owns the mutex (again, when it owned it already), false when
  // timeoutMs passed first. A holder that died has released it, so that also counts as acquired.
  bool WaitFor(uint32_t timeoutMs);
  // Gives up one level of ownership; does nothing for a thread that does not own the mutex.
  void Release();

  // True when the lock file, or a TMutex of the same name in this process, existed before.
  bool AlreadyExists() const { return alreadyExists_; }
  const std::string& Name() const { return name_; }

  // The ownership of one name in this process; shared by every TMutex of that name so that
  // ownership belongs to a thread, not to an object.
  struct TState;

private:
  void Attach();

  bool alreadyExists_ = false;
  std::string name_;
  std::shared_ptr<TState> state_;
};

}  // namespace qm
