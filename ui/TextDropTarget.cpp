// A drop target for dragged text.
#include "ui/TextDropTarget.h"

#include <QString>

namespace qm {

namespace {

// The constructor's registration and ReadText's request both build their descriptor here, so a
// format is asked for just as it was offered. An index of -1 means the whole content.
TFormatEtc TextFormat(uint16_t format) { return {format, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

}  // namespace

TTextDropTarget::TTextDropTarget() : TDropTarget({TextFormat(CF_UNICODETEXT), TextFormat(CF_TEXT)}) {
  AcceptCopy = true;
  OnDrop = TDragEvent::Of<&TTextDropTarget::ReadText>(this);
}

// Ignores the modifier keys, so holding Shift for a move still gives a copy.
uint32_t TTextDropTarget::ChooseEffect(uint32_t /*keyState*/, uint32_t /*effect*/) { return DROPEFFECT_COPY; }

void TTextDropTarget::ReadText(TDataObject* data, uint32_t /*keyState*/, uint32_t& /*effect*/, QPoint /*point*/) {
  if (!data) return;
  // CF_TEXT is tried only when the Unicode request fails. A Unicode text that arrives but is empty
  // ends the read without an event.
  for (const uint16_t format : {CF_UNICODETEXT, CF_TEXT}) {
    TStgMedium medium;
    if (data->GetData(TextFormat(format), medium) != S_OK) continue;
    const std::string text = DroppedText(format, medium.Bytes());
    if (!text.empty() && OnDropText) OnDropText(this, SplitTextLines(text));
    return;
  }
}

std::string DroppedText(uint16_t format, std::string_view bytes) {
  if (format == CF_UNICODETEXT) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // An odd last byte is half a unit: left out.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
      // Low byte first. The casts to unsigned char stop a byte of 0x80 or more from spreading its
      // sign over the unit: bytes 42 30 give 0x3042.
      const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8));
      if (unit == 0) break;
      units.push_back(unit);
    }
    const QByteArray utf8 = QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())).toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
  }
  // Without a zero, end is npos and substr takes all the bytes.
  const size_t end = bytes.find('\0');
  return std::string(bytes.substr(0, end));
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    // CR LF is stepped over as one line end: "a\r\n\r\nb" gives "a", "" and "b".
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

}  // namespace qm
