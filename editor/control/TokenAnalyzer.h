// The editor's word questions about a document: where the next or previous word starts, which
// range a double click selects, and which token lies at a position.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/document/MOXDef.h"
#include "editor/document/MOXDocReader.h"
#include "editor/parse/TokenRun.h"

namespace qm {

class TTokenAnalyzer : public TMOXRawDocReader {
public:
  // Positions handed to the operations below must name a record of the document (else
  // EMOXDocumentError); their columns are clamped to the record. Without a document every
  // position is left as it is.

  virtual void NextWord(TLinePosition pos, TLinePosition& newPos) = 0;
  virtual void PrevWord(TLinePosition pos, TLinePosition& newPos) = 0;
  virtual void GetWordRange(TLinePosition pos, TLinePosition& startPos, TLinePosition& endPos) = 0;

  // The kernel's work memory, not owned; null detaches. A line that needs more runs than it
  // holds is parsed into the analyzer's own buffer.
  void SetRunBuffer(TTokenRun* runs, int32_t capacity);

  // The run word of the run of pos's record that holds the column, with the run's ends on
  // that record. Needs the document's parser package.
  void GetTokenAt(TLinePosition pos, uint32_t& word, TLinePosition& startPos, TLinePosition& endPos);
  // Moves an end that lies at its record's full length (text and line end) on over the
  // records that begin inside the same continued token; the column ends within the text.
  void ExtendTokenEnd(TLinePosition& endPos);
  // Moves a start at column 0 back over the records of a token continued from earlier ones.
  void ExtendTokenStart(TLinePosition& startPos);

protected:
  // pos with its index checked and its column clamped to the record's text.
  TLinePosition CheckedPosition(TLinePosition pos);

private:
  TTokenRun* runBuffer_ = nullptr;
  int32_t runCapacity_ = 0;
  std::vector<TTokenRun> ownRuns_;
};

}  // namespace qm
