// The editor's process-wide objects: made by one explicit initialisation after the application
// object exists and freed in reverse order at its end, never by static constructors.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "editor/control/SmoothScrollThread.h"
#include "editor/draw/ShareWorkMemory.h"
#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(EEditorServicesError, Exception);

class TEditorServices {
public:
  using TSmoothScrollFactory = std::function<std::unique_ptr<TSmoothScrollThread>()>;

  // Raises EEditorServicesError when another initialisation is alive.
  explicit TEditorServices(TSmoothScrollFactory smoothScrollFactory = {});
  ~TEditorServices();
  // Deleted because there is one per process.
  TEditorServices(const TEditorServices&) = delete;
  TEditorServices& operator=(const TEditorServices&) = delete;

  // The live initialisation; raises EEditorServicesError when there is none.
  static TEditorServices& Current();
  static bool Initialized();

  TShareWorkMemory& WorkMemory() { return *workMemory_; }

  // Every controller takes a reference when it is made and gives it back when it goes; the
  // thread is made at the first reference and freed after the last. Null without a factory.
  TSmoothScrollThread* AcquireSmoothScrollThread();
  void ReleaseSmoothScrollThread();
  int32_t SmoothScrollReferences() const { return smoothScrollReferences_; }

private:
  TSmoothScrollFactory smoothScrollFactory_;
  std::unique_ptr<TShareWorkMemory> workMemory_;
  std::unique_ptr<TSmoothScrollThread> smoothScroll_;
  int32_t smoothScrollReferences_ = 0;
};

}  // namespace qm
