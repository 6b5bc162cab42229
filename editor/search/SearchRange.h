// The range a replace-all works through, kept on the same text while replacements inside it
// change the document.
#pragma once

#include <cstdint>

#include "editor/document/MOXDef.h"
#include "editor/document/MOXDocReader.h"
#include "editor/document/MOXDocumentEvents.h"

namespace qm {

class TSearchRange : public TMOXRawDocReader {
public:
  // Checks both positions against the document (EMOXDocumentError; ETextSearcherError without
  // one), orders them and puts the range in use.
  void SetRange(TLinePosition startPos, TLinePosition endPos);
  void ReleaseRange() { inUse_ = false; }
  bool InUse() const { return inUse_; }

  TLinePosition StartPos() const { return start_; }
  TLinePosition EndPos() const { return end_; }

  // The owner passes every change of rows while the range is in use. A change in rows before
  // the end's row moves it by the difference in rows. A change that takes in the end's row keeps
  // the end at the same distance from the end of its logical line, which holds for every edit
  // that lies before the end, as the replacements inside the range do.
  void DocumentDidChangeLines(const TDPUpdateLine& change);

private:
  // Units from the end to the end of its logical line's text.
  int64_t UnitsToLineEnd();

  TLinePosition start_;
  TLinePosition end_;
  int64_t tail_ = 0;
  bool inUse_ = false;
};

}  // namespace qm
