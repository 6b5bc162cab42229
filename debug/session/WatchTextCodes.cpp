/*
 * Converts watch texts between UTF-16 and the byte codes the debugger module works in. The
 * converters pull and push bytes through callbacks, so two small adapters tie them to a string and
 * a string view, and NewWriter and NewReader choose the converter for a code. Encoding and
 * decoding first narrow the code with WatchTextCode; EncodeText alone takes a code as given,
 * UTF-16 included. When a converter raises an error, the watch functions fall back to plain UTF-8
 * conversion.
 */
#include "debug/session/WatchTextCodes.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "editor/codes/CharCodeAnalyzer.h"
#include "editor/codes/TextCoverterError.h"
#include "editor/codes/UTF16TextWriteCoverter.h"
#include "editor/codes/UTF8TextReadCoverter.h"
#include "editor/codes/UTF8TextWriteCoverter.h"
#include "editor/codes/ZEBTextReadCoverter.h"
#include "editor/codes/ZEBTextWriteCoverter.h"
#include "platform/rtl/Utf.h"

namespace qm {
namespace {

int32_t AppendToString(void* data, const void* buffer, int32_t count) {
  static_cast<std::string*>(data)->append(static_cast<const char*>(buffer), static_cast<size_t>(count));
  return count;
}

struct TByteSource {
  std::string_view rest;
};

int32_t ReadFromSource(void* data, void* buffer, int32_t count) {
  auto& source = *static_cast<TByteSource*>(data);
  // A negative count is taken as 0, which would otherwise become a huge size_t. At the end of the
  // source the result is 0, which tells the reader to stop.
  const size_t taken = std::min(source.rest.size(), static_cast<size_t>(std::max(count, 0)));
  std::memcpy(buffer, source.rest.data(), taken);
  source.rest.remove_prefix(taken);
  return static_cast<int32_t>(taken);
}

// The writer keeps the address of out, so the string must outlive it and stay in place.
std::unique_ptr<TTextWriteCoverter> NewWriter(TCharCode code, std::string& out) {
  switch (code) {
    case TCharCode::ccSJIS: return std::make_unique<TXSJISTextWriteCoverter>(&AppendToString, &out);
    case TCharCode::ccJIS: return std::make_unique<TXJISTextWriteCoverter>(&AppendToString, &out);
    case TCharCode::ccEUCJP: return std::make_unique<TXEUCTextWriteCoverter>(&AppendToString, &out);
    case TCharCode::ccUTF16le: return std::make_unique<TUTF16leTextWriteCoverter>(&AppendToString, &out);
    case TCharCode::ccUTF16be: return std::make_unique<TUTF16beTextWriteCoverter>(&AppendToString, &out);
    default: return std::make_unique<TUTF8nhTextWriteCoverter>(&AppendToString, &out);
  }
}

std::unique_ptr<TTextReadCoverter> NewReader(TCharCode code, TByteSource& source) {
  switch (code) {
    case TCharCode::ccSJIS: return std::make_unique<TXSJISTextReadCoverter>(&ReadFromSource, &source);
    case TCharCode::ccJIS: return std::make_unique<TXJISTextReadCoverter>(&ReadFromSource, &source);
    case TCharCode::ccEUCJP: return std::make_unique<TXEUCTextReadCoverter>(&ReadFromSource, &source);
    // There is no UTF-16 reader here: DecodeWatchText passes only codes narrowed by WatchTextCode,
    // and a UTF-16 code would be read as UTF-8.
    default: return std::make_unique<TUTF8nhTextReadCoverter>(&ReadFromSource, &source);
  }
}

}  // namespace

// Narrows any code to one of four: the three Japanese codes stay, and the rest, ccUnknown and both
// UTF-16 codes among them, become ccUTF8n.
TCharCode WatchTextCode(TCharCode code) {
  switch (code) {
    case TCharCode::ccSJIS:
    case TCharCode::ccJIS:
    case TCharCode::ccEUCJP: return code;
    default: return TCharCode::ccUTF8n;
  }
}

std::string EncodeText(std::u16string_view text, TCharCode code, int64_t& lost) {
  std::string out;
  const std::unique_ptr<TTextWriteCoverter> writer = NewWriter(code, out);
  // A Write takes an int32_t count: a long text goes in pieces (the writer joins a surrogate pair
  // split between two).
  constexpr size_t kPieceUnits = size_t{1} << 20;
  std::string units;
  for (size_t at = 0; at < text.size();) {
    // A text of 1,500,000 units goes as 1,048,576 and then 451,424, so a piece is at most 2 MiB.
    const size_t count = std::min(kPieceUnits, text.size() - at);
    units.resize(count * 2);
    for (size_t i = 0; i < count; ++i) {
      // The writer is fed UTF-16 with the low byte first, whatever the target code: U+3042 goes in
      // as 42 30. Splitting by shifts keeps this independent of the machine's byte order.
      units[2 * i] = static_cast<char>(text[at + i] & 0xFF);
      units[2 * i + 1] = static_cast<char>(text[at + i] >> 8);
    }
    writer->Write(units.data(), static_cast<int32_t>(units.size()));
    at += count;
  }
  // Must come before the count and the return, so that whatever the writer still holds reaches
  // out.
  writer->Flush();
  // Added to, not set, so a caller can total several texts in one counter.
  lost += writer->Substitutions().Count;
  return out;
}

std::string EncodeWatchText(std::u16string_view text, TCharCode code) {
  try {
    int64_t lost = 0;
    return EncodeText(text, WatchTextCode(code), lost);
  } catch (const ETextCoverterError&) {
    // The expression still goes out, as UTF-8, when the converter fails; the count of lost
    // characters is not reported here.
    return Utf16ToUtf8(text);
  }
}

std::u16string DecodeWatchText(std::string_view bytes, TCharCode code) {
  const TCharCode used = code == TCharCode::ccUnknown ? DetectWatchTextCode(bytes) : WatchTextCode(code);
  try {
    TByteSource source{bytes};
    const std::unique_ptr<TTextReadCoverter> reader = NewReader(used, source);
    std::u16string text;
    char buffer[4096];
    for (;;) {
      const int32_t got = reader->Read(buffer, sizeof buffer);
      if (got <= 0) break;
      for (int32_t i = 0; i + 1 < got; i += 2)
        text += static_cast<char16_t>(static_cast<uint8_t>(buffer[i]) | (static_cast<uint8_t>(buffer[i + 1]) << 8));
    }
    return text;
  } catch (const ETextCoverterError&) {
    // The whole input is converted afresh, and text decoded before the failure is dropped.
    return Utf8ToUtf16(bytes);
  }
}

TCharCode DetectWatchTextCode(std::string_view bytes) {
  // Nothing can be detected from no bytes, so the analyzer is not asked.
  if (bytes.empty()) return TCharCode::ccUTF8n;
  TCharCodeAnalyzer analyzer;
  analyzer.Candidates = CharCodeBit(TCharCode::ccSJIS) | CharCodeBit(TCharCode::ccJIS) |
                        CharCodeBit(TCharCode::ccEUCJP) | CharCodeBit(TCharCode::ccUTF8) |
                        CharCodeBit(TCharCode::ccUTF8n);
  analyzer.AnalyzeBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // The analyzer's verdict is narrowed as well, so the result is never ccUnknown and callers can
  // use it directly for a reader.
  return WatchTextCode(analyzer.CharCode);
}

}  // namespace qm
