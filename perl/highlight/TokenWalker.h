// Visits the tokens of a document one by one, forwards or backwards across lines, a token
// that continues over line ends counting once.
#pragma once

#include <cstdint>

#include "editor/document/MOXDef.h"
#include "editor/document/MOXDocReader.h"
#include "perl/highlight/DocumentLineRuns.h"
#include "platform/rtl/Method.h"

namespace qm {

struct TWalkedToken {
  uint32_t Word = 0;  // the run word of its first part
  int64_t Length = 0;  // characters, line ends included
  TLinePosition Start;
  // After the token; a token that takes in its line end ends at the next line's start.
  TLinePosition End;
};

class TTokenWalker;

// Clear goOn to end the walk after this token.
using TWalkedTokenEvent = TMethod<void(TTokenWalker& walker, bool& goOn, const TWalkedToken& token)>;

class TTokenWalker : public TMOXRawDocReader {
public:
  TWalkedTokenEvent OnToken;

  // From the token holding pos on; pos becomes the end of the last token visited. The
  // document needs a parser package.
  void WalkForward(TLinePosition& pos);
  // From the token holding the character before pos back; pos becomes the start of the last
  // token visited.
  void WalkBackward(TLinePosition& pos);

protected:
  virtual void Token(bool& goOn, const TWalkedToken& token) {
    if (OnToken) OnToken(*this, goOn, token);
  }

private:
  // Parses pos's line; the run holding pos.
  int32_t RunHolding(TLinePosition pos);
  // Moves the current run back to the first part of the token it belongs to.
  void ToFirstPart(int32_t& run);
  // The token whose first part is the current run, its later parts taken in; the current run
  // becomes its last part.
  TWalkedToken Gather(int32_t& run);
  // To the next run or the previous one, over line ends; false at the document's end or start.
  bool StepForward(int32_t& run);
  bool StepBackward(int32_t& run);
  bool ContinuesOnNextLine(int32_t run);
  bool ContinuedFromPreviousLine(int32_t run);
  TLinePosition PositionAfter(int32_t line, int32_t column);

  TDocumentLineRuns runs_;
};

}  // namespace qm
