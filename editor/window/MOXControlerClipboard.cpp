// The desktop clipboard as a pane controller sees it.
#include "editor/window/MOXControlerClipboard.h"

#include <memory>
#include <string>

#include "editor/control/ClipTextLayout.h"
#include "editor/window/MOXClipFormats.h"
#include "editor/window/MOXClipboardDataObject.h"
#include "platform/gui/Clipboard.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/Utf.h"

namespace qm {

namespace {

std::optional<std::string> Render(TDataObject& data, const TFormatEtc& format) {
  if (data.QueryGetData(format) != S_OK) return std::nullopt;
  TStgMedium medium;
  if (data.GetData(format, medium) != S_OK) return std::nullopt;
  return medium.Bytes();
}

// The units before the first 16-bit zero.
std::string UnicodeBlockText(const std::string& block) {
  size_t end = 0;
  while (end + 1 < block.size() && (block[end] != '\0' || block[end + 1] != '\0')) end += 2;
  return block.substr(0, end);
}

}  // namespace

bool TMOXControlerClipboard::Put(const TClipboardText& text) {
  auto stream = std::make_shared<TMemoryStream>(text.Bytes);
  return OleSetClipboard(std::make_shared<TMOXClipboardDataObject>(std::move(stream), text.Box)) == S_OK;
}

std::optional<TClipboardText> TMOXControlerClipboard::Take() {
  const std::shared_ptr<TDataObject> data = OleGetClipboard();
  if (!data) return std::nullopt;
  if (auto box = Render(*data, MakeRectTextFormatEtc())) return TClipboardText{true, std::move(*box)};
  if (auto plane = Render(*data, MakePlaneTextFormatEtc())) return TClipboardText{false, std::move(*plane)};
  if (auto unicode = Render(*data, MakeUnicodeTextFormatEtc())) return TClipboardText{false, UnicodeBlockText(*unicode)};
  if (auto ansi = Render(*data, MakeAnsiTextFormatEtc())) {
    const std::string utf8 = ansi->substr(0, ansi->find('\0'));
    return TClipboardText{false, EncodePlaneText(Utf8ToUtf16(utf8))};
  }
  return std::nullopt;
}

}  // namespace qm
