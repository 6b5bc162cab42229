// The target side of a drag.
#include "platform/gui/DropTarget.h"

#include "platform/gui/KeyState.h"

namespace qm {

// Tracks one dragged object over a target: enter keeps it if it offers an accepted format, leave
// and drop let it go. Enter, move and drop pass through Choose, which picks an effect from the
// modifier keys and then lets the event handler change it.
TDropTarget::TDropTarget(std::vector<TFormatEtc> accepted) : accepted_(std::move(accepted)) {}

TDropTarget::~TDropTarget() = default;

void TDropTarget::Choose(uint32_t keyState, QPoint point, uint32_t& effect, const TDragEvent& event) {
  // A refused object gets no event, just an effect of none.
  if (!current_) {
    effect = DROPEFFECT_NONE;
    return;
  }
  effect = ChooseEffect(keyState, effect);
  if (event) event(current_.get(), keyState, effect, point);
}

HRESULT TDropTarget::DragEnter(const std::shared_ptr<TDataObject>& data, uint32_t keyState, QPoint point,
                               uint32_t& effect) {
  // Reset first, so that an object left from an earlier drag is not used when this one is refused.
  current_.reset();
  if (data)
    for (const TFormatEtc& format : accepted_)
      if (data->QueryGetData(format) == S_OK) {
        current_ = data;
        break;
      }
  Choose(keyState, point, effect, OnDragEnter);
  return S_OK;
}

HRESULT TDropTarget::DragOver(uint32_t keyState, QPoint point, uint32_t& effect) {
  Choose(keyState, point, effect, OnDragOver);
  return S_OK;
}

HRESULT TDropTarget::DragLeave() {
  current_.reset();
  if (OnDragLeave) OnDragLeave(this);
  return S_OK;
}

HRESULT TDropTarget::Drop(const std::shared_ptr<TDataObject>& data, uint32_t keyState, QPoint point,
                          uint32_t& effect) {
  current_ = data;
  // The dragged object is let go even when the drop handler fails.
  struct TRelease {
    std::shared_ptr<TDataObject>& current;
    ~TRelease() { current.reset(); }
  } release{current_};
  Choose(keyState, point, effect, OnDrop);
  return S_OK;
}

uint32_t TDropTarget::ChooseEffect(uint32_t keyState, uint32_t effect) {
  const bool ctrl = keyState & MK_CONTROL, shift = keyState & MK_SHIFT;
  if (ctrl && shift) {
    if (AcceptLink) return DROPEFFECT_LINK;
    if (AcceptCopy) return DROPEFFECT_COPY;
    if (AcceptMove) return DROPEFFECT_MOVE;
  } else if (ctrl) {
    if (AcceptCopy) return DROPEFFECT_COPY;
    if (AcceptMove) return DROPEFFECT_MOVE;
  } else if (shift) {
    if (AcceptMove) return DROPEFFECT_MOVE;
    if (AcceptCopy) return DROPEFFECT_COPY;
  }
  // With no modifier the whole incoming set stays, such as copy and move together, for the handler
  // to narrow.
  return effect;
}

}  // namespace qm
