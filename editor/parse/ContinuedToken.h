// Marks the lines that a token covers once the token, begun on an earlier line, has completed:
// what the document's token callback does with the line records, so that any of those lines can
// be parsed again on its own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "editor/document/LineRecord.h"
#include "editor/parse/TokenRun.h"

namespace qm {

// recordAt(i) returns the TLineRecord& of line i, 0 <= i < lineCount. The token's characters are
// the length characters that begin skip characters after (startLine, startColumn), line ends
// included. The first line gets ContinuedTo (and, when the token starts its line, its first run);
// every later line begins inside the token. Positions outside the document are clipped.
template <class RecordAt>
void WriteContinuedToken(RecordAt&& recordAt, int32_t lineCount, int32_t startLine, int32_t startColumn, int32_t skip,
                         int32_t length, uint32_t runWord) {
  auto saturated = [](int64_t value) {
    return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<uint16_t>::max()));
  };
  if (lineCount <= 0 || startLine < 0 || startLine >= lineCount) return;
  const uint16_t id = RunTokenId(runWord);
  int32_t line = startLine;
  int64_t column = int64_t{std::max(startColumn, 0)} + std::max(skip, 0);
  while (line + 1 < lineCount && column >= recordAt(line).CharCount()) {
    column -= recordAt(line).CharCount();
    ++line;
  }
  int64_t left = std::max(length, 0);
  for (bool first = true; left > 0 && line < lineCount; ++line, column = 0, first = false) {
    TLineRecord& record = recordAt(line);
    const int64_t full = record.CharCount();
    const int64_t taken = std::min(left, std::max<int64_t>(full - column, 0));
    left -= taken;
    // A token that reaches the line end completes on the next line, which then begins inside it.
    const bool reachesEnd = column + taken == full;
    if (first) {
      if (reachesEnd) record.ContinuedTo = saturated(taken);
      // The line's first run may already be another token: one continued from the line before,
      // or an empty token at column 0 that fixes the state this token starts in.
      const bool plainStart = record.TokenWord == 0;
      if (column == 0 && (plainStart || record.TokenWord == id)) {
        record.ContinuedFrom = saturated(taken);
        record.TokenWord = id;
      } else if (plainStart && record.ContinuedFrom > column) {
        // The line begins with plain text up to this token.
        record.ContinuedFrom = saturated(column);
      }
    } else {
      record.ContinuedFrom = saturated(taken);
      record.TokenWord = static_cast<uint16_t>(id | kContinuedTokenBit);
      if (reachesEnd) record.ContinuedTo = saturated(taken);
    }
  }
}

}  // namespace qm
