// The new text of a replace, read from a converter or a byte reader.
#include "editor/document/ReplaceSource.h"

#include <algorithm>
#include <limits>

#include "editor/document/MOXDocumentError.h"
#include "editor/document/ProgressValue.h"
#include "platform/rtl/Stream.h"

namespace qm {

namespace {

// Keeps every single call within a 32-bit byte count.
constexpr int32_t kMaxUnitsPerCall = 1 << 20;

int64_t CheckedSize(int64_t size) {
  if (size < 0) throw EMOXDocumentError::Fmt("TMOXDocument.ReplaceText Size=%lld", static_cast<long long>(size));
  return size;
}

}  // namespace

TReplaceSource::TReplaceSource(TTextReadCoverter& converter, int64_t size)
    : converter_(&converter), maxUnits_(CheckedSize(size)) {}

TReplaceSource::TReplaceSource(TReadProc readProc, void* data, int64_t size)
    : readProc_(readProc), data_(data), maxUnits_(CheckedSize(size)) {
  if (!readProc_ && size > 0) throw EMOXDocumentError("TMOXDocument.ReplaceText without a reader");
}

void TReplaceSource::SetProgress(TProcessEvent progress, int64_t max) {
  progress_ = progress;
  progressMax_ = max;
}

int64_t TReplaceSource::Read(char16_t* into, int64_t units) {
  units = std::min(units, maxUnits_ - delivered_);
  int64_t placed = 0;
  while (placed < units && !exhausted_) {
    const auto ask = static_cast<int32_t>(std::min<int64_t>(units - placed, kMaxUnitsPerCall));
    const int64_t got = ReadOnce(into + placed, ask);
    placed += got;
    if (got < ask && converter_) exhausted_ = true;
  }
  delivered_ += placed;
  return placed;
}

int64_t TReplaceSource::ReadOnce(char16_t* into, int32_t units) {
  const int32_t bytes = units * 2;
  int32_t got;
  if (converter_) {
    got = converter_->Read(into, bytes);
  } else {
    got = readProc_(data_, into, bytes);
    if (got <= 0) throw EReadError::Fmt("The text source ended %d characters early", units);
    // Half a unit would shift every later byte of the text.
    if (got % 2 != 0) throw EReadError::Fmt("The text source gave %d bytes, half a character", got);
  }
  if (progress_) {
    progressPosition_ += bytes;
    progress_(ProgressValue(progressPosition_), ProgressValue(progressMax_));
  }
  // A result outside 0 .. bytes is held there; an odd byte is not a unit.
  return std::clamp(got, 0, bytes) / 2;
}

}  // namespace qm
