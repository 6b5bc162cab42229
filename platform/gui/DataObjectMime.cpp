// Our data object as the desktop sees it.
#include "platform/gui/DataObjectMime.h"

#include "platform/gui/ClipboardFormats.h"
#include "platform/gui/MimeDataObject.h"

namespace qm {

namespace {

// The text of a rendered standard text format, up to its first zero.
QString TextOf(uint16_t format, const std::string& bytes) {
  if (format == CF_UNICODETEXT) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size() / 2));
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  (static_cast<unsigned char>(bytes[i + 1]) << 8));
      if (unit == 0) break;
      text.append(QChar(unit));
    }
    return text;
  }
  const size_t end = bytes.find('\0');
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(end == std::string::npos ? bytes.size() : end));
}

}  // namespace

TDataObjectMime::TDataObjectMime(std::shared_ptr<TDataObject> data) : data_(std::move(data)) {}

QStringList TDataObjectMime::formats() const {
  QStringList types;
  for (const TFormatEtc& format : data_->Formats()) {
    const QString type = MimeTypeOfFormat(format.Format);
    if (!type.isEmpty() && !types.contains(type)) types.append(type);
  }
  return types;
}

bool TDataObjectMime::hasFormat(const QString& mimeType) const { return formats().contains(mimeType); }

QVariant TDataObjectMime::retrieveData(const QString& mimeType, QMetaType) const {
  if (auto found = rendered_.find(mimeType); found != rendered_.end()) return found->second;
  QVariant result;
  // The offered formats in their order; the first that renders something wins.
  for (const TFormatEtc& format : data_->Formats()) {
    if (MimeTypeOfFormat(format.Format) != mimeType) continue;
    TStgMedium medium;
    if (data_->GetData(format, medium) != S_OK) continue;
    const std::string bytes = medium.Bytes();
    if (format.Format == CF_UNICODETEXT || format.Format == CF_TEXT) {
      const QString text = TextOf(format.Format, bytes);
      if (text.isEmpty() && medium.Tymed == TYMED_NULL) continue;
      result = text;
    } else {
      result = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    break;
  }
  // Only what rendered is kept: a format that failed may render on a later request.
  if (result.isValid()) rendered_[mimeType] = result;
  return result;
}

std::shared_ptr<TDataObject> DataObjectFromMime(const QMimeData* mime) {
  if (!mime) return nullptr;
  if (auto* ours = dynamic_cast<const TDataObjectMime*>(mime)) return ours->DataObject();
  return std::make_shared<TMimeDataObject>(mime);
}

}  // namespace qm
