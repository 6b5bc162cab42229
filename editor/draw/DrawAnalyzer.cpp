// Draw analyzers.
#include "editor/draw/DrawAnalyzer.h"

#include <cstdint>

namespace qm {

// Turns a row into one draw kind per character in a buffer reused from row to row. Prepare
// validates the arguments, sets count_ and grows the buffer when needed, so it must run before
// Analyze writes entries. Entries from count_ on are leftovers.
void TDrawAnalyzer::SetCapacity(int32_t n) {
  attributes_.assign(n < 0 ? 0 : static_cast<size_t>(n) + 1, 0);
  count_ = 0;
}

bool TDrawAnalyzer::Prepare(const char16_t* text, int32_t count, TLineEndKind endKind) {
  if (count < 0) throw EDrawAnalyzerError::Fmt("row of %d characters", count);
  if (count > 0 && !text) throw EDrawAnalyzerError::Fmt("row of %d characters without text", count);
  if (endKind >= kLineEndKindCount) throw EDrawAnalyzerError::Fmt("unknown line end kind %d", int{endKind});
  const bool hasEnd = endKind != kEndContinued && endKind != kEndNone;
  // The extra line-end entry would overflow count_.
  if (hasEnd && count == INT32_MAX) throw EDrawAnalyzerError::Fmt("row of %d characters", count);
  count_ = count + (hasEnd ? 1 : 0);
  if (static_cast<size_t>(count_) > attributes_.size()) attributes_.resize(static_cast<size_t>(count_));
  return count_ > 0;
}

void TDrawAnalyzerStd::Analyze(const char16_t* text, int32_t count, TLineEndKind endKind) {
  if (!Prepare(text, count, endKind)) return;
  for (int32_t i = 0; i < count; ++i) {
    TDrawKind kind = TDrawKind::Text;
    if (text[i] == u'\t') kind = TDrawKind::Tab;
    if (text[i] == u' ') kind = TDrawKind::Space;
    if (text[i] == u'\u3000') kind = TDrawKind::WideSpace;
    attributes_[static_cast<size_t>(i)] = static_cast<uint32_t>(kind);
  }
  // Prepare added an entry for a line end, and its index is count. Only the end of the document
  // gets EndOfFile; the other line ends become Return.
  if (count_ > count)
    attributes_[static_cast<size_t>(count)] =
        static_cast<uint32_t>(endKind == kEndOfDocument ? TDrawKind::EndOfFile : TDrawKind::Return);
}

}  // namespace qm
