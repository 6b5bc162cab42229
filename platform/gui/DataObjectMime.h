// Our data object as the desktop sees it on the clipboard and in drags: its formats become
// MIME types, and each is rendered the first time a reader asks for it.
#pragma once

#include <map>
#include <memory>

#include <QMimeData>

#include "platform/gui/DataObject.h"

namespace qm {

class TDataObjectMime : public QMimeData {
public:
  explicit TDataObjectMime(std::shared_ptr<TDataObject> data);

  const std::shared_ptr<TDataObject>& DataObject() const { return data_; }

  QStringList formats() const override;
  bool hasFormat(const QString& mimeType) const override;

protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
  std::shared_ptr<TDataObject> data_;
  mutable std::map<QString, QVariant> rendered_;
};

// The data object behind MIME data: our own object when it came from this process, else one
// that reads the MIME data. Null for null data.
std::shared_ptr<TDataObject> DataObjectFromMime(const QMimeData* mime);

}  // namespace qm
