// The runs of one line record of a document, tokenized once from its stored words, with the
// column at which each run begins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/parse/TokenRun.h"

namespace qm {

class TMOXDocument;

class TDocumentLineRuns {
public:
  // Tokenizes the record through the document's parser package, passing the next record's
  // start word. The line must be in the document.
  void Parse(TMOXDocument& document, int32_t line);
  void Reset() { line_ = -1; }

  // The parsed record, -1 before the first Parse.
  int32_t Line() const { return line_; }
  int32_t Count() const { return static_cast<int32_t>(runs_.size()); }
  uint32_t Word(int32_t index) const { return runs_[static_cast<size_t>(index)].Word; }
  int32_t Start(int32_t index) const { return starts_[static_cast<size_t>(index)]; }
  int32_t End(int32_t index) const { return Start(index) + runs_[static_cast<size_t>(index)].Length; }
  // The run holding the column; a column past every run falls in the last.
  int32_t RunAt(int32_t column) const;

private:
  int32_t line_ = -1;
  std::vector<TTokenRun> runs_;
  std::vector<int32_t> starts_;
};

}  // namespace qm
