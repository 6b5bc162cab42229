// The paged line store: blocks paged in and out of the block file, texts swapped out to the
// text file.
#include <bit>
#include <cstring>
#include <vector>

#include "editor/document/DocumentList.h"

namespace qm {

// The text file holds UTF-16LE, written straight from memory.
static_assert(std::endian::native == std::endian::little);

namespace {

// Bytes of a stored record: SwapOffset, then the six 16-bit fields (Text is never stored).
void EncodeRecord(const TLineRecord& record, std::byte* out) {
  const uint16_t fields[6] = {record.Length, record.EndKind, record.ContinuedFrom, record.ContinuedTo,
                              record.TokenWord, record.StartState};
  std::memcpy(out, &record.SwapOffset, 8);
  std::memcpy(out + 8, fields, sizeof fields);
}

// Checks the stored fields before any reaches the record, and writes the record field by field:
// a whole-record copy of a freshly built one stalls on the narrow stores just made.
void DecodeRecord(const std::byte* in, TLineRecord& record, int64_t textSpace) {
  uint16_t fields[6];
  int64_t swapOffset;
  std::memcpy(&swapOffset, in, 8);
  std::memcpy(fields, in + 8, sizeof fields);
  const uint16_t endKind = fields[1];
  bool valid = endKind < kLineEndKindCount;
  if (valid) {
    const int64_t regionSize = int64_t{fields[0]} * 2 + kLineEndBytes[endKind];
    valid = regionSize == 0 ? swapOffset == -1 : swapOffset >= 0 && swapOffset <= textSpace - regionSize;
  }
  if (!valid) throw EFragmentionManagerError("TDocumentList: the block file holds a damaged line record.");
  record.SwapOffset = swapOffset;
  record.Text = nullptr;
  record.Length = fields[0];
  record.EndKind = static_cast<TLineEndKind>(endKind);
  record.ContinuedFrom = fields[2];
  record.ContinuedTo = fields[3];
  record.TokenWord = fields[4];
  record.StartState = fields[5];
}

}  // namespace

// Gives the block a page (writing out the least recently used unpinned page when none is free)
// and makes it the most recently used.
int32_t TDocumentList::PageIn(int32_t block) {
  TBlock& b = blocks_[static_cast<size_t>(block)];
  if (b.Page >= 0) {
    TouchPage(b.Page);
    return b.Page;
  }
  const int32_t page = AcquirePage();
  TLineRecord** slots = Slots(page);
  if (b.SlotOffset < 0) {
    for (int32_t i = 0; i < b.Count; ++i) *slots[i] = TLineRecord{};
  } else {
    try {
      const int64_t size = b.Count * kStoredRecordSize;
      // Decoded where the block file's window holds them, else from a copy.
      const std::byte* stored = blockFile_->View(b.SlotOffset, size);
      if (stored == nullptr) {
        recordBytes_.resize(static_cast<size_t>(size));
        blockFile_->Seek(b.SlotOffset, TSeekOrigin::Beginning);
        blockFile_->ReadBuffer(recordBytes_.data(), size);
        stored = recordBytes_.data();
      }
      const int64_t textSpace = regions_.LastOffset();
      // The stored records are mostly cold; asking for them a few lines ahead hides the wait.
      constexpr int32_t kAhead = 16;
      for (int32_t i = 0; i < b.Count; ++i) {
        if (i + kAhead < b.Count) __builtin_prefetch(stored + (i + kAhead) * kStoredRecordSize);
        DecodeRecord(stored + i * kStoredRecordSize, *slots[i], textSpace);
      }
    } catch (...) {
      freePages_.push_back(page);
      throw;
    }
  }
  TPage& p = pages_[static_cast<size_t>(page)];
  p.Block = block;
  p.Dirty = false;
  p.Pins = 0;
  p.Node = queue_.Push(&p);
  p.Unchecked = true;
  b.Page = page;
  return page;
}

// A page taken off the free stack, else made free by writing out the least recently used page
// that is not pinned. The page returned is unlinked; a failure leaves every page as it was.
int32_t TDocumentList::AcquirePage() {
  if (!freePages_.empty()) {
    const int32_t page = freePages_.back();
    freePages_.pop_back();
    return page;
  }
  for (int32_t tries = 0; tries < sizes_.PageCount && queue_.Head(); ++tries) {
    auto* page = static_cast<TPage*>(queue_.Peek());
    if (page->Pins > 0) {
      queue_.Rotate();
      continue;
    }
    const auto index = static_cast<int32_t>(page - pages_.data());
    WritePageOut(index);
    ReleasePage(index);
    freePages_.pop_back();
    return index;
  }
  throw EFragmentionManagerError("TDocumentList: every page is pinned.");
}

void TDocumentList::TouchPage(int32_t page) {
  TPage& p = pages_[static_cast<size_t>(page)];
  // Walks touch the same page for every line of its block.
  if (queue_.Tail() != p.Node) queue_.MoveToTail(p.Node);
  p.Unchecked = true;
}

// Unlinks a page from its block and the recency queue and puts it on the free stack.
void TDocumentList::ReleasePage(int32_t page) {
  TPage& p = pages_[static_cast<size_t>(page)];
  if (p.Block >= 0) blocks_[static_cast<size_t>(p.Block)].Page = -1;
  if (p.Node) queue_.Remove(p.Node);
  p = TPage{};
  freePages_.push_back(page);
}

// Makes the block file and the text file hold everything the page holds, then lets go of the
// records' resident texts. A dirty page first gets a region for every text that is only in
// memory, then its records are written to the block's slot. On failure nothing is lost: the
// page stays resident and dirty and the regions taken are returned.
void TDocumentList::WritePageOut(int32_t page) {
  TPage& p = pages_[static_cast<size_t>(page)];
  TBlock& block = blocks_[static_cast<size_t>(p.Block)];
  TLineRecord** slots = Slots(page);
  if (p.Dirty) {
    std::vector<std::pair<TLineRecord*, int64_t>>& placed = placed_;  // record, region offset
    placed.clear();
    try {
      for (int32_t i = 0; i < block.Count; ++i) {
        TLineRecord& record = *slots[i];
        if (record.SwapOffset >= 0 || record.RegionSize() == 0) continue;
        CheckRecordText(record);
        placed.emplace_back(&record, regions_.GetNewOffset(record.RegionSize()));
      }
      WriteRegions(placed);
    } catch (...) {
      for (const auto& [record, offset] : placed) regions_.FreeBlock(offset, record->RegionSize());
      throw;
    }
    for (const auto& [record, offset] : placed) record->SwapOffset = offset;
    if (!placed.empty()) ForgetTextRun(block);

    std::vector<std::byte>& bytes = recordBytes_;
    bytes.resize(static_cast<size_t>(block.Count * kStoredRecordSize));
    for (int32_t i = 0; i < block.Count; ++i) EncodeRecord(*slots[i], bytes.data() + i * kStoredRecordSize);
    const bool newSlot = block.SlotOffset < 0;
    const int64_t slot = newSlot ? slots_.GetSlot() : block.SlotOffset;
    try {
      if (slot + static_cast<int64_t>(bytes.size()) > blockFileEnd_) GrowBlockFile(slot + static_cast<int64_t>(bytes.size()));
      blockFile_->Seek(slot, TSeekOrigin::Beginning);
      blockFile_->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    } catch (...) {
      if (newSlot) slots_.FreeSlot(slot);
      throw;
    }
    block.SlotOffset = slot;
    p.Dirty = false;
  }
  // The records are at hand here: a search over the block later steps over it as one run
  // without reading them back from the block file. A load writes every block out this way.
  if (block.RunOffset == kRunUnknown) FindTextRun(block);
  for (int32_t i = 0; i < block.Count; ++i) DropText(*slots[i]);
}

// Written a slot at a time, the block file's pages would be kept by the system one by one; grown
// in large steps written at once, they are kept in large blocks, which a search maps and reads
// several times faster. A step that fails part way leaves zeros past the end, which no slot uses.
void TDocumentList::GrowBlockFile(int64_t end) {
  constexpr int64_t kStep = 1024 * 1024;
  const int64_t grown = (end + kStep - 1) / kStep * kStep;
  const std::vector<std::byte> zeros(static_cast<size_t>(grown - blockFileEnd_));
  blockFile_->Seek(blockFileEnd_, TSeekOrigin::Beginning);
  blockFile_->WriteBuffer(zeros.data(), static_cast<int64_t>(zeros.size()));
  blockFileEnd_ = grown;
}

const std::byte* TDocumentList::StoredRecords(int32_t block, int32_t& count) {
  count = 0;
  if (block < 0 || block >= BlockCount()) return nullptr;
  const TBlock& b = blocks_[static_cast<size_t>(block)];
  if (b.Page >= 0 || b.SlotOffset < 0) return nullptr;
  const std::byte* stored = blockFile_->View(b.SlotOffset, b.Count * kStoredRecordSize);
  if (stored != nullptr) count = b.Count;
  return stored;
}

void TDocumentList::DecodeStoredRecord(const std::byte* stored, int32_t index, TLineRecord& record) const {
  DecodeRecord(stored + int64_t{index} * kStoredRecordSize, record, regions_.LastOffset());
}

// Reads a block's records from its slot without paging it in.
void TDocumentList::ReadStoredRecords(const TBlock& block, std::vector<TLineRecord>& records) {
  records.resize(static_cast<size_t>(block.Count));
  if (block.SlotOffset < 0) {
    std::fill(records.begin(), records.end(), TLineRecord{});
    return;
  }
  std::vector<std::byte>& bytes = recordBytes_;
  bytes.resize(static_cast<size_t>(block.Count * kStoredRecordSize));
  blockFile_->Seek(block.SlotOffset, TSeekOrigin::Beginning);
  blockFile_->ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  for (int32_t i = 0; i < block.Count; ++i)
    DecodeRecord(bytes.data() + i * kStoredRecordSize, records[static_cast<size_t>(i)], regions_.LastOffset());
}

// Writes each record's text with its line end at its region; fresh regions usually follow each
// other, so runs of them go out in one write.
void TDocumentList::WriteRegions(const std::vector<std::pair<TLineRecord*, int64_t>>& placed) {
  std::vector<char16_t>& run = writeBuffer_;
  run.clear();
  int64_t runStart = 0;
  auto flush = [&] {
    if (run.empty()) return;
    textFile_->Seek(runStart, TSeekOrigin::Beginning);
    textFile_->WriteBuffer(run.data(), static_cast<int64_t>(run.size() * 2));
    run.clear();
  };
  for (const auto& [record, offset] : placed) {
    if (run.empty() || runStart + static_cast<int64_t>(run.size() * 2) != offset || run.size() > 32768) {
      flush();
      runStart = offset;
    }
    if (record->Length > 0) run.insert(run.end(), record->Text, record->Text + record->Length);
    if (kLineEndText[record->EndKind])
      run.insert(run.end(), kLineEndText[record->EndKind], kLineEndText[record->EndKind] + kLineEndChars[record->EndKind]);
  }
  flush();
}

// The swapper is about to reclaim these pieces: the texts among them that are only in memory go
// to the text file together, in runs, so that the swap-out of each piece finds its text stored
// instead of writing it alone. On failure the regions are returned and every text stays resident.
void TDocumentList::SwapOutTogether(void* const* pieces, size_t count) {
  std::vector<std::pair<TLineRecord*, int64_t>>& placed = placed_;
  placed.clear();
  try {
    for (size_t i = 0; i < count; ++i) {
      TLineRecord* record;
      std::memcpy(&record, pieces[i], sizeof record);
      if (!record || record->SwapOffset >= 0 || record->RegionSize() == 0) continue;
      placed.emplace_back(record, regions_.GetNewOffset(record->RegionSize()));
    }
    WriteRegions(placed);
  } catch (...) {
    for (const auto& [record, offset] : placed) regions_.FreeBlock(offset, record->RegionSize());
    throw;
  }
  for (const auto& [record, offset] : placed) record->SwapOffset = offset;
}

// The swapper reclaims a resident text: its record keeps the text in the file from now on.
void TDocumentList::SwapOut(void* piece) {
  TLineRecord* record;
  std::memcpy(&record, piece, sizeof record);
  if (!record) return;
  if (record->SwapOffset < 0 && record->RegionSize() > 0) {
    const int64_t offset = regions_.GetNewOffset(record->RegionSize());
    try {
      WriteRegion(offset, *record);
    } catch (...) {
      regions_.FreeBlock(offset, record->RegionSize());
      throw;
    }
    record->SwapOffset = offset;
  }
  if (record->Text == reinterpret_cast<char16_t*>(static_cast<std::byte*>(piece) + kPieceHeader))
    record->Text = nullptr;
  std::memset(piece, 0, sizeof record);
}

void TDocumentList::WriteRegion(int64_t offset, const TLineRecord& record) {
  std::vector<char16_t>& buffer = swapBuffer_;
  buffer.assign(record.Text, record.Text + record.Length);
  if (kLineEndText[record.EndKind])
    buffer.insert(buffer.end(), kLineEndText[record.EndKind], kLineEndText[record.EndKind] + kLineEndChars[record.EndKind]);
  textFile_->Seek(offset, TSeekOrigin::Beginning);
  textFile_->WriteBuffer(buffer.data(), static_cast<int64_t>(buffer.size() * 2));
}

}  // namespace qm
