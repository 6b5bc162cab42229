#include "ide/debugwin/WatchDropTarget.h"

#include "platform/gui/DragDrop.h"

namespace qm {

namespace {

constexpr TFormatEtc kUnicodeText{CF_UNICODETEXT, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};

bool IsBlank(char16_t c) { return c <= u' '; }

}  // namespace

TWatchDropTarget::TWatchDropTarget(TTextDropHandler onText)
    : TDropTarget({kUnicodeText}), onText_(std::move(onText)) {
  AcceptCopy = true;
}

// The source keeps its text whatever keys are held.
uint32_t TWatchDropTarget::ChooseEffect(uint32_t /*keyState*/, uint32_t effect) {
  return (effect & DROPEFFECT_COPY) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

HRESULT TWatchDropTarget::Drop(const std::shared_ptr<TDataObject>& data, uint32_t keyState, QPoint point,
                               uint32_t& effect) {
  TDropTarget::Drop(data, keyState, point, effect);
  TStgMedium medium;
  TFormatEtc format = kUnicodeText;
  if (effect == DROPEFFECT_NONE || !data || data->GetData(format, medium) != S_OK) {
    effect = DROPEFFECT_NONE;
    return S_OK;
  }
  if (onText_) onText_(UnicodeTextOf(medium.Bytes()));
  return S_OK;
}

void RegisterTextDrop(QWidget* widget, TTextDropHandler onText) {
  RegisterDragDrop(widget, std::make_shared<TWatchDropTarget>(std::move(onText)));
}

std::u16string UnicodeTextOf(std::string_view block) {
  std::u16string text;
  text.reserve(block.size() / 2);
  for (size_t i = 0; i + 1 < block.size(); i += 2) {
    const auto c = static_cast<char16_t>(static_cast<unsigned char>(block[i]) |
                                         (static_cast<unsigned char>(block[i + 1]) << 8));
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

std::vector<std::u16string> WatchExpressionsOf(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    size_t first = start, last = end;
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    if (last > first) lines.emplace_back(text.substr(first, last - first));
    if (end == text.size()) break;
    start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
  }
  return lines;
}

}  // namespace qm
