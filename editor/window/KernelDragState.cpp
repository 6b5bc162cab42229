// The drag of one kernel's text.
#include "editor/window/KernelDragState.h"

#include <algorithm>

#include "editor/control/MOXKernel.h"
#include "editor/window/MOXClipFormats.h"
#include "editor/window/MOXClipText.h"

namespace qm {

namespace {

// Holds one drag's selection and hands its text to a partner that asks for it. Begin copies the
// selection, listens to the kernel and binds the two renderers; End undoes all of that. The text
// is read from the document at the first request or just before the first change to the document,
// whichever comes first, and every format is made from that one copy. Drop positions are tested
// against the copied selection.
int32_t AppendUnits(void* data, const void* buffer, int32_t count) {
  return static_cast<int32_t>(static_cast<TMemoryStream*>(data)->Write(buffer, std::max(count, 0)));
}

std::u16string Units(const TMemoryStream& stream) { return DecodePlaneText(stream.View()); }

}  // namespace

TKernelDragState::TKernelDragState(TMOXKernel& kernel) : kernel_(kernel) { selection_.SetDocument(&kernel.Document()); }

TKernelDragState::~TKernelDragState() { End(); }

std::shared_ptr<TMOXDataObject> TKernelDragState::Begin(const TSelectAnalyzer& selection) {
  // A drag still running is closed first, so its object loses its renderers and the kernel view is
  // not added twice.
  End();
  selection_.Assign(selection);
  dataObject_ = std::make_shared<TMOXDataObject>();
  // Heard for as long as the drag's object is kept.
  kernel_.AddView(TViewHandler::Of<&TKernelDragState::KernelView>(this));
  dataObject_->OnRenderGlobal = TMOXDataObject::TRenderer::Of<&TKernelDragState::RenderGlobal>(this);
  dataObject_->OnRenderStream = TMOXDataObject::TRenderer::Of<&TKernelDragState::RenderStream>(this);
  return dataObject_;
}

void TKernelDragState::End() {
  // The view is registered only together with a data object, so it is removed only when there is
  // one. This also lets End run twice or without a drag.
  if (dataObject_) {
    dataObject_->OnRenderGlobal = {};
    dataObject_->OnRenderStream = {};
    kernel_.RemoveView(TViewHandler::Of<&TKernelDragState::KernelView>(this));
  }
  dataObject_.reset();
  text_.reset();
  MovedWithin = false;
  textChanged_ = false;
}

// Told before the document changes: the dragged text is read while the range still names it.
void TKernelDragState::KernelView(TViewCode code, intptr_t) {
  // Only the first change counts: after it the range may name other text, and the copy is already
  // made.
  if (textChanged_ || !dataObject_) return;
  if (code != TViewCode::DocClearStart && code != TViewCode::DocReplaceStart && code != TViewCode::DocLoadStart) return;
  // Called for its effect: it fills text_, which later requests then get without reading the
  // document again.
  Text();
  textChanged_ = true;
}

TMemoryStream& TKernelDragState::Text() {
  if (!text_) {
    text_ = std::make_shared<TMemoryStream>();
    TLinePosition start, end;
    selection_.GetRange(start, end);
    kernel_.Document().ReadText(start, end, &AppendUnits, text_.get());
  }
  return *text_;
}

void TKernelDragState::RenderGlobal(uint16_t format, TStgMedium& medium) {
  if (format == PlaneTextFormat())
    medium.Global = Text().ToString();
  else if (format == CF_UNICODETEXT)
    medium.Global = UnicodeTextBlock(Units(Text()));
  else if (format == CF_TEXT)
    medium.Global = AnsiTextBlock(Units(Text()));
}

void TKernelDragState::RenderStream(uint16_t format, TStgMedium& medium) {
  if (format == PlaneTextFormat()) {
    // The drag's own text, not a copy: it lives until the drag ends.
    Text();
    medium.Stream = text_;
  } else if (format == CF_UNICODETEXT) {
    medium.Stream = std::make_shared<TMemoryStream>(UnicodeTextBlock(Units(Text())));
  } else if (format == CF_TEXT) {
    medium.Stream = std::make_shared<TMemoryStream>(AnsiTextBlock(Units(Text())));
  }
  // Writing left the position at the end, so a partner would read nothing without this rewind.
  if (medium.Stream) medium.Stream->SetPosition(0);
}

bool TKernelDragState::InsideRowRange(int32_t row, int32_t offset, TLinePosition start, TLinePosition end) {
  if (row < start.Index || row > end.Index) return false;
  if (row == start.Index && offset < start.Offset) return false;
  // Both ends count as inside: for a range from offset 4 to 9 on one row, 4 and 9 pass while 3 and
  // 10 do not.
  if (row == end.Index && offset > end.Offset) return false;
  return true;
}

bool TKernelDragState::InsideSelection(TLinePosition pos) {
  if (selection_.Mode() == TSelectionMode::None) return false;
  // An empty document gives 0 here, not -1, because clamp needs an upper bound no smaller than its
  // lower one.
  const int32_t lastRow = std::max(kernel_.Document().LineCount() - 1, 0);
  const int32_t row = std::clamp(pos.Index, 0, lastRow);
  TLinePosition start, end;
  selection_.GetRange(start, end);
  if (selection_.Mode() == TSelectionMode::Box && (row == start.Index || row == end.Index)) {
    // A box's first and last rows are covered only between the box's offsets on that row.
    int32_t from = 0, to = 0;
    if (!selection_.RowSelRange(row, from, to)) return false;
    if (row == start.Index) start.Offset = from;
    if (row == end.Index) end.Offset = to;
  }
  return InsideRowRange(row, pos.Offset, start, end);
}

}  // namespace qm
