// The paged line store: any number of line records in bounded memory. Records are grouped in
// blocks; a few blocks have their records in memory pages at once, the others live in a
// temporary block file. Line texts live in a memory arena or in a temporary text file.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "editor/document/DLFragmentionManager.h"
#include "editor/document/DocumentListReadAhead.h"
#include "editor/document/FragmentionManager.h"
#include "editor/document/LineRecord.h"
#include "editor/document/MemorySwaper.h"
#include "foundation/PopupQueue.h"
#include "foundation/TempFileStream.h"

namespace qm {

struct TDocumentListSizes {
  int32_t PageCount = 16;      // blocks resident at once, at least 3
  int32_t BlockSize = 256;     // lines per block, 1 .. 65,535
  int64_t ArenaSize = 65536;   // bytes of the text arena
  int32_t ArenaEntries = 1024;  // pieces of the text arena, used and free
};

class TDocumentList {
public:
  // Bytes of one line record in the block file.
  static constexpr int64_t kStoredRecordSize = 20;
  static constexpr int32_t kMaxLineLength = UINT16_MAX;
  static constexpr int32_t kMaxLineCount = INT32_MAX;
  // A resident text is a swapper piece: this many bytes holding the back-pointer to its record,
  // then the UTF-16 units.
  static constexpr int64_t kPieceHeader = TMemorySwaper::kGranule;

  // Sizes outside their ranges raise EFragmentionManagerError.
  explicit TDocumentList(const TDocumentListSizes& sizes = {});
  virtual ~TDocumentList();
  // Deleted so the records, pages and files keep one owner.
  TDocumentList(const TDocumentList&) = delete;
  TDocumentList& operator=(const TDocumentList&) = delete;

  int32_t LineCount() const { return lineCount_; }

  // The record of a line with its block paged in; its Text may still be null. Null for an index
  // outside the store. A record pointer stays valid until its block is paged out, which takes
  // PageCount - 1 other blocks being paged in.
  TLineRecord* GetLineRecord(int32_t index);
  // GetLineRecord, then LoadLineText.
  TLineRecord* GetLine(int32_t index);
  // Makes a record's text resident. Taking arena space may swap out the texts of other records.
  void LoadLineText(TLineRecord* record);
  // Copies a record's Length units of text to out without making the text resident: from memory
  // when it is resident, else straight from the text file's window, so reading many lines once
  // (an analysis) neither fills the arena nor swaps other texts out.
  void ReadLineText(const TLineRecord& record, char16_t* out);

  // The records of a block, paged in as by GetLineRecord, with their number in count; null (count
  // 0) for a block out of range. Walks over many lines take a block at a time this way.
  TLineRecord* const* BlockRecords(int32_t block, int32_t& count);
  // The records of a block that is not paged in, as stored in the block file and read there in
  // place, with their number in count: valid until the next call that pages a block in or out.
  // Null for a block paged in, one without stored records, or one out of range. Walks that only
  // read records take them so without paging the block in.
  const std::byte* StoredRecords(int32_t block, int32_t& count);
  // The index-th of those records; a damaged one raises EFragmentionManagerError.
  void DecodeStoredRecord(const std::byte* stored, int32_t index, TLineRecord& record) const;
  // Only its SwapOffset, unchecked: for a walk that only compares it, then decodes the record it
  // settles on.
  static int64_t StoredSwapOffset(const std::byte* stored, int32_t index) {
    int64_t offset;
    std::memcpy(&offset, stored + int64_t{index} * kStoredRecordSize, sizeof offset);
    return offset;
  }
  // units UTF-16 units of the text file from byte offset, read in place: valid until the next
  // call on the store. Null when they cannot be held at once or lie past the file's end.
  const char16_t* TextFileView(int64_t offset, int64_t units);
  // Where a block's rows lie in the text file when their regions follow each other in order, as
  // text read from disk does: the byte offset of the first and the units of all, line ends
  // included. False when they do not, when a row has no region (empty without a line end), or
  // for a block out of range. Worked out once and kept
  // until a record of the block changes, so a walk over many blocks may step a block at a time.
  bool BlockTextRun(int32_t block, int64_t& offset, int64_t& units);
  // The lines of a block; 0 for a block out of range.
  int32_t BlockLineCount(int32_t block) const {
    return block >= 0 && block < BlockCount() ? blocks_[static_cast<size_t>(block)].Count : 0;
  }

  // Cursors. A cursor whose block is out of range reads as no record.
  void LocateLine(TBlockCursor& cursor, int32_t index);
  TLineRecord* GetLineRecordAt(const TBlockCursor& cursor);
  // The record at the cursor, then the cursor one line on (to the next block at a block's end).
  TLineRecord* NextLineRecord(TBlockCursor& cursor);
  // The record at the cursor, then the cursor one line back (to the previous block's last line).
  TLineRecord* PrevLineRecord(TBlockCursor& cursor);
  TLineRecord* NextLine(TBlockCursor& cursor);
  TLineRecord* PrevLine(TBlockCursor& cursor);
  void AdvanceCursor(TBlockCursor& cursor);
  // Pages the cursor's block in and marks its records changed, after a caller wrote a record's
  // parser fields.
  void MarkDirty(const TBlockCursor& cursor);

  // Points the record at the cursor to a region of the text file that the caller wrote (text,
  // then end characters) and advances the cursor. Returns the old length with its end.
  int32_t StoreLine(TBlockCursor& cursor, int64_t swapOffset, TLineEndKind endKind, int32_t length);
  // Gives the record at the cursor new text kept in memory: textPtr receives the buffer of
  // length units for the caller to fill before the next call on the store (null for length 0).
  // Advances the cursor and returns the old length with its end, as StoreLine.
  int32_t SetLineText(TBlockCursor& cursor, int32_t length, char16_t*& textPtr, TLineEndKind endKind);

  // Lines from first to last (inclusive) that end a logical line; the range is clipped.
  int32_t CountLineEnds(int32_t first, int32_t last);
  // Lines before index that end a logical line (index is clipped). Whole blocks are counted
  // from their totals, so only the block holding index is paged in.
  int32_t LineEndsBefore(int32_t index);
  // The line after the count-th line that ends a logical line (0 for a count of 0 or less);
  // -1 when there are fewer. Pages in only the block where that line end lies.
  int32_t LineAfterLineEnds(int32_t count);
  // Count empty lines before line index (index = LineCount appends).
  void InsertLines(int32_t index, int32_t count);
  // Removes count lines; returns their characters, line ends included.
  int64_t DeleteLines(int32_t index, int32_t count);
  // Regions of the text file for callers that write texts there before StoreLine.
  int64_t AllocTextRegion(int64_t size);
  void FreeTextRegion(int64_t offset, int64_t size);
  // Empties count records from index in the resident blocks only (records of other blocks are
  // left for the caller's StoreLine or SetLineText to replace); returns the characters removed.
  // The cursor is set to the record at index.
  int64_t ClearLines(TBlockCursor& cursor, int32_t index, int32_t count);
  // No lines; both files truncated.
  void Clear();

  // The text file, also the document's scratch stream.
  TStream& TextFile() { return *textFile_; }

  const TDocumentListSizes& Sizes() const { return sizes_; }
  int32_t BlockCount() const { return static_cast<int32_t>(blocks_.size()); }
  int32_t ResidentBlockCount() const { return sizes_.PageCount - static_cast<int32_t>(freePages_.size()); }
  const TFragmentionManager& TextRegions() const { return regions_; }
  const TDLFragmentionManager& BlockSlots() const { return slots_; }
  const TMemorySwaper& Swaper() const { return *swaper_; }

  // Raises EFragmentionManagerError naming the first broken rule of the blocks, the pages, the
  // recency queue and the resident records. Records are checked in the pages used since the
  // last check only, so that a check after every change stays cheap. The arena and the
  // allocators of the two files have checks of their own.
  void CheckInvariants() const;

private:
  static constexpr int64_t kRunUnknown = -2;
  struct TBlock {
    int64_t SlotOffset = -1;  // the block's slot in the block file, -1 when it has none
    int32_t Count = 0;
    int32_t EndCount = 0;  // records whose EndKind is not 0
    int32_t Page = -1;
    // The block's run of text in the text file (see BlockTextRun): kRunUnknown until worked
    // out, -1 when the rows' regions do not follow each other.
    int64_t RunOffset = kRunUnknown;
    int64_t RunUnits = 0;
  };
  struct TPage {
    int32_t Block = -1;
    bool Dirty = false;  // the records differ from the block file
    int32_t Pins = 0;    // a pinned page is never written out
    TPopupQueue::TNode* Node = nullptr;
    mutable bool Unchecked = true;  // used since the last CheckInvariants
  };
  struct TReshapePlan;
  class TPinGuard;

  // Paging (DocumentListPaging.cpp).
  int32_t PageIn(int32_t block);
  int32_t AcquirePage();
  void WritePageOut(int32_t page);
  // Grows the block file with zeros to at least end, a megabyte at a time.
  void GrowBlockFile(int64_t end);
  void ReleasePage(int32_t page);
  void TouchPage(int32_t page);
  void ReadStoredRecords(const TBlock& block, std::vector<TLineRecord>& records);
  void SwapOut(void* piece);
  void SwapOutTogether(void* const* pieces, size_t count);
  void WriteRegions(const std::vector<std::pair<TLineRecord*, int64_t>>& placed);
  void WriteRegion(int64_t offset, const TLineRecord& record);
  void DropText(TLineRecord& record);
  TLineRecord** Slots(int32_t page) const { return slotTable_.get() + static_cast<size_t>(page) * sizes_.BlockSize; }

  // Insertion and deletion (DocumentListReshape.cpp).
  int64_t Reshape(const TReshapePlan& plan);
  void AppendNewBlocks(std::vector<int32_t>& counts, int64_t lines) const;

  // Text runs (DocumentListTextRuns.cpp).
  void FindTextRun(TBlock& block);
  void CheckTextRun(int32_t page) const;
  // Every change of a block's records forgets its run.
  static void ForgetTextRun(TBlock& block) { block.RunOffset = kRunUnknown; }

  int32_t Locate(int32_t index, int64_t& first);
  TLineRecord* RecordAt(const TBlockCursor& cursor);
  void ReturnRegion(TLineRecord& record);
  void CheckRecordText(const TLineRecord& record) const;

  TDocumentListSizes sizes_;
  std::vector<TBlock> blocks_;
  std::vector<TPage> pages_;
  std::vector<int32_t> freePages_;
  std::unique_ptr<TLineRecord[]> records_;     // PageCount x BlockSize record slots
  std::unique_ptr<TLineRecord*[]> slotTable_;  // each page's BlockSize pointers into records_
  TPopupQueue queue_;                          // resident pages, least recently used at the head
  // Read through windows: lines and blocks are mostly read in order.
  std::unique_ptr<TReadAheadStream> blockFile_;
  std::unique_ptr<TReadAheadStream> textFile_;
  TDLFragmentionManager slots_;
  TFragmentionManager regions_;
  std::unique_ptr<TMemorySwaper> swaper_;
  // Scratch of CheckInvariants: a slot is seen in this check when its mark equals the generation.
  mutable std::vector<uint32_t> checkMarks_;
  mutable uint32_t checkGeneration_ = 0;
  // Scratch of paging, kept to spare an allocation per block paged.
  std::vector<std::byte> recordBytes_;                // records of one block as stored
  std::vector<std::pair<TLineRecord*, int64_t>> placed_;  // texts written out: record, new region
  std::vector<char16_t> writeBuffer_;                     // texts written out in runs
  std::vector<char16_t> swapBuffer_;   // swap-out of one text
  int32_t lineCount_ = 0;
  int64_t blockFileEnd_ = 0;  // the block file's size: every slot written lies before it
  int32_t cacheBlock_ = -1;
  int64_t cacheFirst_ = 0;
  // The block found before the last one: a caller that goes back and forth between two places
  // (each change of a rewrap tells a far row while the caret's row is read) finds both at once.
  int32_t formerBlock_ = -1;
  int64_t formerFirst_ = 0;
};

}  // namespace qm
