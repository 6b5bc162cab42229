// Text taken from a data object.
#include "editor/window/DataObjectText.h"

#include <string>

#include "editor/control/ClipTextLayout.h"
#include "editor/window/MOXClipFormats.h"
#include "platform/rtl/Utf.h"

namespace qm {

namespace {

// Blocks shorter than these hold nothing but, at most, their terminator.
constexpr size_t kMinUnicodeBlock = 4;
constexpr size_t kMinAnsiBlock = 2;

// The units before the first 16-bit zero; an odd last byte is no unit.
std::string UnicodeBlockText(const std::string& block) {
  size_t end = 0;
  while (end + 1 < block.size() && (block[end] != '\0' || block[end + 1] != '\0')) end += 2;
  return block.substr(0, end);
}

// The bytes before the terminator (the last byte) and before any earlier zero.
std::string AnsiBlockText(const std::string& block) {
  const std::string_view bytes(block.data(), block.size() - 1);
  return EncodePlaneText(Utf8ToUtf16(bytes.substr(0, bytes.find('\0'))));
}

std::optional<TClipboardText> Decode(uint16_t format, const std::string& bytes) {
  if (format == PlaneTextFormat()) {
    if (bytes.empty()) return std::nullopt;
    return TClipboardText{false, bytes};
  }
  if (format == RectTextFormat()) {
    if (bytes.empty()) return std::nullopt;
    return TClipboardText{true, bytes};
  }
  if (format == CF_UNICODETEXT) {
    if (bytes.size() < kMinUnicodeBlock) return std::nullopt;
    return TClipboardText{false, UnicodeBlockText(bytes)};
  }
  if (bytes.size() < kMinAnsiBlock) return std::nullopt;
  return TClipboardText{false, AnsiBlockText(bytes)};
}

}  // namespace

TDataObjectText ReadDataObjectText(TDataObject& data) {
  for (const TFormatEtc& format :
       {MakePlaneTextFormatEtc(), MakeRectTextFormatEtc(), MakeUnicodeTextFormatEtc(), MakeAnsiTextFormatEtc()}) {
    if (data.QueryGetData(format) != S_OK) continue;
    TDataObjectText read{true, format.Format, std::nullopt};
    TStgMedium medium;
    if (data.GetData(format, medium) == S_OK) read.Text = Decode(format.Format, medium.Bytes());
    return read;
  }
  return {};
}

}  // namespace qm
