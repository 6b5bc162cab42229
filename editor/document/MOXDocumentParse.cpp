// The document's side of tokenizing: attaching a parser package, analysing rows for it, and
// tokenizing one row for painting and navigation.
#include "editor/document/MOXDocument.h"

#include <algorithm>

#include "editor/document/MOXParserPackage.h"
#include "editor/parse/ContinuedToken.h"

namespace qm {

namespace {

// Clears the row under analysis however the analysis ends.
class TAnalysedLineScope {
public:
  explicit TAnalysedLineScope(int32_t& line) : line_(line) {}
  ~TAnalysedLineScope() { line_ = -1; }
  TAnalysedLineScope(const TAnalysedLineScope&) = delete;
  TAnalysedLineScope& operator=(const TAnalysedLineScope&) = delete;

private:
  int32_t& line_;
};

}  // namespace

void TMOXDocument::SetParserPackage(TMOXParserPackage* package) {
  if (package == package_) return;
  if (package_) {
    package_->SetDocument(nullptr);
    package_->ClearEntries();
  }
  package_ = package;
  if (!package_) return;
  package_->SetDocument(this);
  package_->Select();
  // Offered the whole document, the package drops whatever it kept about other text.
  int32_t index = 0;
  int32_t count = LineCount();
  package_->ExtendRange(index, count);
  TDPAnalyzeLine range{0, LineCount()};
  package_->Analyze(range, 0);
  NotifyOwner(TDocumentNotify::LinesAnalyzed, reinterpret_cast<intptr_t>(&range));
}

TTokenCallback TMOXDocument::TokenCallback() { return TTokenCallback(this, &TMOXDocument::TokenCompleted); }

void TMOXDocument::TokenCompleted(void* self, int32_t startLine, int32_t startColumn, int32_t skip, int32_t length,
                                  uint32_t runWord) {
  auto& document = *static_cast<TMOXDocument*>(self);
  WriteContinuedToken([&](int32_t line) -> TLineRecord& { return document.ParserRecord(line); }, document.LineCount(),
                      startLine, startColumn, skip, length, runWord);
}

TLineRecord& TMOXDocument::ParserRecord(int32_t line) {
  if (line == analysedLine_) return analysedRecord_;
  otherRowsMarked_ = true;
  TBlockCursor cursor;
  LocateLine(cursor, line);
  MarkDirty(cursor);
  return *GetLineRecordAt(cursor);
}

void TMOXDocument::AnalyzeRow(TTokenParseProcesser& processer, int32_t line) {
  // The processer keeps a pointer to the record while its tokens settle, and a token callback
  // may page other blocks in; a copy cannot be paged out under it. The text is read where it
  // lies, not made resident: an analysis reads each row once.
  TBlockCursor cursor;
  LocateLine(cursor, line);
  // Marked before it is read, the row's page is the one used last; unless a token callback marks
  // other rows, the record found now is still the row's afterwards.
  MarkDirty(cursor);
  TLineRecord* record = GetLineRecordAt(cursor);
  analysedText_.resize(record->Length);
  // Copied from memory or straight from the text file's window when it holds the row.
  const char16_t* text = record->Text;
  if (text == nullptr && record->Length > 0 && record->SwapOffset >= 0) text = TextFileView(record->SwapOffset, record->Length);
  if (text != nullptr)
    std::copy(text, text + record->Length, analysedText_.data());
  else
    ReadLineText(*record, analysedText_.data());
  analysedRecord_ = *record;
  analysedRecord_.Text = analysedText_.data();
  otherRowsMarked_ = false;
  {
    const TAnalysedLineScope scope(analysedLine_);
    analysedLine_ = line;
    processer.AnalyzeLine(analysedRecord_);
  }
  // The rows do not move during an analysis, so the cursor still finds the row.
  if (otherRowsMarked_) {
    MarkDirty(cursor);
    record = GetLineRecordAt(cursor);
  }
  record->StartState = analysedRecord_.StartState;
  record->TokenWord = analysedRecord_.TokenWord;
  record->ContinuedFrom = analysedRecord_.ContinuedFrom;
  record->ContinuedTo = analysedRecord_.ContinuedTo;
}

int32_t TMOXDocument::ParseLine(int32_t line, uint32_t nextStartWord, TTokenRun* runs, int32_t capacity) {
  // Offset 0 lies in every row, so only the index needs checking.
  if (line < 0 || line >= LineCount()) CheckLinePosition({line, 0});
  if (!package_) throw EMOXDocumentError("TMOXDocument.ParseLine without a parser package");
  if (!runs || capacity < 1) throw EMOXDocumentError::Fmt("TMOXDocument.ParseLine Capacity=%d", capacity);
  // Read before the row's own text is paged in, which the previous row's could push out; only a
  // row that wraps into this one lends its last character.
  char16_t previousChar = 0;
  if (line > 0) {
    const TLineRecord& previous = *GetLineRecord(line - 1);
    if (previous.EndKind == kEndContinued && previous.Length > 0) {
      const TLineRecord& wrapped = *GetLine(line - 1);
      previousChar = wrapped.Text[wrapped.Length - 1];
    }
  }
  package_->Select();
  return package_->Processer().ParseLine(*GetLine(line), nextStartWord, runs, capacity, previousChar);
}

}  // namespace qm
