// Assembles the text that the rows of a replace will hold and feeds it to the row breaker:
// in memory up to the in-memory limit, else through a buffer of 256 K units straight into a region
// of the text file reserved in advance. Written in pieces that large, the file's pages are kept
// by the system in large blocks, which later reads (a search maps every window) map and walk
// several times faster than pages written a few kilobytes at a time.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "editor/document/ParseProcessor.h"
#include "editor/document/ReplaceSource.h"
#include "platform/rtl/Stream.h"

namespace qm {

class TReplaceStager {
public:
  static constexpr int32_t kPieceUnits = 256 * 1024;

  // In memory: the text collects in buffer (capacity units) and is fed whole at Finish.
  TReplaceStager(TParseProcessor& processor, char16_t* buffer, int64_t capacity);
  // Streaming: the text goes to file from offset, never past offset + limit bytes.
  TReplaceStager(TParseProcessor& processor, TStream& file, int64_t offset, int64_t limit);
  TReplaceStager(const TReplaceStager&) = delete;
  TReplaceStager& operator=(const TReplaceStager&) = delete;

  // Staged offsets, in ascending order, of units that the row breaker must not join to the line
  // end before them.
  void KeepApartAt(const std::vector<int64_t>* offsets) { apart_ = offsets; }

  void Put(std::u16string_view text);
  void PutSource(TReplaceSource& source);
  // Feeds what is still held.
  void Finish();

  // Units staged so far.
  int64_t Staged() const { return staged_; }

private:
  void Flush();
  void FeedHeld();
  char16_t* Room() { return buffer_ + fill_; }

  TParseProcessor& processor_;
  TStream* file_ = nullptr;
  int64_t writeOffset_ = 0;
  int64_t writeLimit_ = 0;
  std::vector<char16_t> piece_;
  char16_t* buffer_;
  int64_t capacity_;
  int64_t fill_ = 0;
  int64_t staged_ = 0;
  const std::vector<int64_t>* apart_ = nullptr;
  size_t nextApart_ = 0;
};

}  // namespace qm
