// The rows a replace produces, in order: a block of 1,024 entries in memory, full blocks moved
// to a temporary file, so that a replace of any size keeps only one block in memory.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/document/MOXDef.h"
#include "foundation/TempFileStream.h"

namespace qm {

struct TRowEntry {
  int32_t Length = 0;
  TLineEndKind EndKind = kEndContinued;
  uint16_t Reserved = 0;
};
static_assert(sizeof(TRowEntry) == 8, "entries are stored as 8 bytes");

class TReplaceRowList {
public:
  static constexpr int32_t kBlockEntries = 1024;

  TReplaceRowList();
  // Deleted so the reference handed out by Append has one owner.
  TReplaceRowList(const TReplaceRowList&) = delete;
  TReplaceRowList& operator=(const TReplaceRowList&) = delete;

  // The new entry's end kind stays writable until the next Append, so that a CR can become
  // CR LF when the LF arrives.
  TLineEndKind& Append(int32_t length, TLineEndKind endKind);
  int64_t Count() const { return fullBlocks_ * kBlockEntries + fill_; }

  // Reading back, after the last Append: each call gives the next block's entries and their
  // number, 0 at the end.
  void BeginRead();
  int32_t ReadBlock(const TRowEntry*& entries);

private:
  std::unique_ptr<TRowEntry[]> buffer_;
  int32_t fill_ = 0;
  int64_t fullBlocks_ = 0;
  std::unique_ptr<TTempFileStream> spill_;
  int64_t readLeft_ = 0;  // entries still to be read back
  bool readFromBuffer_ = false;
};

}  // namespace qm
