// Where each block's rows lie in the text file, worked out once per block and kept until the
// block's records change.
#include "editor/document/DocumentList.h"

namespace qm {

namespace {

// Follows a block's records in order: whether each one's region comes right after the last.
// A row without a region (empty, no line end) breaks the run, so that in a run every row's
// place in the window follows from its region alone.
class TRunFollower {
public:
  bool Add(const TLineRecord& record) {
    const int64_t size = record.RegionSize();
    if (size == 0 || record.SwapOffset < 0 || (start_ >= 0 && record.SwapOffset != next_)) return false;
    if (start_ < 0) start_ = record.SwapOffset;
    next_ = record.SwapOffset + size;
    units_ += record.CharCount();
    return true;
  }
  int64_t Start() const { return start_; }
  int64_t Units() const { return units_; }

private:
  int64_t start_ = -1;
  int64_t next_ = -1;
  int64_t units_ = 0;
};

}  // namespace

bool TDocumentList::BlockTextRun(int32_t block, int64_t& offset, int64_t& units) {
  if (block < 0 || block >= BlockCount()) return false;
  TBlock& b = blocks_[static_cast<size_t>(block)];
  if (b.RunOffset == kRunUnknown) FindTextRun(b);
  offset = b.RunOffset;
  units = b.RunUnits;
  return b.RunOffset >= 0;
}

void TDocumentList::FindTextRun(TBlock& block) {
  block.RunOffset = -1;
  block.RunUnits = 0;
  TRunFollower run;
  if (block.Page >= 0) {
    TLineRecord* const* slots = Slots(block.Page);
    for (int32_t i = 0; i < block.Count; ++i)
      if (!run.Add(*slots[i])) return;
  } else {
    // A block without a slot holds empty lines: no text to run.
    if (block.SlotOffset < 0) return;
    const std::byte* stored = blockFile_->View(block.SlotOffset, block.Count * kStoredRecordSize);
    if (stored == nullptr) return;
    TLineRecord record;
    for (int32_t i = 0; i < block.Count; ++i) {
      DecodeStoredRecord(stored, i, record);
      if (!run.Add(record)) return;
    }
  }
  block.RunOffset = run.Start();
  block.RunUnits = run.Units();
}

// A run kept for a resident block must be what its records give now. A block kept as having no
// run may have gained one since (a text swapped out gets a region): that only costs speed.
void TDocumentList::CheckTextRun(int32_t page) const {
  const TBlock& block = blocks_[static_cast<size_t>(pages_[static_cast<size_t>(page)].Block)];
  if (block.RunOffset < 0) return;
  TRunFollower run;
  bool follows = true;
  TLineRecord* const* slots = Slots(page);
  for (int32_t i = 0; i < block.Count && follows; ++i) follows = run.Add(*slots[i]);
  if (!follows || block.Count == 0 || block.RunOffset != run.Start() || block.RunUnits != run.Units())
    throw EFragmentionManagerError("TDocumentList: a block's text run disagrees with its records.");
}

}  // namespace qm
