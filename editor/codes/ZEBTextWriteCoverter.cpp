// Pushes UTF-16LE bytes through a converter library's ConvertFromUnicode into the sink.
#include "editor/codes/ZEBTextWriteCoverter.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "editor/codes/TextCoverterError.h"

namespace qm {

TZEBTextWriteCoverter::TZEBTextWriteCoverter(TWriteProc writeProc, void* data, std::filesystem::path dllName)
    : TTextWriteCoverter(writeProc, data), dllName_(std::move(dllName)), library_(dllName_) {
  Reset();
}

void TZEBTextWriteCoverter::Reset() {
  // The old record goes only once the new one exists, so a failed allocation leaves a usable converter.
  info_ = library_.NewConvInfo(&LibraryRead, this, &LibraryWrite, this);
}

void TZEBTextWriteCoverter::Flush() {
  library_.Binding().ConvertFromUnicodeEnd(info_.get());
  RaiseSinkError();
}

int32_t TZEBTextWriteCoverter::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  readPosition_ = static_cast<const uint8_t*>(buffer);
  readRemaining_ = count;
  int32_t remaining = count;
  while (remaining > 0) {
    info_->InputRemaining = remaining;
    const int32_t consumed = library_.Binding().ConvertFromUnicode(info_.get());
    RaiseSinkError();
    // The input is all there, so a call that takes none of it would be called for ever.
    if (consumed <= 0) {
      readPosition_ = nullptr;
      readRemaining_ = 0;
      throw ETextCoverterError::Fmt("\"%s\" took no input", dllName_.string());
    }
    remaining -= consumed;
  }
  readPosition_ = nullptr;
  readRemaining_ = 0;
  return count;
}

void TZEBTextWriteCoverter::RaiseSinkError() {
  if (!sinkError_) return;
  readPosition_ = nullptr;
  readRemaining_ = 0;
  std::rethrow_exception(std::exchange(sinkError_, nullptr));
}

int32_t TZEBTextWriteCoverter::LibraryRead(void* self, void* buffer, int32_t count) {
  auto& writer = *static_cast<TZEBTextWriteCoverter*>(self);
  if (writer.sinkError_) return 0;
  const int32_t n = std::clamp(count, 0, writer.readRemaining_);
  if (n > 0) std::memcpy(buffer, writer.readPosition_, static_cast<size_t>(n));
  writer.readPosition_ += n;
  writer.readRemaining_ -= n;
  return n;
}

int32_t TZEBTextWriteCoverter::LibraryWrite(void* self, void* buffer, int32_t count) {
  if (count <= 0) return 0;
  auto& writer = *static_cast<TZEBTextWriteCoverter*>(self);
  if (writer.sinkError_) return count;  // the Write that raises it drops the rest
  try {
    writer.WriteSink(buffer, count);
  } catch (...) {
    writer.sinkError_ = std::current_exception();
  }
  return count;
}

}  // namespace qm
