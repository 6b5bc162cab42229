// The document's life, its notifications, clearing and re-wrapping.
#include "editor/document/MOXDocument.h"
#include "editor/document/StreamProcs.h"

#include <algorithm>

#include "editor/document/MOXParserPackage.h"
#include "editor/document/ReplaceSource.h"
#include "editor/document/WorkStream.h"

namespace qm {

namespace {

constexpr int32_t kRebuildBuffer = 65536;

}  // namespace

TMOXDocument::TMOXDocument(const TDocumentListSizes& sizes) : TDocumentList(sizes) { Clear(); }

TMOXDocument::~TMOXDocument() {
  if (package_) package_->SetDocument(nullptr);
  OnNotify = {};
}

void TMOXDocument::NotifyOwner(TDocumentNotify code, intptr_t param) {
  ++changeStamp_;
  if (OnNotify) OnNotify(code, param);
}

void TMOXDocument::NotifyIO(TDocumentIO code) {
  if (OnIO) OnIO(this, code);
}

void TMOXDocument::Clear() {
  NotifyOwner(TDocumentNotify::ClearStart);
  NotifyOwner(TDocumentNotify::ReplaceStart, 0);
  try {
    const int32_t oldRows = LineCount();
    const int32_t oldReturns = logicalLineCount_;
    if (package_) {
      int32_t index = 0;
      int32_t count = oldRows;
      package_->ExtendRange(index, count);
    }
    TDocumentList::Clear();
    charCount_ = 0;
    logicalLineCount_ = 0;
    InsertLines(0, 1);
    TBlockCursor cursor;
    ClearLines(cursor, 0, 1);
    char16_t* text = nullptr;
    SetLineText(cursor, 0, text, kEndOfDocument);
    const TDPUpdateLine change{0, oldRows, 1, oldReturns, 0};
    NotifyOwner(TDocumentNotify::LinesChanged, reinterpret_cast<intptr_t>(&change));
    if (package_) AnalyzeAfterChange(change, TDPAnalyzeLine{0, 1}, 0);
  } catch (...) {
    NotifyOwner(TDocumentNotify::ReplaceEnd);
    throw;
  }
  NotifyOwner(TDocumentNotify::ReplaceEnd);
}

std::vector<int32_t> TMOXDocument::RowsPerLogicalLine() {
  std::vector<int32_t> rows;
  int32_t count = 0;
  TBlockCursor cursor;
  LocateLine(cursor, 0);
  while (const TLineRecord* record = NextLineRecord(cursor)) {
    ++count;
    if (record->EndKind == kEndContinued) continue;
    rows.push_back(count);
    count = 0;
  }
  if (count > 0) rows.push_back(count);
  return rows;
}

void TMOXDocument::ReportChange(const TDPUpdateLine& change, const std::vector<int32_t>* rewrapFrom) {
  if (rewrapFrom && OnNotify) {
    // Applied in order, these records move row-based marks as if each logical line had been
    // replaced on its own: a mark stays on its line's first row. When the line ends themselves
    // changed (another line-end style), lines cannot be matched and only the whole range is told.
    const std::vector<int32_t> newRows = RowsPerLogicalLine();
    if (newRows.size() == rewrapFrom->size()) {
      int32_t index = 0;
      for (size_t i = 0; i < newRows.size(); ++i) {
        const int32_t before = (*rewrapFrom)[i];
        if (before != newRows[i]) {
          const TDPUpdateLine line{index, before, newRows[i], 1, 1};
          NotifyOwner(TDocumentNotify::LinesChanged, reinterpret_cast<intptr_t>(&line));
        }
        index += newRows[i];
      }
      const TDPUpdateLine whole{0, LineCount(), LineCount(), change.NewReturns, change.NewReturns};
      NotifyOwner(TDocumentNotify::LinesChanged, reinterpret_cast<intptr_t>(&whole));
      return;
    }
  }
  NotifyOwner(TDocumentNotify::LinesChanged, reinterpret_cast<intptr_t>(&change));
}

std::vector<int64_t> TMOXDocument::LineEndsApart() {
  std::vector<int64_t> offsets;
  int64_t offset = 0;
  TLineEndKind previous = kEndContinued;
  TBlockCursor cursor;
  LocateLine(cursor, 0);
  while (const TLineRecord* record = NextLineRecord(cursor)) {
    const TLineEndKind kind = record->EndKind;
    if (record->Length == 0 && ((previous == kEndCR && kind == kEndLF) || (previous == kEndLF && kind == kEndCR)))
      offsets.push_back(offset);
    offset += record->CharCount();
    previous = kind;
  }
  return offsets;
}

void TMOXDocument::Rebuild() {
  const std::vector<int32_t> oldRows = RowsPerLogicalLine();
  // Line ends that an edit left side by side stay apart, though their text reads as one.
  const std::vector<int64_t> apart = LineEndsApart();
  TWorkStream copy(kRebuildBuffer);
  const int64_t chars = ReadText({0, 0}, EndPosition(), &WriteToStream, &copy);
  copy.Seek(0, TSeekOrigin::Beginning);
  // The document is replaced by its own copy, never emptied first: a failure before the new
  // rows are in place leaves it as it was.
  TReplaceSource source(&ReadFromStream, &copy, chars);
  TLinePosition newEnd;
  try {
    ReplaceCore({0, 0}, EndPosition(), newEnd, source, &oldRows, &apart);
  } catch (...) {
    if (committing_) {
      // The rows were half replaced: the copy puts the text back.
      committing_ = false;
      copy.Seek(0, TSeekOrigin::Beginning);
      Clear();
      TReplaceSource again(&ReadFromStream, &copy, chars);
      ReplaceCore({0, 0}, {0, 0}, newEnd, again, nullptr, &apart);
    }
    throw;
  }
}

}  // namespace qm
