// The data object that Copy and Cut put on the clipboard.
#include "editor/window/MOXClipboardDataObject.h"

#include "editor/window/MOXClipFormats.h"
#include "editor/window/MOXClipText.h"

namespace qm {

// Serves one stored selection in whichever offered format a reader asks for. The private format
// hands out the stored stream, while the two text formats decode its bytes anew on each request
// and encode the result. The box flag picks both the private format on offer and the decoder.
TMOXClipboardDataObject::TMOXClipboardDataObject(std::shared_ptr<TStream> stream, bool box)
    : TDataObject({box ? MakeRectTextFormatEtc() : MakePlaneTextFormatEtc(), MakeUnicodeTextFormatEtc(),
                   MakeAnsiTextFormatEtc()}),
      box_(box),
      stream_(std::move(stream)) {}

HRESULT TMOXClipboardDataObject::PlainText(std::u16string& text) {
  TStgMedium whole;
  whole.Tymed = TYMED_ISTREAM;
  whole.Stream = stream_;
  const std::string bytes = whole.Bytes();
  if (!box_) {
    text = DecodePlaneText(bytes);
    return S_OK;
  }
  const auto rows = DecodeRectText(bytes);
  // Bytes that do not decode as box rows fail the request instead of giving empty text.
  if (!rows) return E_FAIL;
  text = JoinRectRows(*rows);
  return S_OK;
}

HRESULT TMOXClipboardDataObject::RenderData(const TFormatEtc& format, TStgMedium& medium) {
  if (format.Format == (box_ ? RectTextFormat() : PlaneTextFormat())) {
    // The reader gets the data stream itself, rewound, not a copy.
    stream_->SetPosition(0);
    medium.Tymed = TYMED_ISTREAM;
    medium.Stream = stream_;
    return S_OK;
  }
  if (format.Format != CF_UNICODETEXT && format.Format != CF_TEXT) return S_OK;
  std::u16string text;
  // The medium is filled only after this succeeds, so a failure leaves it as it came.
  if (const HRESULT result = PlainText(text); result != S_OK) return result;
  medium.Tymed = TYMED_HGLOBAL;
  medium.Global = format.Format == CF_UNICODETEXT ? UnicodeTextBlock(text) : AnsiTextBlock(text);
  return S_OK;
}

}  // namespace qm
