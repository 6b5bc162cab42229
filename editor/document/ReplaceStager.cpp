// The staged text of a replace, in memory or streamed into the text file.
#include "editor/document/ReplaceStager.h"

#include <algorithm>
#include <cstring>

#include "editor/document/MOXDocumentError.h"

namespace qm {

// Put and PutSource gather text in one buffer, and Flush hands it to the row breaker. Without a
// file the buffer must hold the whole text, which is fed at Finish; with a file, each full buffer
// is first written to the reserved region and then fed. staged_ counts the units taken so far and
// fill_ those still held, so the buffer begins at staged offset staged_ - fill_.
TReplaceStager::TReplaceStager(TParseProcessor& processor, char16_t* buffer, int64_t capacity)
    : processor_(processor), buffer_(buffer), capacity_(capacity) {}

TReplaceStager::TReplaceStager(TParseProcessor& processor, TStream& file, int64_t offset, int64_t limit)
    : processor_(processor),
      file_(&file),
      writeOffset_(offset),
      writeLimit_(offset + limit),
      piece_(kPieceUnits),
      buffer_(piece_.data()),
      capacity_(kPieceUnits) {}

void TReplaceStager::Put(std::u16string_view text) {
  while (!text.empty()) {
    if (fill_ == capacity_) {
      if (!file_) throw EMOXDocumentError("TMOXDocument.ReplaceText: the staged text outgrew its buffer");
      Flush();
    }
    const auto n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(text.size()), capacity_ - fill_));
    std::memcpy(Room(), text.data(), n * sizeof(char16_t));
    fill_ += static_cast<int64_t>(n);
    staged_ += static_cast<int64_t>(n);
    text.remove_prefix(n);
  }
}

void TReplaceStager::PutSource(TReplaceSource& source) {
  for (;;) {
    if (fill_ == capacity_) {
      if (!file_) break;
      Flush();
    }
    const int64_t room = capacity_ - fill_;
    const int64_t got = source.Read(Room(), room);
    fill_ += got;
    staged_ += got;
    // Read falls short only when the source is done. A source that ends exactly at the buffer's
    // end takes one more pass.
    if (got < room) break;
  }
}

void TReplaceStager::Flush() {
  if (fill_ == 0) return;
  const int64_t bytes = fill_ * static_cast<int64_t>(sizeof(char16_t));
  if (file_) {
    if (writeOffset_ + bytes > writeLimit_)
      throw EMOXDocumentError("TMOXDocument.ReplaceText: the text outgrew the region reserved for it");
    // Positioned every time: reading rows between two pieces moves the file's position.
    file_->Seek(writeOffset_, TSeekOrigin::Beginning);
    file_->WriteBuffer(buffer_, bytes);
    writeOffset_ += bytes;
  }
  FeedHeld();
  fill_ = 0;
}

void TReplaceStager::FeedHeld() {
  int64_t at = staged_ - fill_;
  const char16_t* text = buffer_;
  // With staged_ 110 and fill_ 10, an offset of 104 feeds units 100 to 103, calls
  // KeepLineEndsApart and leaves 6 units for the last Feed. An offset of 110 waits for the next
  // flush, as its unit is not held yet.
  for (; apart_ && nextApart_ < apart_->size() && (*apart_)[nextApart_] < staged_; ++nextApart_) {
    // An offset before the held text is raised to at, so the length fed cannot go negative.
    const int64_t apart = std::max((*apart_)[nextApart_], at);
    processor_.Feed(std::u16string_view(text, static_cast<size_t>(apart - at)));
    text += apart - at;
    at = apart;
    processor_.KeepLineEndsApart();
  }
  processor_.Feed(std::u16string_view(text, static_cast<size_t>(staged_ - at)));
}

void TReplaceStager::Finish() { Flush(); }

}  // namespace qm
