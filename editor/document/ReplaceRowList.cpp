// The rows of a replace, spilled block by block to a temporary file.
#include "editor/document/ReplaceRowList.h"

#include <algorithm>

namespace qm {

namespace {
constexpr int64_t kBlockBytes = int64_t{TReplaceRowList::kBlockEntries} * sizeof(TRowEntry);
}  // namespace

TReplaceRowList::TReplaceRowList() : buffer_(std::make_unique<TRowEntry[]>(kBlockEntries)) {}

TLineEndKind& TReplaceRowList::Append(int32_t length, TLineEndKind endKind) {
  if (fill_ == kBlockEntries) {
    if (!spill_) spill_ = std::make_unique<TTempFileStream>();
    spill_->WriteBuffer(buffer_.get(), kBlockBytes);
    ++fullBlocks_;
    fill_ = 0;
  }
  TRowEntry& entry = buffer_[static_cast<size_t>(fill_++)];
  entry = TRowEntry{length, endKind, 0};
  return entry.EndKind;
}

void TReplaceRowList::BeginRead() {
  readLeft_ = Count();
  readFromBuffer_ = fullBlocks_ == 0;
  if (readFromBuffer_) return;
  // The partial block joins the spilled ones so that every block is read back alike.
  spill_->WriteBuffer(buffer_.get(), int64_t{fill_} * static_cast<int64_t>(sizeof(TRowEntry)));
  spill_->Seek(0, TSeekOrigin::Beginning);
}

int32_t TReplaceRowList::ReadBlock(const TRowEntry*& entries) {
  const auto count = static_cast<int32_t>(std::min<int64_t>(readLeft_, kBlockEntries));
  if (count == 0) return 0;
  if (!readFromBuffer_) spill_->ReadBuffer(buffer_.get(), int64_t{count} * static_cast<int64_t>(sizeof(TRowEntry)));
  readLeft_ -= count;
  entries = buffer_.get();
  return count;
}

}  // namespace qm
