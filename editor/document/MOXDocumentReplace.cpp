// The replace primitive: the rows a change touches are staged with the new text, broken into
// rows again and put in place of the old ones.
#include <algorithm>
#include <string_view>
#include <utility>

#include "editor/document/MOXDocument.h"
#include "editor/document/MOXParserPackage.h"
#include "editor/document/ReplaceSource.h"
#include "editor/document/ReplaceStager.h"

namespace qm {

namespace {

// Replaces the text between two positions by staging the affected old rows around the new text,
// letting the row breaker cut the result into rows, and only then changing the document's own
// rows. ReplaceCore drives this: AffectedRange picks the rows, ReplaceInMemory or ReplaceStreaming
// stages them depending on the estimated size, and both end in CommitRows. The breaker hands its
// rows through AddRow to rows_, which lives from BeginRows until CommitRows or the error path in
// ReplaceCore drops it. StageOldText reads the old rows, so they must stay in place until staging
// is over. Parsing comes last and works on the new rows.
std::u16string_view EndText(TLineEndKind kind) {
  return kLineEndText[kind] ? std::u16string_view(kLineEndText[kind]) : std::u16string_view();
}

// The row breaker runs between Begin and End, whatever happens in between.
class TProcessorRun {
public:
  TProcessorRun(TParseProcessor& processor, TRowSink sink) : processor_(processor) { processor_.Begin(sink); }
  ~TProcessorRun() { processor_.End(); }
  TProcessorRun(const TProcessorRun&) = delete;
  TProcessorRun& operator=(const TProcessorRun&) = delete;

private:
  TParseProcessor& processor_;
};

}  // namespace

void TMOXDocument::ReplaceText(TLinePosition start, TLinePosition end, TLinePosition& newEnd, int64_t size,
                               TTextReadCoverter& converter) {
  CheckLinePosition(start);
  CheckLinePosition(end);
  TReplaceSource source(converter, size);
  ReplaceCore(start, end, newEnd, source);
}

void TMOXDocument::ReplaceText(TLinePosition start, TLinePosition end, TLinePosition& newEnd, int64_t size,
                               TReadProc readProc, void* data) {
  CheckLinePosition(start);
  CheckLinePosition(end);
  TReplaceSource source(readProc, data, size);
  ReplaceCore(start, end, newEnd, source);
}

// An insertion replaces the empty range at pos, so the rest of pos's line is still staged and
// broken again.
void TMOXDocument::InsertText(TLinePosition pos, TLinePosition& newEnd, int64_t size, TTextReadCoverter& converter) {
  ReplaceText(pos, pos, newEnd, size, converter);
}

void TMOXDocument::InsertText(TLinePosition pos, TLinePosition& newEnd, int64_t size, TReadProc readProc, void* data) {
  ReplaceText(pos, pos, newEnd, size, readProc, data);
}

// Kept counts the old characters staged again, Tail those after end without the final line end.
// Example: start {5,3}, end {5,10}, row 5 has 40 characters and continues into row 6 of 12, which
// closes the line. With no row taken in above, LastRow is 6, Tail is 30 + 12 = 42, and Kept is 3 +
// 42 plus the characters of row 6's line end.
TMOXDocument::TAffectedRange TMOXDocument::AffectedRange(const TLinePosition& start, const TLinePosition& end) {
  TAffectedRange range;
  range.FirstRow = start.Index;
  // Taking in the row that wraps into the start lets the breaker pull characters back into it.
  auto takeInPrevious = [&] {
    const TLineRecord& previous = *GetLineRecord(start.Index - 1);
    // A row with a line end of its own is a fixed border: no characters can move across it, so
    // FirstRow stays.
    if (previous.EndKind != kEndContinued) return;
    range.FirstRow = start.Index - 1;
    range.Kept += previous.Length;
  };
  // These two settings count only for an edit at offset 0, while either wrap setting takes in the
  // row above at any offset.
  const bool startRule = start.Offset == 0 && (processor_.GetHangEnabled() || processor_.GetNoEndEnabled());
  if (start.Index > 0 && (startRule || processor_.GetWordWrap() || processor_.GetReturnWrap())) takeInPrevious();
  range.Kept += start.Offset;

  const TLineRecord& last = *GetLineRecord(end.Index);
  range.LastRow = end.Index;
  range.Tail = last.Length - end.Offset;
  range.Kept += range.Tail;
  range.EndKind = last.EndKind;
  // The breaks further down the same line may all shift, so its remaining rows are taken in up to
  // the first real line end.
  for (int32_t row = end.Index + 1; range.EndKind == kEndContinued && row < LineCount(); ++row) {
    const TLineRecord& next = *GetLineRecord(row);
    range.Kept += next.Length;
    range.Tail += next.Length;
    range.LastRow = row;
    range.EndKind = next.EndKind;
  }
  // The final line end is staged too, so Kept includes it. Tail leaves it out because newEnd is
  // measured back from the last row's Length, which does not count it.
  range.Kept += kLineEndChars[range.EndKind];
  // The FirstRow test keeps the row above from being added to Kept twice.
  if (range.EndKind == kEndOfDocument && range.FirstRow == start.Index && start.Index > 0) takeInPrevious();
  return range;
}

// Called once on each side of the new text. Neither call puts the characters between start and
// end, and that is what deletes them.
void TMOXDocument::StageOldText(TReplaceStager& stager, const TAffectedRange& range, const TLinePosition& start,
                                const TLinePosition& end, bool before) {
  auto text = [](const TLineRecord& record, int32_t from, int32_t to) {
    return std::u16string_view(record.Text ? record.Text + from : nullptr, static_cast<size_t>(to - from));
  };
  if (before) {
    // Rows above start are here only because they are continued, so they have no line end to
    // stage.
    for (int32_t row = range.FirstRow; row < start.Index; ++row) {
      const TLineRecord& record = *GetLine(row);
      stager.Put(text(record, 0, record.Length));
    }
    const TLineRecord& record = *GetLine(start.Index);
    stager.Put(text(record, 0, start.Offset));
    return;
  }
  for (int32_t row = end.Index; row <= range.LastRow; ++row) {
    const TLineRecord& record = *GetLine(row);
    stager.Put(text(record, row == end.Index ? end.Offset : 0, record.Length));
    // Line ends are staged with the text because CommitRows steps over them when it finds where
    // the next row begins.
    stager.Put(EndText(record.EndKind));
  }
}

void TMOXDocument::BeginRows() { rows_ = std::make_unique<TReplaceRowList>(); }

// The sink the breaker calls during a run, so BeginRows must come first. A throw here unwinds
// through TProcessorRun, which still ends the run.
TLineEndKind& TMOXDocument::AddRow(int32_t length, TLineEndKind endKind) {
  if (length > kMaxLineLength)
    throw EMOXDocumentError::Fmt("TMOXDocument.ReplaceText: a row of %d characters (MaxChars above %d)", length,
                                 kMaxLineLength);
  return rows_->Append(length, endKind);
}

TDPUpdateLine TMOXDocument::ReplaceInMemory(const TAffectedRange& range, const TLinePosition& start,
                                            const TLinePosition& end, TReplaceSource& source,
                                            const std::vector<int64_t>* keepApart) {
  memoryText_.resize(static_cast<size_t>(kInMemoryLimit));
  BeginRows();
  {
    // Declared before the stager, so the stager goes first and End runs last; the block closes
    // before CommitRows changes any row.
    const TProcessorRun run(processor_, TRowSink::Of<&TMOXDocument::AddRow>(this));
    TReplaceStager stager(processor_, memoryText_.data(), kInMemoryLimit);
    stager.KeepApartAt(keepApart);
    StageOldText(stager, range, start, end, true);
    stager.PutSource(source);
    StageOldText(stager, range, start, end, false);
    stager.Finish();
    processor_.Finish(range.EndKind);
  }
  return CommitRows(range.FirstRow, range.LastRow - range.FirstRow + 1, memoryText_.data(), -1);
}

TDPUpdateLine TMOXDocument::ReplaceStreaming(const TAffectedRange& range, const TLinePosition& start,
                                             const TLinePosition& end, TReplaceSource& source,
                                             const std::vector<int64_t>* keepApart) {
  // Offsets and sizes in the text file are bytes, two to a character. With Kept 1000 and MaxUnits
  // 500000, 1002000 bytes are reserved; if 300000 characters get staged, 600000 stay and the last
  // 402000 are given back.
  const int64_t reserved = 2 * (range.Kept + source.MaxUnits());
  const int64_t region = AllocTextRegion(reserved);
  int64_t used = 0;
  try {
    BeginRows();
    const TProcessorRun run(processor_, TRowSink::Of<&TMOXDocument::AddRow>(this));
    TReplaceStager stager(processor_, TextFile(), region, reserved);
    stager.KeepApartAt(keepApart);
    StageOldText(stager, range, start, end, true);
    stager.PutSource(source);
    StageOldText(stager, range, start, end, false);
    stager.Finish();
    processor_.Finish(range.EndKind);
    used = 2 * stager.Staged();
  } catch (...) {
    // No row refers to the region yet, so all of it can be returned.
    FreeTextRegion(region, reserved);
    throw;
  }
  if (used < reserved) FreeTextRegion(region + used, reserved - used);
  return CommitRows(range.FirstRow, range.LastRow - range.FirstRow + 1, nullptr, region);
}

TDPUpdateLine TMOXDocument::CommitRows(int32_t firstRow, int32_t oldCount, const char16_t* memoryText,
                                       int64_t fileOffset) {
  const int64_t rows = rows_->Count();
  // Checked before the first row is touched, so a result with too many rows leaves the document's
  // lines as they were.
  if (rows < 1 || LineCount() - int64_t{oldCount} + rows > kMaxLineCount)
    throw EMOXDocumentError::Fmt("TMOXDocument.ReplaceText: %lld rows do not fit", static_cast<long long>(rows));
  const auto newCount = static_cast<int32_t>(rows);
  const bool streaming = memoryText == nullptr;
  const bool report = streaming && rows >= kRowFillReportRows;
  TDPUpdateLine change{firstRow, oldCount, newCount, 0, 0};

  committing_ = true;
  // Only the difference in rows is inserted or deleted, then all the new rows are cleared and
  // filled. Going from 3 rows to 5 inserts 2 at firstRow and fills 5.
  if (oldCount < newCount) InsertLines(firstRow, newCount - oldCount);
  if (oldCount > newCount) charCount_ -= DeleteLines(firstRow, oldCount - newCount);
  TBlockCursor cursor;
  charCount_ -= ClearLines(cursor, firstRow, newCount);
  if (report) NotifyIO(TDocumentIO::RowFillStart);
  rows_->BeginRead();
  const TRowEntry* entries = nullptr;
  int64_t filled = 0;
  while (const int32_t count = rows_->ReadBlock(entries)) {
    for (int32_t i = 0; i < count; ++i) {
      const TRowEntry& entry = entries[i];
      // Staged rows lie back to back, line ends included. A row of 10 characters with a
      // two-character end moves memoryText on by 12 and fileOffset by 24.
      const int32_t chars = entry.Length + kLineEndChars[entry.EndKind];
      if (streaming) {
        charCount_ -= StoreLine(cursor, fileOffset, entry.EndKind, entry.Length);
        fileOffset += int64_t{chars} * 2;
      } else {
        char16_t* text = nullptr;
        charCount_ -= SetLineText(cursor, entry.Length, text, entry.EndKind);
        std::copy_n(memoryText, entry.Length, text);
        memoryText += chars;
      }
      charCount_ += chars;
      // Continued rows are not counted, so this is the number of logical lines that end in the new
      // rows.
      change.NewReturns += entry.EndKind != kEndContinued;
    }
    filled += count;
    if (report && OnProcess) OnProcess(static_cast<uint32_t>(filled), static_cast<uint32_t>(rows));
  }
  committing_ = false;
  rows_.reset();
  if (report) NotifyIO(TDocumentIO::RowFillEnd);
  return change;
}

void TMOXDocument::ReplaceCore(TLinePosition start, TLinePosition end, TLinePosition& newEnd, TReplaceSource& source,
                               const std::vector<int32_t>* rewrapFrom, const std::vector<int64_t>* keepApart) {
  if (CompareLinePosition(start, end) > 0) std::swap(start, end);
  const TAffectedRange range = AffectedRange(start, end);
  const int32_t oldCount = range.LastRow - range.FirstRow + 1;
  // Must be counted now, while the old rows still exist; it becomes OldReturns after the commit.
  const int32_t oldReturns = CountLineEnds(range.FirstRow, range.LastRow);
  NotifyOwner(TDocumentNotify::ReplaceStart, range.FirstRow);
  try {
    TDPAnalyzeLine parseRange{range.FirstRow, oldCount};
    uint32_t startWord = 0;
    if (package_) {
      package_->Select();
      package_->ExtendRange(parseRange.Index, parseRange.Count);
      if (parseRange.Index < 0) {
        // A package may widen the range past the top. Index -2 with Count 5 becomes Index 0 with
        // Count 3; a negative Count means up to the end and is left alone.
        if (parseRange.Count >= 0) parseRange.Count += parseRange.Index;
        parseRange.Index = 0;
      }
      // Read before the change, because the commit may replace this very row.
      startWord = GetLineRecord(parseRange.Index)->StartWord();
    }
    const int64_t total = range.Kept + source.Allowance();
    TDPUpdateLine change;
    if (total <= kInMemoryLimit) {
      change = ReplaceInMemory(range, start, end, source, keepApart);
    } else {
      const bool announce = !loading_;
      if (announce) NotifyIO(TDocumentIO::LargeReplaceStart);
      try {
        if (announce && OnProcess) source.SetProgress(OnProcess, total);
        change = ReplaceStreaming(range, start, end, source, keepApart);
      } catch (...) {
        // Sent on failure as well, so that each announced start gets its end.
        if (announce) NotifyIO(TDocumentIO::LargeReplaceEnd);
        throw;
      }
      if (announce) NotifyIO(TDocumentIO::LargeReplaceEnd);
    }
    change.OldReturns = oldReturns;
    logicalLineCount_ += change.NewReturns - change.OldReturns;
    const int32_t lastRow = range.FirstRow + change.NewCount - 1;
    // The new text ends Tail characters before the end of the last new row. Counting back from
    // there works however the breaker has split the rows.
    MovePosition({lastRow, GetLineRecord(lastRow)->Length}, static_cast<int32_t>(-range.Tail), newEnd);
    ReportChange(change, rewrapFrom);
    if (package_) AnalyzeAfterChange(change, parseRange, startWord);
  } catch (...) {
    rows_.reset();
    NotifyOwner(TDocumentNotify::ReplaceEnd);
    throw;
  }
  NotifyOwner(TDocumentNotify::ReplaceEnd);
}

// The saved points must take their new row numbers before Analyze looks them up by row.
void TMOXDocument::AnalyzeAfterChange(const TDPUpdateLine& change, TDPAnalyzeLine parseRange, uint32_t startWord) {
  package_->MoveResumePoints(change);
  package_->LinesChanged(change);
  // The range was measured in old rows. A Count of 4 with 2 rows turned into 5 becomes 7.
  if (parseRange.Count >= 0) parseRange.Count += change.NewCount - change.OldCount;
  package_->Analyze(parseRange, startWord);
  // Analyze has set Count to the rows it really read. The pointer is to a local copy, so the owner
  // may use it only during this call.
  NotifyOwner(TDocumentNotify::LinesAnalyzed, reinterpret_cast<intptr_t>(&parseRange));
}

}  // namespace qm
