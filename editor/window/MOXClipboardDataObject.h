// The data object that Copy and Cut put on the clipboard: the selection in its private
// layout (stream or box text) and as plain text for every other program.
#pragma once

#include <memory>

#include "platform/gui/DataObject.h"
#include "platform/rtl/Stream.h"

namespace qm {

class TMOXClipboardDataObject : public TDataObject {
public:
  // stream holds the stream-text layout, or the box-text layout when box is set.
  TMOXClipboardDataObject(std::shared_ptr<TStream> stream, bool box);

  bool Box() const { return box_; }

protected:
  HRESULT RenderData(const TFormatEtc& format, TStgMedium& medium) override;

private:
  // The selection's text: the stream's code units, or a box's rows joined by line feeds.
  HRESULT PlainText(std::u16string& text);

  bool box_;
  std::shared_ptr<TStream> stream_;
};

}  // namespace qm
