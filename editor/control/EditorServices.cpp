// The editor's process-wide objects.
#include "editor/control/EditorServices.h"

namespace qm {

namespace {
// Holds the one live TEditorServices, which its constructor registers and its destructor removes,
// and lends out a smooth scroll thread by reference count.
TEditorServices* current = nullptr;
}

TEditorServices::TEditorServices(TSmoothScrollFactory smoothScrollFactory)
    : smoothScrollFactory_(std::move(smoothScrollFactory)) {
  // Raising here leaves the first object registered, as the destructor does not run for a failed
  // constructor.
  if (current) throw EEditorServicesError("the editor is initialised already");
  workMemory_ = std::make_unique<TShareWorkMemory>();
  current = this;
}

TEditorServices::~TEditorServices() {
  // Freed whatever the reference count; Current() still answers until both are gone.
  smoothScroll_.reset();
  workMemory_.reset();
  current = nullptr;
}

TEditorServices& TEditorServices::Current() {
  if (!current) throw EEditorServicesError("the editor is not initialised");
  return *current;
}

bool TEditorServices::Initialized() { return current != nullptr; }

TSmoothScrollThread* TEditorServices::AcquireSmoothScrollThread() {
  if (smoothScrollReferences_++ == 0 && smoothScrollFactory_) smoothScroll_ = smoothScrollFactory_();
  return smoothScroll_.get();
}

void TEditorServices::ReleaseSmoothScrollThread() {
  // A surplus release is ignored, so the count stays at 0 or above.
  if (smoothScrollReferences_ == 0) return;
  if (--smoothScrollReferences_ == 0) smoothScroll_.reset();
}

}  // namespace qm
