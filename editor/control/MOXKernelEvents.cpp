// The kernel's handling of the document's notifications, before the views and the window hear
// of them.
#include "editor/control/MOXKernel.h"

namespace qm {

// Brings the kernel's own state up to date on each document notification, then passes it to the
// views and last to the window's hooks. By then the row layout, undo records, markers and load
// count already fit the event. ReplaceStart and LinesChanged also send view codes of their own
// before the common broadcast.
void TMOXKernel::DocumentEventHandler(TDocumentNotify code, intptr_t param) {
  switch (code) {
    case TDocumentNotify::ClearStart:
      lineAnalyzer_.SetDocument(document_.get());
      recorder_->Clear();
      markers_.Clear();
      break;
    case TDocumentNotify::ReplaceStart: {
      TViewRowRange range{static_cast<int32_t>(param), 0};
      BroadcastToViews(TViewCode::ReplaceWillStart, reinterpret_cast<intptr_t>(&range));
      // Views get the range by address and may write to it, so it is reset before the second
      // round.
      range = {static_cast<int32_t>(param), 0};
      BroadcastToViews(TViewCode::ReplaceWillStartAfter, reinterpret_cast<intptr_t>(&range));
      break;
    }
    case TDocumentNotify::LinesChanged: {
      lineAnalyzer_.SetDocument(document_.get());
      BroadcastToViews(TViewCode::LinesChanged, param);
      UpdateNumberWidth();
      // If one row at index 10 became three, the markers are told index 10, old count 1, new count
      // 3.
      const TDPUpdateLine& change = UpdateLineOf(param);
      markers_.RowsReplaced(change.Index, change.OldCount, change.NewCount);
      break;
    }
    case TDocumentNotify::LoadStart:
      ++loadNesting_;
      break;
    case TDocumentNotify::LoadEnd:
      // While the count is above 0, Reformat returns at once. It drops before the broadcast, so
      // views hearing the last LoadEnd find Loading() false.
      if (loadNesting_ > 0) --loadNesting_;
      break;
    case TDocumentNotify::LinesAnalyzed:
      lineAnalyzer_.SetDocument(document_.get());
      break;
    case TDocumentNotify::ReplaceEnd:
      break;
  }
  // The code's number is passed on unchanged, so the values of TDocumentNotify must also make
  // sense as TViewCode.
  BroadcastToViews(static_cast<TViewCode>(code), param);
  CallDocumentHooks(code, param);
}

void TMOXKernel::CallDocumentHooks(TDocumentNotify code, intptr_t param) {
  switch (code) {
    case TDocumentNotify::ReplaceStart:
      if (BeginUpdateHook) BeginUpdateHook(this, static_cast<int32_t>(param));
      break;
    case TDocumentNotify::ReplaceEnd:
      if (EndUpdateHook) EndUpdateHook(this);
      break;
    case TDocumentNotify::LinesChanged:
      if (UpdateHook) UpdateHook(this, UpdateLineOf(param));
      break;
    case TDocumentNotify::LinesAnalyzed:
      if (AnalyzeHook) AnalyzeHook(this, AnalyzeLineOf(param));
      break;
    default:
      break;
  }
}

}  // namespace qm
