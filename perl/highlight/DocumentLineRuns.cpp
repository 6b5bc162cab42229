// One record's runs with their columns.
#include "perl/highlight/DocumentLineRuns.h"

#include <algorithm>

#include "editor/document/MOXDocument.h"

namespace qm {

void TDocumentLineRuns::Parse(TMOXDocument& document, int32_t line) {
  // Stays -1 until both vectors are filled, so an exception midway does not leave the record
  // looking parsed.
  line_ = -1;
  const TLineRecord& record = *document.GetLineRecord(line);
  uint32_t nextStartWord = 0;
  if (record.EndKind != kEndOfDocument && line + 1 < document.LineCount())
    nextStartWord = document.GetLineRecord(line + 1)->StartWord();
  runs_.resize(static_cast<size_t>(RunCapacityFor(record)));
  const int32_t count = document.ParseLine(line, nextStartWord, runs_.data(), static_cast<int32_t>(runs_.size()));
  // Keeps at least one run even for a count of 0, because RunAt starts its search at the second
  // element.
  runs_.resize(static_cast<size_t>(std::clamp<int32_t>(count, 1, static_cast<int32_t>(runs_.size()))));
  starts_.resize(runs_.size());
  int32_t column = 0;
  for (size_t i = 0; i < runs_.size(); ++i) {
    starts_[i] = column;
    column += std::max(runs_[i].Length, 0);
  }
  line_ = line;
}

int32_t TDocumentLineRuns::RunAt(int32_t column) const {
  // The first run ending after the column; empty runs never hold one.
  const auto found = std::upper_bound(starts_.begin() + 1, starts_.end(), column);
  // With starts 0, 4, 4 and 9, column 4 gives run 2, passing over the empty run 1, and column 20
  // gives run 3.
  return static_cast<int32_t>(found - starts_.begin()) - 1;
}

}  // namespace qm
