// What lies beside a place in a document's text, for the checks a search makes at the two ends
// of a match: a unit of a row's text, a line end, or the edge of the document.
#pragma once

#include <cstdint>

#include "editor/document/MOXDef.h"
#include "editor/document/SurrogatePair.h"

namespace qm {

class TMOXDocument;

enum class TNeighbourKind : uint8_t { Edge, LineEnd, Text };

struct TNeighbour {
  TNeighbourKind Kind = TNeighbourKind::Edge;
  char16_t Unit = 0;  // for Text only
};

// Rows that end without line-end characters (wrapped rows) are looked through, so the answer is
// the same at the end of such a row and at the start of the next.
TNeighbour UnitBefore(TMOXDocument& document, const TLinePosition& pos);
TNeighbour UnitAfter(TMOXDocument& document, const TLinePosition& pos);

// Only TAB and space separate words; line ends and the document's edges also bound them. A CR
// or LF that a document read from a file keeps as text (it differs from the file's line end) is
// a line-end character all the same, which the caret's word moves also stop at.
inline bool IsWordSeparator(char16_t unit) { return unit == u'\t' || unit == u' '; }
inline bool BoundsWord(const TNeighbour& neighbour) {
  return neighbour.Kind != TNeighbourKind::Text || IsWordSeparator(neighbour.Unit) || neighbour.Unit == u'\r' ||
         neighbour.Unit == u'\n';
}

}  // namespace qm
