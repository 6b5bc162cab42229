// The plain-text parser package and the document drive shared by every package.
#include "editor/document/MOXParserPackage.h"

#include <algorithm>

#include "editor/document/MOXDocument.h"

namespace qm {

TMOXTokenParseProcesser::TMOXTokenParseProcesser() {
  AddTable();
  Compile();
}

const TProcesserClass& TMOXTokenParseProcesser::Class() {
  static const TProcesserClass processerClass{"TMOXTokenParseProcesser", []() -> std::unique_ptr<TTokenParseProcesser> {
                                                return std::make_unique<TMOXTokenParseProcesser>();
                                              }};
  return processerClass;
}

namespace {

// The token callback is the document's only while an analysis runs.
class TTokenCallbackScope {
public:
  TTokenCallbackScope(TTokenParseProcesser& processer, TTokenCallback callback) : processer_(processer) {
    processer_.SetTokenCallback(callback);
  }
  ~TTokenCallbackScope() { processer_.SetTokenCallback(TTokenCallback()); }
  TTokenCallbackScope(const TTokenCallbackScope&) = delete;
  TTokenCallbackScope& operator=(const TTokenCallbackScope&) = delete;

private:
  TTokenParseProcesser& processer_;
};

}  // namespace

void TMOXParserPackage::Analyze(TDPAnalyzeLine& range, uint32_t startWord) {
  if (!document_) {
    range.Count = 0;
    return;
  }
  TMOXDocument& document = *document_;
  Select();
  TTokenParseProcesser& processer = Processer();
  const TTokenCallbackScope scope(processer, document.TokenCallback());
  BeginAnalyze(range);
  const int32_t lines = document.LineCount();
  range.Index = std::clamp(range.Index, 0, lines - 1);
  const int32_t count = range.Count < 0 ? lines - range.Index : std::min(range.Count, lines - range.Index);
  processer.BeginParse(range.Index, startWord);
  int32_t line = range.Index;
  for (; line < range.Index + count; ++line) document.AnalyzeRow(processer, line);
  for (; line < lines; ++line) {
    const TLineRecord record = *document.GetLineRecord(line);
    if (!NeedReparse(line, record, processer.CurrentWord())) break;
    document.AnalyzeRow(processer, line);
  }
  range.Count = line - range.Index;
  EndAnalyze(range);
}

void TMOXParserPackage::ExtendRange(int32_t& index, int32_t& count) {
  if (!document_) return;
  while (index >= 1 && index < document_->LineCount() &&
         (document_->GetLineRecord(index)->TokenWord & kContinuedTokenBit) != 0) {
    --index;
    if (count >= 0) ++count;  // -1 already reaches the end
  }
}

bool TMOXParserPackage::NeedReparse(int32_t /*index*/, const TLineRecord& record, uint32_t word) {
  if ((record.TokenWord & kContinuedTokenBit) != 0) return true;
  if (record.StartState == RunState(word)) return (word & 0xFFFF) != 0;
  return true;
}

}  // namespace qm
