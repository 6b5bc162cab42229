// Keeps a search range's end on its text across replacements.
#include "editor/search/SearchRange.h"

#include <algorithm>
#include <limits>

#include "editor/document/MOXDocument.h"
#include "editor/search/TextSearcher.h"

namespace qm {

void TSearchRange::SetRange(TLinePosition startPos, TLinePosition endPos) {
  if (Document() == nullptr) throw ETextSearcherError("TSearchRange.SetRange without a document");
  TMOXDocument& document = *Document();
  document.CheckLinePosition(startPos);
  document.CheckLinePosition(endPos);
  if (CompareLinePosition(startPos, endPos) > 0) std::swap(startPos, endPos);
  start_ = startPos;
  end_ = endPos;
  tail_ = UnitsToLineEnd();
  inUse_ = true;
}

int64_t TSearchRange::UnitsToLineEnd() {
  TMOXDocument& document = *Document();
  const TLineRecord* record = document.GetLineRecord(end_.Index);
  int64_t units = record->Length - end_.Offset;
  for (int32_t row = end_.Index + 1; record->EndKind == kEndContinued && row < document.LineCount(); ++row) {
    record = document.GetLineRecord(row);
    units += record->Length;
  }
  return units;
}

void TSearchRange::DocumentDidChangeLines(const TDPUpdateLine& change) {
  TMOXDocument* document = Document();
  if (!inUse_ || document == nullptr || change.Index > end_.Index) return;
  if (change.Index + change.OldCount <= end_.Index) {
    end_.Index += change.NewCount - change.OldCount;
  } else {
    // The changed rows run to the end of the end's logical line, and the text from the end to
    // there was kept: only its distance from that line end still names the same text.
    const int32_t lastRow = std::clamp(change.Index + change.NewCount - 1, 0, document->LineCount() - 1);
    const TLinePosition lineEnd{lastRow, document->GetLineRecord(lastRow)->Length};
    const auto back = static_cast<int32_t>(std::min<int64_t>(tail_, std::numeric_limits<int32_t>::max()));
    document->MovePosition(lineEnd, -back, end_);
    // A replacement that also took text after the end leaves the end no earlier than its rows.
    const TLinePosition changeStart{std::min(change.Index, lastRow), 0};
    if (CompareLinePosition(end_, changeStart) < 0) end_ = changeStart;
  }
  document->ClampPosition(end_);
  tail_ = UnitsToLineEnd();
}

}  // namespace qm
