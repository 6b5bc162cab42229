// The drag of one kernel's text, shared by the kernel's panes: the dragged selection, its text
// once a partner asks for it, and the running drag's data object, which tells a drop on one of
// the panes that it is a drop onto the kernel's own text.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/control/KernelCodes.h"
#include "editor/control/SelectAnalyzer.h"
#include "editor/window/MOXDataObject.h"
#include "platform/rtl/MemoryStream.h"

namespace qm {

class TMOXKernel;

class TKernelDragState {
public:
  explicit TKernelDragState(TMOXKernel& kernel);
  // Ends a running drag: its data object may outlive the state in a partner's hands.
  ~TKernelDragState();
  // Deleted because data objects of a running drag render through the state by address.
  TKernelDragState(const TKernelDragState&) = delete;
  TKernelDragState& operator=(const TKernelDragState&) = delete;

  // Copies the selection and makes the drag's data object, its renderers bound to this state.
  std::shared_ptr<TMOXDataObject> Begin(const TSelectAnalyzer& selection);
  // Forgets the text and the data object; a partner still holding the object gets nothing more.
  void End();

  // The drag's own data object while a drag runs.
  bool IsOwnDrag(const TDataObject* data) const { return data && data == dataObject_.get(); }
  bool Dragging() const { return dataObject_ != nullptr; }
  // Whether a position lies inside the dragged selection; rows beyond the document count as
  // its last row.
  bool InsideSelection(TLinePosition pos);
  TSelectAnalyzer& Selection() { return selection_; }

  // A drop on this kernel's panes moved the dragged text itself: the source deletes nothing.
  bool MovedWithin = false;
  // The document changed while the drag ran: the dragged range no longer names the dragged
  // text, which was kept as it was just before the change.
  bool TextChanged() const { return textChanged_; }

  // The drag's text in one format: stream text, Unicode text or ANSI text (UTF-8 here).
  void RenderGlobal(uint16_t format, TStgMedium& medium);
  void RenderStream(uint16_t format, TStgMedium& medium);

private:
  // The dragged range's UTF-16 text, made on the first request.
  TMemoryStream& Text();
  bool InsideRowRange(int32_t row, int32_t offset, TLinePosition start, TLinePosition end);
  void KernelView(TViewCode code, intptr_t value);

  TMOXKernel& kernel_;
  TSelectAnalyzer selection_;
  std::shared_ptr<TMemoryStream> text_;
  std::shared_ptr<TMOXDataObject> dataObject_;
  bool textChanged_ = false;
};

}  // namespace qm
