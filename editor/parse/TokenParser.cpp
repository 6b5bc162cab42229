// The base of every token recogniser.
#include "editor/parse/TokenParser.h"

#include "editor/parse/TokenParseProcesser.h"

namespace qm {

void TTokenParser::Reset() { ResetCounts(); }

char16_t TTokenParser::PrevChar() const { return processer_ != nullptr ? processer_->PrevChar() : 0; }

void TTokenParser::BeginCandidate() {
  GetPosition(startLine_, startColumn_);
  skip_ = 0;
}

void TTokenParser::MarkStart() { GetPosition(startLine_, startColumn_); }

void TTokenParser::SetKind(int32_t kind) {
  kind_ = kind;
  tokenId_ = static_cast<TTokenId>(idBase_ + kind);
}

void TTokenParser::GetPosition(int32_t& line, int32_t& column) const {
  line = processer_ != nullptr ? processer_->LineIndex() : 0;
  column = processer_ != nullptr ? processer_->Column() : 0;
}

}  // namespace qm
