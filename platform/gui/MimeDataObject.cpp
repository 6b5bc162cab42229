// A data object over MIME data from the desktop.
#include "platform/gui/MimeDataObject.h"


#include "platform/gui/ClipboardFormats.h"
#include "platform/gui/UriList.h"
#include "platform/rtl/MemoryStream.h"

namespace qm {

namespace {

// Presents desktop MIME data as a data object. The list of offered formats is worked out once, at
// construction, while the bytes are fetched and converted only when a format is rendered. Files
// dropped from the desktop travel as URI list bytes and are turned into paths afterwards.
std::vector<TFormatEtc> FormatsOf(const QMimeData* mime) {
  std::vector<TFormatEtc> offered;
  if (!mime) return offered;
  for (const QString& type : mime->formats())
    for (uint16_t format : FormatsOfMimeType(type)) {
      const bool known =
          std::any_of(offered.begin(), offered.end(), [&](const TFormatEtc& f) { return f.Format == format; });
      // Several MIME types can map to one format; it is offered once, at the place where it first
      // turned up.
      if (known) continue;
      const bool isText = format == CF_UNICODETEXT || format == CF_TEXT || format == CF_HDROP;
      offered.push_back({format, DVASPECT_CONTENT, -1, isText ? TYMED_HGLOBAL : TYMED_HGLOBAL | TYMED_ISTREAM});
    }
  return offered;
}

}  // namespace

TMimeDataObject::TMimeDataObject(const QMimeData* mime) : TDataObject(FormatsOf(mime)), mime_(mime) {}

HRESULT TMimeDataObject::RenderData(const TFormatEtc& format, TStgMedium& medium) {
  // The pointer clears itself when Qt deletes the MIME data, so a late request fails here instead
  // of reading freed memory.
  if (!mime_) return DV_E_FORMATETC;
  std::string bytes;
  if (format.Format == CF_UNICODETEXT) {
    const QString text = mime_->text();
    // Two bytes per UTF-16 unit, low byte first, plus a two-byte terminator: "A" (0x0041) becomes
    // 41 00 00 00.
    bytes.reserve(static_cast<size_t>(text.size()) * 2 + 2);
    for (QChar c : text) {
      bytes.push_back(static_cast<char>(c.unicode() & 0xFF));
      bytes.push_back(static_cast<char>(c.unicode() >> 8));
    }
    bytes.append(2, '\0');
  } else if (format.Format == CF_TEXT) {
    const QByteArray utf8 = mime_->text().toUtf8();
    bytes.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
    bytes.push_back('\0');
  } else {
    const QByteArray data = mime_->data(MimeTypeOfFormat(format.Format));
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
  }
  const bool streamable = format.Format != CF_UNICODETEXT && format.Format != CF_TEXT && format.Format != CF_HDROP;
  // A stream wins when the request accepts both media. Text and file lists never stream, so asking
  // for them as a stream alone ends in DV_E_FORMATETC.
  if (streamable && (format.Tymed & TYMED_ISTREAM)) {
    medium.Tymed = TYMED_ISTREAM;
    medium.Stream = std::make_shared<TMemoryStream>(bytes);
  } else if (format.Tymed & TYMED_HGLOBAL) {
    medium.Tymed = TYMED_HGLOBAL;
    medium.Global = std::move(bytes);
  } else {
    return DV_E_FORMATETC;
  }
  return S_OK;
}

std::vector<std::filesystem::path> DroppedFiles(const TStgMedium& medium) {
  return LocalFilesOfUriList(medium.Bytes());
}

}  // namespace qm
