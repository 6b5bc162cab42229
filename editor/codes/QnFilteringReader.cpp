/*
 * Collects incoming bytes in held_, settles whether they open with a byte-order mark, and then
 * decodes the longest prefix of whole characters, leaving the rest for the next piece. Read and
 * Feed differ only in where the bytes come from; both go through DecodeHeld and Decode to OnText.
 * The converter is reset for every segment, so what must survive between pieces lives in held_,
 * mark_ and boundary_. A text ends with Flush, and Reset starts another.
 */
#include "editor/codes/QnFilteringReader.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "editor/codes/UTF16TextReadCoverter.h"
#include "editor/codes/UTF8TextReadCoverter.h"
#include "editor/codes/ZEBTextReadCoverter.h"

namespace qm {

namespace {

constexpr char16_t kSubstitute = u'?';

// The byte-order mark of a code, empty when the code has none to drop.
std::basic_string_view<uint8_t> MarkOf(TCharCode code) {
  static constexpr uint8_t kUTF8[] = {0xEF, 0xBB, 0xBF};
  static constexpr uint8_t kLE[] = {0xFF, 0xFE};
  static constexpr uint8_t kBE[] = {0xFE, 0xFF};
  switch (code) {
    case TCharCode::ccUTF8: return {kUTF8, 3};
    case TCharCode::ccUTF16le: return {kLE, 2};
    case TCharCode::ccUTF16be: return {kBE, 2};
    default: return {};
  }
}

std::unique_ptr<TTextReadCoverter> NewReadCoverter(TCharCode code, TReadProc readProc, void* data) {
  switch (code) {
    case TCharCode::ccJIS: return std::make_unique<TXJISTextReadCoverter>(readProc, data);
    case TCharCode::ccEUCJP: return std::make_unique<TXEUCTextReadCoverter>(readProc, data);
    case TCharCode::ccUTF16le: return std::make_unique<TUTF16leTextReadCoverter>(readProc, data);
    case TCharCode::ccUTF16be: return std::make_unique<TUTF16beTextReadCoverter>(readProc, data);
    case TCharCode::ccUTF8: return std::make_unique<TUTF8TextReadCoverter>(readProc, data);
    case TCharCode::ccUTF8n: return std::make_unique<TUTF8nhTextReadCoverter>(readProc, data);
    default: return std::make_unique<TXSJISTextReadCoverter>(readProc, data);
  }
}

}  // namespace

TQnFilteringReader::TQnFilteringReader() { MakeConverter(); }
TQnFilteringReader::~TQnFilteringReader() = default;

void TQnFilteringReader::SetCode(TCharCode code) {
  code_ = code == TCharCode::ccUnknown ? TCharCode::ccSJIS : code;
  // Both calls below read code_, so it must be set first.
  MakeConverter();
  Reset();
}

void TQnFilteringReader::SetSource(TReadProc readProc, void* data) {
  readProc_ = readProc;
  readData_ = data;
  Reset();
}

void TQnFilteringReader::MakeConverter() {
  try {
    // The converter keeps this object's address for its callback, so the reader must stay where it
    // was constructed.
    converter_ = NewReadCoverter(code_, &ReadSegment, this);
  } catch (const std::exception&) {
    converter_.reset();
  }
}

void TQnFilteringReader::Reset() {
  boundary_.SetCode(code_);
  // A code without a mark has nothing to wait for, so its first byte can be decoded at once.
  mark_ = MarkOf(code_).empty() ? TMark::Absent : TMark::Unknown;
  held_.clear();
  held_.shrink_to_fit();
}

bool TQnFilteringReader::CheckMark() {
  if (mark_ == TMark::Unknown) {
    const size_t need = MarkOf(code_).size();
    // The source may give fewer bytes than asked, so the loop asks for the remainder. What it
    // takes stays in held_ and is decoded by a later Read, Feed or Flush, except for the mark
    // itself.
    while (held_.size() < need && readProc_ != nullptr) {
      uint8_t byte[4];
      const int32_t got = readProc_(readData_, byte, static_cast<int32_t>(need - held_.size()));
      if (got <= 0) break;
      held_.insert(held_.end(), byte, byte + got);
    }
    DecideMark(false);
  }
  return mark_ == TMark::Present;
}

bool TQnFilteringReader::DecideMark(bool final) {
  if (mark_ != TMark::Unknown) return true;
  const auto mark = MarkOf(code_);
  const size_t compared = std::min(held_.size(), mark.size());
  // Only the bytes at hand are compared. For UTF-8, EF alone leaves the question open, EF 41
  // settles it as Absent at the second byte, and EF BB BF is Present and is removed from held_.
  if (!std::equal(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(compared), mark.begin())) {
    mark_ = TMark::Absent;
  } else if (compared == mark.size()) {
    mark_ = TMark::Present;
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(mark.size()));
  } else if (final) {
    // No more bytes will come, so an incomplete mark such as EF BB is text and is decoded like any
    // other bytes.
    mark_ = TMark::Absent;
  }
  return mark_ != TMark::Unknown;
}

void TQnFilteringReader::Read(int64_t count) {
  if (readProc_ == nullptr) return;
  while (count > 0) {
    const size_t start = held_.size();
    const auto want = static_cast<int32_t>(std::min<int64_t>(count, kPieceSize));
    held_.resize(start + static_cast<size_t>(want));
    const int32_t got = readProc_(readData_, held_.data() + start, want);
    // The buffer was grown for the whole request, so the part not filled is cut off again; a
    // negative result counts as nothing read.
    held_.resize(start + static_cast<size_t>(std::clamp(got, 0, want)));
    if (got <= 0) break;
    count -= got;
    DecodeHeld(false);
  }
}

void TQnFilteringReader::Feed(const void* bytes, int64_t count) {
  const auto* at = static_cast<const uint8_t*>(bytes);
  while (count > 0) {
    const auto take = static_cast<size_t>(std::min<int64_t>(count, kPieceSize));
    held_.insert(held_.end(), at, at + take);
    at += take;
    count -= static_cast<int64_t>(take);
    DecodeHeld(false);
  }
}

void TQnFilteringReader::Flush() {
  // With final set, even an incomplete character or mark is decoded. The set that boundary_ tracks
  // is not cleared here; Reset does that.
  DecodeHeld(true);
  held_.clear();
}

void TQnFilteringReader::DecodeHeld(bool final) {
  // Nothing is decoded while the mark is undecided, or its first bytes would come out as text.
  if (!DecideMark(final)) return;
  // The set the held bytes begin in, before the boundary moves past them.
  const std::string designation = boundary_.Designation();
  const size_t whole = final ? held_.size() : boundary_.WholeLength(held_.data(), held_.size());
  if (whole == 0) return;
  Decode(designation, held_.data(), whole);
  // Decode reads straight from held_, so the bytes can be removed only after it returns.
  held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(whole));
}

void TQnFilteringReader::Decode(const std::string& designation, const uint8_t* bytes, size_t size) {
  if (!converter_) {
    // No converter (its library is missing): ASCII stays, every other byte is substituted.
    text_.resize(size);
    std::transform(bytes, bytes + size, text_.begin(),
                   [](uint8_t byte) { return byte < 0x80 ? static_cast<char16_t>(byte) : kSubstitute; });
    Deliver(text_.data(), size);
    return;
  }
  // The reset converter starts in the initial set. Putting the designation first returns it to the
  // set in force where these bytes begin, so a piece cut in the middle of two-byte JIS text still
  // decodes as pairs.
  segment_.assign(designation.begin(), designation.end());
  segment_.insert(segment_.end(), bytes, bytes + size);
  segmentPosition_ = 0;
  converter_->Reset();
  // Every code gives at most one unit per byte, a four-byte UTF-8 character two.
  text_.resize(segment_.size() + 2);
  size_t units = 0;
  try {
    for (;;) {
      // Growing a full buffer keeps the room above 0, because a Read that returns 0 ends the loop.
      if (units == text_.size()) text_.resize(text_.size() * 2);
      // Clearing the lowest bit of INT32_MAX keeps the limit even, so a request never ends in half
      // a unit.
      const auto room = static_cast<int32_t>(std::min<size_t>((text_.size() - units) * 2, INT32_MAX & ~1));
      const int32_t got = converter_->Read(text_.data() + units, room);
      if (got <= 0) break;
      units += static_cast<size_t>(got) / 2;
    }
  } catch (const std::exception&) {
    // The source is memory and cannot fail; a converter that does keeps what it gave.
  }
  Deliver(text_.data(), units);
}

void TQnFilteringReader::Deliver(const char16_t* text, size_t units) {
  // An empty result raises no event, and without a handler the text is dropped. The size is passed
  // in bytes: 3 units give 6.
  if (units > 0 && OnText) OnText(text, static_cast<int32_t>(units * 2));
}

int32_t TQnFilteringReader::ReadSegment(void* self, void* buffer, int32_t count) {
  auto& reader = *static_cast<TQnFilteringReader*>(self);
  // At the end of the segment the size is 0, which tells the converter that its source is
  // exhausted although more pieces may follow.
  const size_t size = std::min(reader.segment_.size() - reader.segmentPosition_, static_cast<size_t>(std::max(count, 0)));
  std::memcpy(buffer, reader.segment_.data() + reader.segmentPosition_, size);
  reader.segmentPosition_ += size;
  return static_cast<int32_t>(size);
}

}  // namespace qm
