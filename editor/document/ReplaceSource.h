// Where the new text of a replace comes from: a read converter (size = bytes of its source) or
// a byte reader (size = characters it must deliver), with an optional progress report.
#pragma once

#include <cstdint>

#include "editor/codes/TextReadCoverter.h"
#include "editor/document/MOXDef.h"
#include "editor/document/StreamProcs.h"

namespace qm {

class TReplaceSource {
public:
  // A converter never gives more than one UTF-16 unit per source byte (a character takes at
  // least one byte in every code), so at most size units are taken: a source that grows while
  // it is read cannot pass the room reserved for it.
  TReplaceSource(TTextReadCoverter& converter, int64_t size);
  TReplaceSource(TReadProc readProc, void* data, int64_t size);

  // The characters the in-memory limit counts for this source.
  int64_t Allowance() const { return converter_ ? 2 * maxUnits_ : maxUnits_; }
  // The most units the source will deliver.
  int64_t MaxUnits() const { return maxUnits_; }
  // Reports (bytes asked for so far, max) after every read.
  void SetProgress(TProcessEvent progress, int64_t max);

  // Places up to units units at into and returns how many; fewer only when the source is done.
  // A reader that ends early raises EReadError.
  int64_t Read(char16_t* into, int64_t units);

private:
  int64_t ReadOnce(char16_t* into, int32_t units);

  TTextReadCoverter* converter_ = nullptr;
  TReadProc readProc_ = nullptr;
  void* data_ = nullptr;
  int64_t maxUnits_;
  int64_t delivered_ = 0;
  bool exhausted_ = false;
  TProcessEvent progress_;
  int64_t progressPosition_ = 0;
  int64_t progressMax_ = 0;
};

}  // namespace qm
