// The desktop clipboard as a place for data objects.
#include "platform/gui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

#include "platform/gui/DataObjectMime.h"

namespace qm {

// Hands data objects to the desktop clipboard and takes them back. An object travels inside a
// TDataObjectMime that the clipboard owns, and that type is how flushing recognises it. Without a
// clipboard, setting and flushing return E_FAIL, while the readers answer null or false.
HRESULT OleSetClipboard(std::shared_ptr<TDataObject> data) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return E_FAIL;
  if (!data)
    clipboard->clear();
  else
    clipboard->setMimeData(new TDataObjectMime(std::move(data)));
  return S_OK;
}

std::shared_ptr<TDataObject> OleGetClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
  if (!mime || mime->formats().isEmpty()) return nullptr;
  return DataObjectFromMime(mime);
}

HRESULT OleFlushClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return E_FAIL;
  auto* ours = dynamic_cast<const TDataObjectMime*>(clipboard->mimeData());
  // Empty or foreign content needs no rendering, so it is left alone and counts as success.
  if (!ours) return S_OK;
  // Every format is copied before setMimeData, because that call replaces and deletes the object
  // being read.
  auto* rendered = new QMimeData;
  for (const QString& type : ours->formats()) {
    if (type == QLatin1String("text/plain"))
      rendered->setText(ours->text());
    else
      rendered->setData(type, ours->data(type));
  }
  clipboard->setMimeData(rendered);
  return S_OK;
}

bool ClipboardHoldsText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
  if (!mime) return false;
  const QStringList formats = mime->formats();
  return std::any_of(formats.begin(), formats.end(), [](const QString& type) {
    // The semicolon admits parameters, as in text/plain;charset=utf-8, but not longer type names.
    return type == QLatin1String("text/plain") || type.startsWith(QLatin1String("text/plain;"));
  });
}

}  // namespace qm
