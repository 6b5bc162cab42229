// Drag and drop of a pane's text: the pane's registration and the drag of its selection.
#include "editor/window/PaneDragDrop.h"

#include <QDropEvent>
#include <QMimeData>

#include "editor/control/MOXControler.h"
#include "editor/control/MOXKernel.h"
#include "editor/window/MOXDropSource.h"
#include "platform/gui/DragDrop.h"
#include "platform/gui/Pane.h"

namespace qm {

namespace {

constexpr char kFileListMime[] = "text/uri-list";

// Ignores drags that carry files before the pane's drop target sees them, so that Qt hands
// them on to the pane's parents (the window's file drop).
class TFileListRefusal : public QObject {
protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData() || !drop->mimeData()->hasFormat(kFileListMime)) return false;
        drop->ignore();
        return true;
      }
      default:
        return false;
    }
  }
};

// Ends the drag whatever the loop does: the text and data object go, the caret comes back.
// Nothing is touched when the pane's drag and drop went during the loop: it ended the drag then.
class TDragScope {
public:
  TDragScope(std::weak_ptr<const int> life, bool& dragging, TKernelDragState& state, TCaretControler* caret)
      : life_(std::move(life)), dragging_(dragging), state_(state), caret_(caret) {
    dragging_ = true;
    if (caret_) caret_->Hide();
  }
  ~TDragScope() {
    if (life_.expired()) return;
    dragging_ = false;
    state_.End();
    if (caret_) caret_->Show();
  }
  TDragScope(const TDragScope&) = delete;
  TDragScope& operator=(const TDragScope&) = delete;

private:
  std::weak_ptr<const int> life_;
  bool& dragging_;
  TKernelDragState& state_;
  TCaretControler* caret_;
};

}  // namespace

TPaneDragDrop::TPaneDragDrop(TPane& pane, TMOXControler& controler, TKernelDragState& state)
    : pane_(pane),
      controler_(controler),
      state_(state),
      target_(std::make_shared<TMOXDropTarget>()),
      fileListRefusal_(std::make_unique<TFileListRefusal>()),
      dropCaret_(new TDropCaret(&pane)) {
  SetDragLoop({});
  target_->OnDragEnter = TDropTarget::TDragEvent::Of<&TPaneDragDrop::DragEnter>(this);
  target_->OnDragOver = TDropTarget::TDragEvent::Of<&TPaneDragDrop::DragOver>(this);
  target_->OnDragLeave = TDropTarget::TLeaveEvent::Of<&TPaneDragDrop::DragLeave>(this);
  target_->OnDrop = TDropTarget::TDragEvent::Of<&TPaneDragDrop::Drop>(this);
  RegisterDragDrop(&pane_, target_);
  // Installed after the target's binding so that it sees each event first.
  pane_.installEventFilter(fileListRefusal_.get());
}

TPaneDragDrop::~TPaneDragDrop() {
  // Gone inside our own drag loop: partners get no more text and the kernel may drag again.
  if (dragging_) state_.End();
  pane_.removeEventFilter(fileListRefusal_.get());
  RevokeDragDrop(&pane_);
  // The target may outlive us in a drag that is still running.
  target_->OnDragEnter = {};
  target_->OnDragOver = {};
  target_->OnDragLeave = {};
  target_->OnDrop = {};
  delete dropCaret_.data();
}

void TPaneDragDrop::SetDragLoop(TDragLoop loop) {
  if (loop) {
    dragLoop_ = std::move(loop);
    return;
  }
  dragLoop_ = [this](const std::shared_ptr<TDataObject>& data, TDropSource& source, uint32_t okEffects,
                     uint32_t& effect) { return DoDragDrop(data, source, okEffects, &pane_, effect); };
}

void TPaneDragDrop::StartDrag() {
  // A box would travel as the stream text between its corners, and a move would then delete
  // other text than it inserted.
  if (state_.Dragging() || controler_.Selection().Mode() != TSelectionMode::Stream) return;
  const bool writeProtect = controler_.Kernel().Options.WriteProtect;
  // The pane may go during the loop, and this object with it.
  const std::weak_ptr<const int> life = life_;
  const TDragLoop loop = dragLoop_;
  TDragScope scope(life, dragging_, state_, controler_.CaretControler());
  const std::shared_ptr<TMOXDataObject> data = state_.Begin(controler_.Selection());
  TMOXDropSource source;
  uint32_t effect = DROPEFFECT_NONE;
  const uint32_t okEffects = writeProtect ? DROPEFFECT_COPY : DROPEFFECT_COPY | DROPEFFECT_MOVE;
  const HRESULT result = loop(data, source, okEffects, effect);
  if (life.expired()) return;
  // A move within this document has moved the text already.
  if (result == DRAGDROP_S_DROP && effect == DROPEFFECT_MOVE && !writeProtect && !state_.MovedWithin)
    controler_.DeleteSelection();
}

}  // namespace qm
