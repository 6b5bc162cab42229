// Cuts a byte stream into lines at CR, LF or CR LF and hands each line to its line event.
#include "editor/document/LineBuffer.h"

#include <utility>

namespace qm {

namespace {
constexpr char kCR = 13;
constexpr char kLF = 10;
}  // namespace

TLineBuffer::TLineBuffer() { text_.reserve(kGrowth); }

void TLineBuffer::Clear() {
  std::string().swap(text_);
  text_.reserve(kGrowth);
  lastBreak_ = 0;
}

// The pending text is taken out before the handler runs, so a handler that writes to this
// buffer again, or throws, cannot see the same line twice.
void TLineBuffer::TakeLine(bool deliver) {
  std::string line = text_;
  text_.clear();
  if (deliver && onLine_) onLine_(line);
}

void TLineBuffer::Write(const void* buffer, int64_t count) {
  const auto* bytes = static_cast<const char*>(buffer);
  for (int64_t i = 0; i < count; ++i) {
    const char byte = bytes[i];
    if (byte != kCR && byte != kLF) {
      if (text_.size() == text_.capacity()) text_.reserve(text_.capacity() + kGrowth);
      text_.push_back(byte);
      continue;
    }
    // An empty line right after a CR is the second half of CR LF (or of CR CR).
    const bool deliver = !(text_.empty() && lastBreak_ == kCR);
    lastBreak_ = byte;
    TakeLine(deliver);
  }
}

void TLineBuffer::Flush() {
  const bool pending = !text_.empty();
  lastBreak_ = 0;
  TakeLine(pending);
}

}  // namespace qm
