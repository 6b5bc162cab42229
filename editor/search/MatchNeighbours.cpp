// Looks up the unit before or after a position, walking over rows that wrap without a line end.
#include "editor/search/MatchNeighbours.h"

#include "editor/document/MOXDocument.h"

namespace qm {

namespace {

TNeighbour TextUnit(TMOXDocument& document, int32_t row, int32_t offset) {
  // The record's text pointer lives only until the next call on the store.
  return {TNeighbourKind::Text, document.GetLine(row)->Text[offset]};
}

}  // namespace

TNeighbour UnitBefore(TMOXDocument& document, const TLinePosition& pos) {
  if (pos.Offset > 0) return TextUnit(document, pos.Index, pos.Offset - 1);
  for (int32_t row = pos.Index - 1; row >= 0; --row) {
    const TLineRecord& record = *document.GetLineRecord(row);
    if (kLineEndChars[record.EndKind] > 0) return {TNeighbourKind::LineEnd};
    if (record.Length > 0) return TextUnit(document, row, record.Length - 1);
  }
  return {};
}

TNeighbour UnitAfter(TMOXDocument& document, const TLinePosition& pos) {
  const TLineRecord& record = *document.GetLineRecord(pos.Index);
  if (pos.Offset < record.Length) return TextUnit(document, pos.Index, pos.Offset);
  if (kLineEndChars[record.EndKind] > 0) return {TNeighbourKind::LineEnd};
  for (int32_t row = pos.Index + 1; row < document.LineCount(); ++row) {
    const TLineRecord& next = *document.GetLineRecord(row);
    if (next.Length > 0) return TextUnit(document, row, 0);
    if (kLineEndChars[next.EndKind] > 0) return {TNeighbourKind::LineEnd};
  }
  return {};
}

}  // namespace qm
