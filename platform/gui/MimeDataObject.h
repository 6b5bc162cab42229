// A data object over MIME data from the desktop: text in both standard formats, file lists,
// and our own formats when another instance of the program put them there.
#pragma once

#include <filesystem>
#include <vector>

#include <QMimeData>
#include <QPointer>

#include "platform/gui/DataObject.h"

namespace qm {

class TMimeDataObject : public TDataObject {
public:
  // The MIME data must outlive the drag or stay on the clipboard; once it is gone the object
  // renders nothing.
  explicit TMimeDataObject(const QMimeData* mime);

protected:
  HRESULT RenderData(const TFormatEtc& format, TStgMedium& medium) override;

private:
  QPointer<const QMimeData> mime_;
};

// The local files of a rendered CF_HDROP medium (a URI list); other URIs are left out.
std::vector<std::filesystem::path> DroppedFiles(const TStgMedium& medium);

}  // namespace qm
