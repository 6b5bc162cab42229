// Pulls bytes through a converter library's ConvertToUnicode and hands its UTF-16LE output to
// the caller's buffer, staging what does not fit.
#include "editor/codes/ZEBTextReadCoverter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qm {

TZEBTextReadCoverter::TZEBTextReadCoverter(TReadProc readProc, void* data, std::filesystem::path dllName)
    : TTextReadCoverter(readProc, data), dllName_(std::move(dllName)), library_(dllName_) {
  Reset();
}

void TZEBTextReadCoverter::Reset() {
  // The old record goes only once the new one exists, so a failed allocation leaves a usable converter.
  info_ = library_.NewConvInfo(&LibraryRead, this, &LibraryWrite, this);
  staging_.clear();
  stagingPosition_ = 0;
}

int32_t TZEBTextReadCoverter::Read(void* buffer, int32_t count) {
  if (count <= 0) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  const size_t staged = std::min(staging_.size() - stagingPosition_, static_cast<size_t>(count));
  if (staged > 0) std::memcpy(out, staging_.data() + stagingPosition_, staged);
  stagingPosition_ += staged;
  if (stagingPosition_ == staging_.size()) {
    staging_.clear();
    stagingPosition_ = 0;
  }
  auto done = static_cast<int32_t>(staged);
  while (done < count) {
    target_ = out + done;
    targetRoom_ = count - done;
    delivered_ = 0;
    info_->InputRemaining = count - done;
    const int32_t consumed = library_.Binding().ConvertToUnicode(info_.get());
    target_ = nullptr;
    targetRoom_ = 0;
    done += delivered_;
    if (sourceError_) std::rethrow_exception(std::exchange(sourceError_, nullptr));
    // Only a call that read nothing means the source is dry; one that wrote nothing may have
    // read an escape sequence.
    if (consumed <= 0) break;
  }
  return done;
}

int32_t TZEBTextReadCoverter::LibraryRead(void* self, void* buffer, int32_t count) {
  auto& reader = *static_cast<TZEBTextReadCoverter*>(self);
  if (reader.sourceError_) return 0;
  try {
    return reader.ReadSource(buffer, count);
  } catch (...) {
    reader.sourceError_ = std::current_exception();
    return 0;
  }
}

int32_t TZEBTextReadCoverter::LibraryWrite(void* self, void* buffer, int32_t count) {
  if (count <= 0) return 0;
  auto& reader = *static_cast<TZEBTextReadCoverter*>(self);
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  const int32_t direct = std::min(count, reader.targetRoom_);
  if (direct > 0) {
    std::memcpy(reader.target_, bytes, static_cast<size_t>(direct));
    reader.target_ += direct;
    reader.targetRoom_ -= direct;
    reader.delivered_ += direct;
  }
  reader.staging_.insert(reader.staging_.end(), bytes + direct, bytes + count);
  return count;
}

}  // namespace qm
