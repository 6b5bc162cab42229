// The paged line store: construction, locating lines, cursors, line updates and the invariants.
#include "editor/document/DocumentList.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace qm {

namespace {

// The back-pointer header takes one whole swapper granule, so the text of a piece starts exactly
// this many bytes after the address that Alloc returned.
constexpr int64_t kPieceHeader = TDocumentList::kPieceHeader;
// The header must hold a whole record pointer, or writing it would run into the first units of the
// text.
static_assert(kPieceHeader >= static_cast<int64_t>(sizeof(TLineRecord*)));
// A dozen blocks of records as shipped.
// The temporary files are read through windows of their mapped pages: large enough that a pass
// over a big document maps a few hundred times, small enough to keep few pages resident.
constexpr int64_t kBlockWindow = 1024 * 1024;
constexpr int64_t kTextWindow = 1024 * 1024;

// Steps back from the text to the start of its piece and copies the record address out as bytes.
// LoadLineText and SetLineText write that address there; DropText overwrites it with zeros, which
// come back as no record.
TLineRecord* BackPointer(const char16_t* text) {
  TLineRecord* record;
  std::memcpy(&record, reinterpret_cast<const std::byte*>(text) - kPieceHeader, sizeof record);
  return record;
}

// Returns its argument so that it can run inside the initializer of sizes_, the first member. Bad
// sizes therefore raise before any array, file or arena is sized from them.
const TDocumentListSizes& ValidSizes(const TDocumentListSizes& sizes) {
  if (sizes.PageCount < 3 || sizes.PageCount > 65536 || sizes.BlockSize < 1 || sizes.BlockSize > UINT16_MAX ||
      sizes.ArenaSize < TMemorySwaper::kGranule || sizes.ArenaEntries < 2)
    throw EFragmentionManagerError::Fmt("TDocumentList PageCount=%d BlockSize=%d ArenaSize=%lld ArenaEntries=%d",
                                        sizes.PageCount, sizes.BlockSize, static_cast<long long>(sizes.ArenaSize),
                                        sizes.ArenaEntries);
  return sizes;
}

// Runs before endKind indexes kLineEndBytes and before length is narrowed to the record's 16 bits,
// so neither can go out of range. The operation name only serves the message.
void CheckLine(const char* operation, int32_t length, TLineEndKind endKind) {
  if (length < 0 || length > TDocumentList::kMaxLineLength || endKind >= kLineEndKindCount)
    throw EFragmentionManagerError::Fmt("TDocumentList.%s Length=%d EndKind=%d", operation, length, int{endKind});
}

}  // namespace

// The members after sizes_ read the parameter, which ValidSizes has passed by then. A block-file
// slot holds one full block: 256 lines of 20 bytes give slots of 5120 bytes.
TDocumentList::TDocumentList(const TDocumentListSizes& sizes)
    : sizes_(ValidSizes(sizes)),
      pages_(static_cast<size_t>(sizes.PageCount)),
      records_(std::make_unique<TLineRecord[]>(static_cast<size_t>(sizes.PageCount) * sizes.BlockSize)),
      slotTable_(std::make_unique<TLineRecord*[]>(static_cast<size_t>(sizes.PageCount) * sizes.BlockSize)),
      blockFile_(std::make_unique<TReadAheadStream>(std::make_unique<TTempFileStream>(), kBlockWindow)),
      textFile_(std::make_unique<TReadAheadStream>(std::make_unique<TTempFileStream>(), kTextWindow)),
      slots_(sizes.BlockSize * kStoredRecordSize),
      swaper_(std::make_unique<TMemorySwaper>(sizes.ArenaSize, sizes.ArenaEntries,
                                              TMemorySwaper::TSwapOutEvent::Of<&TDocumentList::SwapOut>(this))) {
  // Both swap-out callbacks are bound to this object's address, so the store has to stay where it
  // was built for as long as the swaper lives.
  swaper_->SetBeforeSwapOut(TMemorySwaper::TBatchEvent::Of<&TDocumentList::SwapOutTogether>(this));
  const size_t slotCount = static_cast<size_t>(sizes_.PageCount) * sizes_.BlockSize;
  // Page p owns the BlockSize entries from p * BlockSize: with 256 lines per block, page 2 starts
  // at entry 512. The table starts in the order of records_, and later only the pointers move
  // between pages, so each record slot belongs to exactly one page.
  for (size_t i = 0; i < slotCount; ++i) slotTable_[i] = &records_[i];
  queue_.SetCapacity(sizes_.PageCount);
  Clear();
}

TDocumentList::~TDocumentList() = default;

// Both remembered blocks are forgotten along with the blocks, since Locate would otherwise index
// blocks_ with numbers that no longer exist.
void TDocumentList::Clear() {
  blocks_.clear();
  cacheBlock_ = -1;
  cacheFirst_ = 0;
  formerBlock_ = -1;
  formerFirst_ = 0;
  lineCount_ = 0;
  freePages_.clear();
  // Every page goes back to no block and no queue node, the state CheckInvariants demands of a
  // free page. Counting down leaves page 0 at the end of the list.
  for (int32_t p = sizes_.PageCount - 1; p >= 0; --p) {
    pages_[static_cast<size_t>(p)] = TPage{};
    freePages_.push_back(p);
  }
  queue_.Reset();
  swaper_->Reset();
  slots_.Clear();
  regions_.Clear();
  blockFile_->SetSize(0);
  // Follows the truncation above: the recorded end must match the block file's real size.
  blockFileEnd_ = 0;
  textFile_->SetSize(0);
}

// The block holding line index (0 <= index < LineCount) and, in first, its first line. Walks from
// whichever known block start is nearest: the first block, the last, or the ones found the last
// two times.
int32_t TDocumentList::Locate(int32_t index, int64_t& first) {
  // Reading lines in order stays in the cached block most of the time.
  if (cacheBlock_ >= 0 && index >= cacheFirst_ && index < cacheFirst_ + blocks_[static_cast<size_t>(cacheBlock_)].Count) {
    first = cacheFirst_;
    return cacheBlock_;
  }
  // The last block missed, so the two remembered blocks change places and the former one is tried.
  // On a full miss the swap stays: with A found last and B before it, finding C overwrites B and
  // keeps A as the former block.
  if (cacheBlock_ >= 0) {
    std::swap(cacheBlock_, formerBlock_);
    std::swap(cacheFirst_, formerFirst_);
    if (cacheBlock_ >= 0 && index >= cacheFirst_ &&
        index < cacheFirst_ + blocks_[static_cast<size_t>(cacheBlock_)].Count) {
      first = cacheFirst_;
      return cacheBlock_;
    }
  }
  // Relies on the store having at least one block, which a valid index guarantees.
  const int32_t last = static_cast<int32_t>(blocks_.size()) - 1;
  int32_t block = 0;
  int64_t start = 0;
  int64_t distance = index;
  const int64_t lastStart = lineCount_ - blocks_[static_cast<size_t>(last)].Count;
  // The walk may start from the back. In 10,000 lines, index 9,000 is 9,000 lines from the front
  // but 1,000 from the end, so the last block becomes the starting point.
  if (lineCount_ - index < distance) {
    block = last;
    start = lastStart;
    distance = lineCount_ - index;
  }
  // Takes a remembered block as the starting point only when it is strictly closer than the best
  // so far; a block of -1 is none. It may lie on either side of index, which is why both walking
  // loops follow.
  const auto nearer = [&](int32_t known, int64_t knownFirst) {
    const int64_t away = index >= knownFirst ? index - knownFirst : knownFirst - index;
    if (known < 0 || away >= distance) return;
    block = known;
    start = knownFirst;
    distance = away;
  };
  nearer(cacheBlock_, cacheFirst_);
  nearer(formerBlock_, formerFirst_);
  while (index >= start + blocks_[static_cast<size_t>(block)].Count) start += blocks_[static_cast<size_t>(block++)].Count;
  while (index < start) start -= blocks_[static_cast<size_t>(--block)].Count;
  cacheBlock_ = block;
  cacheFirst_ = start;
  first = start;
  return block;
}

// The block is tested before its Count is read, and nothing is paged in for a cursor out of range.
// For a valid one, PageIn may push another block out, so record pointers from earlier calls can go
// stale here.
TLineRecord* TDocumentList::RecordAt(const TBlockCursor& cursor) {
  if (cursor.Block < 0 || cursor.Block >= BlockCount() || cursor.Index < 0 ||
      cursor.Index >= blocks_[static_cast<size_t>(cursor.Block)].Count)
    return nullptr;
  return Slots(PageIn(cursor.Block))[cursor.Index];
}

TLineRecord* TDocumentList::GetLineRecord(int32_t index) {
  if (index < 0 || index >= lineCount_) return nullptr;
  // Reading lines in order stays in the block found last, which is then also the page used last:
  // Locate and PageIn would change nothing.
  if (cacheBlock_ >= 0 && index >= cacheFirst_) {
    const TBlock& cached = blocks_[static_cast<size_t>(cacheBlock_)];
    if (index < cacheFirst_ + cached.Count && cached.Page >= 0) {
      TPage& page = pages_[static_cast<size_t>(cached.Page)];
      // The tail is the page used most recently, so the recency order needs no update. The
      // shortcut has to set Unchecked itself, or the next CheckInvariants could pass over a page
      // whose records were handed out for changing.
      if (queue_.Tail() == page.Node) {
        page.Unchecked = true;
        return Slots(cached.Page)[index - cacheFirst_];
      }
    }
  }
  int64_t first;
  const int32_t block = Locate(index, first);
  return Slots(PageIn(block))[index - first];
}

// Returns the page's own part of slotTable_, not a copy, so the entries stand for this block only
// while it stays on that page.
TLineRecord* const* TDocumentList::BlockRecords(int32_t block, int32_t& count) {
  if (block < 0 || block >= BlockCount()) {
    count = 0;
    return nullptr;
  }
  count = blocks_[static_cast<size_t>(block)].Count;
  return Slots(PageIn(block));
}

const char16_t* TDocumentList::TextFileView(int64_t offset, int64_t units) {
  // An odd offset cannot be the start of a text, and the upper bound on units keeps the doubling
  // below from overflowing.
  if (offset % 2 != 0 || units <= 0 || units > INT64_MAX / 2) return nullptr;
  const std::byte* bytes = textFile_->View(offset, units * 2);
  // Texts are written at even offsets; a window placed oddly could not be read as units.
  if (bytes == nullptr || reinterpret_cast<uintptr_t>(bytes) % alignof(char16_t) != 0) return nullptr;
  return reinterpret_cast<const char16_t*>(bytes);
}

TLineRecord* TDocumentList::GetLine(int32_t index) {
  TLineRecord* record = GetLineRecord(index);
  LoadLineText(record);
  return record;
}

// Does nothing for null, for a text already resident and for an empty line, so callers can pass on
// whatever a lookup returned.
void TDocumentList::LoadLineText(TLineRecord* record) {
  if (!record || record->Text || record->Length == 0) return;
  CheckRecordText(*record);
  const int64_t bytes = int64_t{record->Length} * 2;
  auto* piece = static_cast<std::byte*>(swaper_->Alloc(bytes + kPieceHeader));
  // The owner is written before anything else can fail, so the piece never carries leftover bytes
  // as its back-pointer.
  std::memcpy(piece, &record, sizeof record);
  try {
    // Only the text is read, not the end characters behind it in the region: a line of 10 units
    // reads 20 bytes whatever its end kind.
    textFile_->Seek(record->SwapOffset, TSeekOrigin::Beginning);
    textFile_->ReadBuffer(piece + kPieceHeader, bytes);
  } catch (...) {
    // The piece is abandoned to the next eviction.
    std::memset(piece, 0, sizeof record);
    throw;
  }
  // Set only after the read succeeded, so a failed load leaves the record as it was, with its text
  // still in the file.
  record->Text = reinterpret_cast<char16_t*>(piece + kPieceHeader);
}

// The caller provides room for Length units at out. The record is not changed, so a text that was
// not resident stays that way.
void TDocumentList::ReadLineText(const TLineRecord& record, char16_t* out) {
  if (record.Length == 0) return;
  const auto bytes = static_cast<size_t>(record.Length) * 2;
  if (record.Text) {
    std::memcpy(out, record.Text, bytes);
    return;
  }
  CheckRecordText(record);
  textFile_->Seek(record.SwapOffset, TSeekOrigin::Beginning);
  textFile_->ReadBuffer(out, static_cast<int64_t>(bytes));
}

// A text that is neither resident nor in the file would be lost; that is never a valid state.
void TDocumentList::CheckRecordText(const TLineRecord& record) const {
  if (record.Length > 0 && !record.Text && record.SwapOffset < 0)
    throw EFragmentionManagerError("TDocumentList: a line's text is neither in memory nor in the text file.");
}

// The piece is not given back here. Zeroing its header cuts it off from the record, which may soon
// point at another piece; a back-pointer left behind would still name this record as the owner of
// the old text.
void TDocumentList::DropText(TLineRecord& record) {
  if (!record.Text) return;
  std::memset(reinterpret_cast<std::byte*>(record.Text) - kPieceHeader, 0, sizeof(TLineRecord*));
  record.Text = nullptr;
}

// The region's size comes from the record itself, so this has to run before Length or EndKind is
// overwritten. Setting SwapOffset to -1 makes a second call harmless.
void TDocumentList::ReturnRegion(TLineRecord& record) {
  if (record.SwapOffset < 0) return;
  regions_.FreeBlock(record.SwapOffset, record.RegionSize());
  record.SwapOffset = -1;
}

void TDocumentList::LocateLine(TBlockCursor& cursor, int32_t index) {
  // An index outside the store gives a block outside it too: -1 in front, where PrevLineRecord
  // ends up after the first line, and BlockCount() behind, where AdvanceCursor ends up after the
  // last.
  if (index < 0) {
    cursor = {0, -1};
  } else if (index >= lineCount_) {
    cursor = {0, BlockCount()};
  } else {
    int64_t first;
    cursor.Block = Locate(index, first);
    // With full blocks of 256 lines, index 700 lies in block 2, whose first line is 512, so the
    // cursor gets index 188.
    cursor.Index = static_cast<int32_t>(index - first);
  }
}

TLineRecord* TDocumentList::GetLineRecordAt(const TBlockCursor& cursor) { return RecordAt(cursor); }

// Works from the block counts alone and pages nothing in. A cursor already out of range stays put,
// so stepping past the end repeatedly is harmless.
void TDocumentList::AdvanceCursor(TBlockCursor& cursor) {
  if (cursor.Block < 0 || cursor.Block >= BlockCount()) return;
  if (++cursor.Index >= blocks_[static_cast<size_t>(cursor.Block)].Count) {
    ++cursor.Block;
    cursor.Index = 0;
  }
}

TLineRecord* TDocumentList::NextLineRecord(TBlockCursor& cursor) {
  TLineRecord* record = RecordAt(cursor);
  if (record) AdvanceCursor(cursor);
  return record;
}

// Stepping back from the very first line leaves block -1 with index 0. From there this call
// returns null and moves nothing, which ends a backward loop.
TLineRecord* TDocumentList::PrevLineRecord(TBlockCursor& cursor) {
  TLineRecord* record = RecordAt(cursor);
  if (!record) return nullptr;
  if (cursor.Index > 0) {
    --cursor.Index;
  } else if (--cursor.Block >= 0) {
    cursor.Index = blocks_[static_cast<size_t>(cursor.Block)].Count - 1;
  }
  return record;
}

// The cursor has moved on before the text is loaded, so when the load raises, it already stands on
// the following line.
TLineRecord* TDocumentList::NextLine(TBlockCursor& cursor) {
  TLineRecord* record = NextLineRecord(cursor);
  LoadLineText(record);
  return record;
}

TLineRecord* TDocumentList::PrevLine(TBlockCursor& cursor) {
  TLineRecord* record = PrevLineRecord(cursor);
  LoadLineText(record);
  return record;
}

// Leaves EndCount and the block's text run as they are. A caller that changed Length, EndKind or
// SwapOffset through the record would leave those out of step; StoreLine and SetLineText keep them
// right.
void TDocumentList::MarkDirty(const TBlockCursor& cursor) {
  if (cursor.Block < 0 || cursor.Block >= BlockCount()) return;
  pages_[static_cast<size_t>(PageIn(cursor.Block))].Dirty = true;
}

int32_t TDocumentList::StoreLine(TBlockCursor& cursor, int64_t swapOffset, TLineEndKind endKind, int32_t length) {
  CheckLine("StoreLine", length, endKind);
  // Bytes of the whole region, text and end characters. It is 0 only for an empty line that has no
  // end characters, and such a line needs no region.
  const int64_t size = int64_t{length} * 2 + kLineEndBytes[endKind];
  // The region must lie wholly within the space handed out so far. Subtracting size from
  // LastOffset, instead of adding it to swapOffset, keeps a huge offset from overflowing.
  if (size > 0 && (swapOffset < 0 || swapOffset > regions_.LastOffset() - size))
    throw EFragmentionManagerError::Fmt("TDocumentList.StoreLine SwapOffset=%lld Size=%lld FLastOffset=%lld",
                                        static_cast<long long>(swapOffset), static_cast<long long>(size),
                                        static_cast<long long>(regions_.LastOffset()));
  TLineRecord* record = RecordAt(cursor);
  if (!record) throw EFragmentionManagerError::Fmt("TDocumentList.StoreLine Index=%d Block=%d", cursor.Index, cursor.Block);
  // Taken before the fields change. The old region and the old resident text are then given up
  // while the record still describes them.
  const int32_t old = record->CharCount();
  ReturnRegion(*record);
  DropText(*record);
  TBlock& block = blocks_[static_cast<size_t>(cursor.Block)];
  // The difference of the two tests is +1 when a continued row gains a line end, -1 when it loses
  // one and 0 otherwise, which keeps EndCount exact without a recount. It needs the old EndKind,
  // so it comes before the assignment.
  block.EndCount += (endKind != kEndContinued) - (record->EndKind != kEndContinued);
  record->SwapOffset = size > 0 ? swapOffset : -1;
  record->Length = static_cast<uint16_t>(length);
  record->EndKind = endKind;
  pages_[static_cast<size_t>(block.Page)].Dirty = true;
  ForgetTextRun(block);
  AdvanceCursor(cursor);
  return old;
}

int32_t TDocumentList::SetLineText(TBlockCursor& cursor, int32_t length, char16_t*& textPtr, TLineEndKind endKind) {
  CheckLine("SetLineText", length, endKind);
  TLineRecord* record = RecordAt(cursor);
  if (!record) throw EFragmentionManagerError::Fmt("TDocumentList.SetLineText Index=%d Block=%d", cursor.Index, cursor.Block);
  // Take the new piece first: when that fails the line is unchanged. Taking it may swap this
  // very line's old text out, which only gives it a region that is returned below.
  char16_t* text = nullptr;
  // A resident text of the same length keeps its buffer, and the caller overwrites it in place.
  // Only a new length or a text not in memory takes a new piece.
  if (length > 0 && (length != record->Length || !record->Text)) {
    auto* piece = static_cast<std::byte*>(swaper_->Alloc(int64_t{length} * 2 + kPieceHeader));
    std::memcpy(piece, &record, sizeof record);
    text = reinterpret_cast<char16_t*>(piece + kPieceHeader);
  }
  const int32_t old = record->CharCount();
  // The region holds the old text, so it is given back even when the buffer is reused; otherwise a
  // later load could bring the old text back.
  ReturnRegion(*record);
  // Skipped when the buffer is reused, since DropText would cut the record off from the very piece
  // the caller is about to fill.
  if (text || length == 0) {
    DropText(*record);
    record->Text = text;
  }
  TBlock& block = blocks_[static_cast<size_t>(cursor.Block)];
  block.EndCount += (endKind != kEndContinued) - (record->EndKind != kEndContinued);
  record->Length = static_cast<uint16_t>(length);
  record->EndKind = endKind;
  // The new text exists only in memory, and CheckInvariants accepts such a record only on a dirty
  // page.
  pages_[static_cast<size_t>(block.Page)].Dirty = true;
  ForgetTextRun(block);
  textPtr = record->Text;
  AdvanceCursor(cursor);
  return old;
}

int32_t TDocumentList::CountLineEnds(int32_t first, int32_t last) {
  first = std::max(first, 0);
  last = std::min(last, lineCount_ - 1);
  // Also covers an empty store, where last becomes -1.
  if (first > last) return 0;
  int64_t start;
  int32_t block = Locate(first, start);
  int32_t count = 0;
  for (int64_t index = first; index <= last; ++block) {
    const TBlock& b = blocks_[static_cast<size_t>(block)];
    const int32_t from = static_cast<int32_t>(index - start);
    const int32_t to = static_cast<int32_t>(std::min<int64_t>(last - start, b.Count - 1));
    if (from == 0 && to == b.Count - 1) {
      count += b.EndCount;
    } else {
      TLineRecord** slots = Slots(PageIn(block));
      for (int32_t i = from; i <= to; ++i) count += slots[i]->EndKind != kEndContinued;
    }
    start += b.Count;
    index = start;
  }
  return count;
}

// With blocks of 256 and index 600, blocks 0 and 1 come from their totals and the first 88 records
// of block 2 are read. An index on a block boundary pages nothing in.
int32_t TDocumentList::LineEndsBefore(int32_t index) {
  index = std::clamp(index, 0, lineCount_);
  int32_t count = 0;
  int64_t start = 0;
  for (size_t block = 0; block < blocks_.size() && start < index; ++block) {
    const TBlock& b = blocks_[block];
    if (start + b.Count <= index) {
      count += b.EndCount;
    } else {
      TLineRecord** slots = Slots(PageIn(static_cast<int32_t>(block)));
      for (int64_t i = 0; i < index - start; ++i) count += slots[i]->EndKind != kEndContinued;
    }
    start += b.Count;
  }
  return count;
}

// Skips blocks by their totals until one reaches count. With EndCounts of 3 and 5, a count of 6
// skips block 0 and stops at the third line end in block 1. The result equals LineCount when that
// line end is on the last line.
int32_t TDocumentList::LineAfterLineEnds(int32_t count) {
  if (count <= 0) return 0;
  int32_t seen = 0;
  int64_t start = 0;
  for (size_t block = 0; block < blocks_.size(); ++block) {
    const TBlock& b = blocks_[block];
    if (seen + b.EndCount >= count) {
      TLineRecord** slots = Slots(PageIn(static_cast<int32_t>(block)));
      for (int32_t i = 0; i < b.Count; ++i)
        if (slots[i]->EndKind != kEndContinued && ++seen == count) return static_cast<int32_t>(start + i + 1);
    }
    seen += b.EndCount;
    start += b.Count;
  }
  return -1;
}

int64_t TDocumentList::AllocTextRegion(int64_t size) { return regions_.GetNewOffset(size); }

void TDocumentList::FreeTextRegion(int64_t offset, int64_t size) { regions_.FreeBlock(offset, size); }

int64_t TDocumentList::ClearLines(TBlockCursor& cursor, int32_t index, int32_t count) {
  // The sum is formed in 64 bits, since index + count could overflow 32 and slip past the test.
  if (index < 0 || count < 0 || int64_t{index} + count > lineCount_)
    throw EFragmentionManagerError::Fmt("TDocumentList.ClearLines Index=%d Count=%d LineCount=%d", index, count, lineCount_);
  int64_t removed = 0;
  if (count > 0) {
    int64_t start;
    int32_t block = Locate(index, start);
    const int64_t end = int64_t{index} + count;
    for (int64_t at = index; at < end; ++block) {
      TBlock& b = blocks_[static_cast<size_t>(block)];
      const int32_t from = static_cast<int32_t>(at - start);
      const int32_t to = static_cast<int32_t>(std::min<int64_t>(end - start, b.Count));
      // The position moves on before the page test, so that skipping a block that is not resident
      // still leaves start and at correct for the next one.
      start += b.Count;
      at = start;
      if (b.Page < 0) continue;  // left for the caller's StoreLine or SetLineText
      ForgetTextRun(b);
      TLineRecord** slots = Slots(b.Page);
      for (int32_t i = from; i < to; ++i) {
        TLineRecord& record = *slots[i];
        // The characters, the region and the line end are all read from the old record, so the
        // reset to an empty one comes last. The block's Count stays, because the lines are emptied
        // and not removed.
        removed += record.CharCount();
        ReturnRegion(record);
        DropText(record);
        b.EndCount -= record.EndKind != kEndContinued;
        record = TLineRecord{};
      }
      TPage& page = pages_[static_cast<size_t>(b.Page)];
      page.Unchecked = true;
      if (from == 0 && to == b.Count) {
        // A block without a slot reads as empty lines, which these records now are.
        if (b.SlotOffset >= 0) slots_.FreeSlot(b.SlotOffset);
        // With no slot and an EndCount of 0, the block needs nothing from the block file, so the
        // page counts as clean. A partly cleared block still has lines to keep and is marked dirty
        // instead.
        b.SlotOffset = -1;
        page.Dirty = false;
      } else {
        page.Dirty = true;
      }
    }
  }
  // Clearing does not change the number of lines, so index still names the same place; index equal
  // to LineCount gives the cursor behind the last line.
  LocateLine(cursor, index);
  return removed;
}

void TDocumentList::CheckInvariants() const {
  auto fail = [](const std::string& rule) { throw EFragmentionManagerError("TDocumentList: " + rule); };
  const int32_t S = sizes_.BlockSize;
  const size_t slotCount = static_cast<size_t>(sizes_.PageCount) * S;
  // Slots handed out so far, free ones included: a LastOffset of 15,360 with slots of 5120 bytes
  // makes 3.
  const auto slotNumbers = static_cast<size_t>(slots_.LastOffset() / slots_.SlotSize());
  // Marks of record slots, then of block-file slots.
  const size_t marks = slotCount + slotNumbers;
  if (checkMarks_.size() < marks) checkMarks_.resize(marks);
  // Raising the generation makes all earlier marks stale without clearing them. When the counter
  // wraps to 0, the value of fresh entries, the marks are wiped and counting restarts at 1.
  if (++checkGeneration_ == 0) {
    std::fill(checkMarks_.begin(), checkMarks_.end(), 0);
    checkGeneration_ = 1;
  }
  // Returns false when the same slot is marked twice within one check, which is how shared slots
  // are found.
  auto mark = [this](size_t i) {
    if (checkMarks_[i] == checkGeneration_) return false;
    checkMarks_[i] = checkGeneration_;
    return true;
  };

  int64_t lines = 0;
  int32_t resident = 0;
  if (cacheBlock_ >= BlockCount()) fail("The cached block is past the last block.");
  if (formerBlock_ >= BlockCount()) fail("The block found before is past the last block.");
  for (int32_t b = 0; b < BlockCount(); ++b) {
    const TBlock& block = blocks_[static_cast<size_t>(b)];
    if (block.Count < 1 || block.Count > S) fail("A block holds no lines or more than a block's worth.");
    if (block.EndCount < 0 || block.EndCount > block.Count) fail("A block's EndCount is out of range.");
    if (b == cacheBlock_ && cacheFirst_ != lines) fail("The cached first line is wrong.");
    if (b == formerBlock_ && formerFirst_ != lines) fail("The first line of the block found before is wrong.");
    if (block.SlotOffset >= 0) {
      if (block.SlotOffset % slots_.SlotSize() != 0 || block.SlotOffset >= slots_.LastOffset() ||
          slots_.IsFree(block.SlotOffset))
        fail("A block's slot is not one handed out.");
      // Block-file slots are marked behind the record slots: 16 pages of 256 lines use marks 0 to
      // 4095, so file slot 2 has mark 4098.
      if (!mark(slotCount + static_cast<size_t>(block.SlotOffset / slots_.SlotSize()))) fail("Two blocks share a slot.");
    }
    if (block.Page >= 0) {
      ++resident;
      if (block.Page >= sizes_.PageCount || pages_[static_cast<size_t>(block.Page)].Block != b)
        fail("A block and its page do not point at each other.");
    } else if (block.SlotOffset < 0 && block.EndCount != 0) {
      fail("A block without records in memory or in the file counts line ends.");
    }
    lines += block.Count;
  }
  if (lines != lineCount_) fail("The blocks do not add up to LineCount.");

  // Every page is either held by a block or on the free list, so the two numbers must add up to
  // PageCount.
  if (resident + static_cast<int32_t>(freePages_.size()) != sizes_.PageCount) fail("Pages are lost or counted twice.");
  for (int32_t p : freePages_)
    if (pages_[static_cast<size_t>(p)].Block != -1 || pages_[static_cast<size_t>(p)].Node) fail("A free page is linked.");
  int32_t queued = 0;
  for (const TPopupQueue::TNode* node = queue_.Head(); node; node = node->Next) {
    const auto* page = static_cast<const TPage*>(node->Data);
    if (page->Node != node || page->Block < 0) fail("The recency queue holds a page that is not resident.");
    // Stops the walk if the queue's links form a loop; queued is then above resident and the test
    // below fails.
    if (++queued > resident) break;
  }
  if (queued != resident) fail("The recency queue does not hold every resident page.");
  queue_.CheckInvariants();

  // Records, in the pages used since the last check. Record slots only move between pages, so
  // no slot may turn up twice.
  for (int32_t p = 0; p < sizes_.PageCount; ++p) {
    const TPage& page = pages_[static_cast<size_t>(p)];
    if (page.Pins != 0) fail("A page is still pinned.");
    if (!page.Unchecked) continue;
    TLineRecord* const* slots = Slots(p);
    // Goes through all BlockSize slots, not just the block's Count, and before free pages are
    // skipped, because unused slots must not be shared either.
    for (int32_t i = 0; i < S; ++i) {
      const ptrdiff_t k = slots[i] - records_.get();
      if (k < 0 || static_cast<size_t>(k) >= slotCount || !mark(static_cast<size_t>(k)))
        fail("A record slot belongs to two pages.");
    }
    if (page.Block < 0) continue;
    const TBlock& block = blocks_[static_cast<size_t>(page.Block)];
    int32_t ends = 0;
    for (int32_t i = 0; i < block.Count; ++i) {
      const TLineRecord& record = *slots[i];
      if (record.EndKind >= kLineEndKindCount) fail("A record has an unknown end kind.");
      ends += record.EndKind != kEndContinued;
      const int64_t region = int64_t{record.Length} * 2 + kLineEndBytes[record.EndKind];
      if (record.Text) {
        if (record.Length == 0) fail("An empty record holds a text.");
        if (BackPointer(record.Text) != &record) fail("A resident text does not point back at its record.");
      } else if (record.Length > 0 && record.SwapOffset < 0) {
        fail("A text is neither in memory nor in the text file.");
      }
      if (record.SwapOffset < -1) fail("A record's SwapOffset is negative.");
      if (record.SwapOffset >= 0 && (region == 0 || record.SwapOffset > regions_.LastOffset() - region))
        fail("A record's region lies beyond the text file's space.");
      // A clean page agrees with the block file, so each of its texts and line ends must already
      // have a region. A text held only in memory requires Dirty, which SetLineText sets.
      if (!page.Dirty && record.SwapOffset < 0 && region > 0)
        fail("A clean page holds a record whose text is not in the file.");
    }
    if (ends != block.EndCount) fail("A block's EndCount disagrees with its records.");
    CheckTextRun(p);
  }
  // Reached only when no rule was broken, so pages of a failed check are examined again next time.
  // The flag is mutable to let this const method clear it.
  for (const TPage& page : pages_) page.Unchecked = false;
}

}  // namespace qm
