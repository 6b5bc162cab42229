/*
 * Converts a complete string in memory by letting a pull-style converter read it through the
 * ReadSource callback. ConvertTextFrom points Source at the caller's bytes, and each callback
 * takes a prefix off that view until it is empty, which ends the conversion. Source and the cached
 * converters are shared by all calls on a filter, so one conversion must finish before the next
 * begins.
 */
#include "editor/codes/QnCharCodeFilter.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "editor/codes/CharCodeAnalyzer.h"
#include "editor/codes/UTF16TextReadCoverter.h"
#include "editor/codes/UTF8TextReadCoverter.h"
#include "editor/codes/ZEBTextReadCoverter.h"

namespace qm {

namespace {

// Bit n allows code n: Shift_JIS, JIS, EUC-JP and UTF-8 without mark.
constexpr TCharCodeSet kDetectedCodes = 142;

}  // namespace

TCustomQnCharCodeFilter::TCustomQnCharCodeFilter() = default;
TCustomQnCharCodeFilter::~TCustomQnCharCodeFilter() = default;

TCharCode TCustomQnCharCodeFilter::DetectCharCode(std::string_view bytes) {
  TCharCodeAnalyzer analyzer;
  // The analyzer may answer only with a code in this set: 142 is 2 + 4 + 8 + 128, that is bits 1,
  // 2, 3 and 7.
  analyzer.Candidates = kDetectedCodes;
  analyzer.AnalyzeBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  return analyzer.CharCode;
}

std::u16string TCustomQnCharCodeFilter::ConvertText(std::string_view bytes) {
  return ConvertTextFrom(bytes, DetectCharCode(bytes));
}

TTextReadCoverter* TCustomQnCharCodeFilter::ConverterOf(TCharCode code) {
  // The code indexes the array unchecked, so the caller must have brought it below kCharCodeCount.
  auto& converter = converters_[static_cast<size_t>(code)];
  if (!converter) {
    try {
      switch (code) {
        case TCharCode::ccSJIS: converter = std::make_unique<TXSJISTextReadCoverter>(&ReadSource, this); break;
        case TCharCode::ccJIS: converter = std::make_unique<TXJISTextReadCoverter>(&ReadSource, this); break;
        case TCharCode::ccEUCJP: converter = std::make_unique<TXEUCTextReadCoverter>(&ReadSource, this); break;
        case TCharCode::ccUTF16le: converter = std::make_unique<TUTF16leTextReadCoverter>(&ReadSource, this); break;
        case TCharCode::ccUTF16be: converter = std::make_unique<TUTF16beTextReadCoverter>(&ReadSource, this); break;
        case TCharCode::ccUTF8: converter = std::make_unique<TUTF8TextReadCoverter>(&ReadSource, this); break;
        default: converter = std::make_unique<TUTF8nhTextReadCoverter>(&ReadSource, this); break;
      }
    } catch (const std::exception&) {
      // The slot stays empty after a failure, so the next request for this code tries again.
      converter.reset();
    }
  }
  return converter.get();
}

std::u16string TCustomQnCharCodeFilter::ConvertTextFrom(std::string_view bytes, TCharCode code) {
  std::u16string result;
  if (bytes.empty()) return result;
  if (static_cast<size_t>(code) >= kCharCodeCount) code = TCharCode::ccUnknown;
  TTextReadCoverter* converter = ConverterOf(code);
  if (converter == nullptr) return result;
  Source = bytes;
  // The converter may still hold state from an earlier string, even one whose conversion broke off
  // with an exception.
  converter->Reset();
  // One unit per byte is enough for every code but four-byte UTF-8, which the loop grows for.
  result.resize(bytes.size() + 2);
  size_t units = 0;
  try {
    for (;;) {
      // A full buffer must grow before the call: with a room of 0 the converter could only return
      // 0, which would pass for the end of the text.
      if (units == result.size()) result.resize(result.size() * 2);
      // Room is counted in bytes, two per unit. The cap of 2^30 keeps it even and within int32_t.
      const size_t room = std::min<size_t>((result.size() - units) * 2, 1 << 30);
      const int32_t got = converter->Read(result.data() + units, static_cast<int32_t>(room));
      if (got <= 0) break;
      units += static_cast<size_t>(got) / 2;
    }
  } catch (const std::exception&) {
    // What came before the failure stays.
  }
  // The view must not outlive the call, since the bytes belong to the caller.
  Source = {};
  result.resize(units);
  return result;
}

int32_t TCustomQnCharCodeFilter::ReadSource(void* self, void* buffer, int32_t count) {
  auto& filter = *static_cast<TCustomQnCharCodeFilter*>(self);
  // A negative count is taken as 0. Once Source is empty the result is 0, the converter's sign of
  // exhaustion.
  const size_t size = std::min(filter.Source.size(), static_cast<size_t>(std::max(count, 0)));
  std::memcpy(buffer, filter.Source.data(), size);
  filter.Source.remove_prefix(size);
  return static_cast<int32_t>(size);
}

TQnCharCodeFilter& QnCharCodeFilter() {
  static TQnCharCodeFilter filter;
  return filter;
}

}  // namespace qm
