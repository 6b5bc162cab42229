// The data object of a dragged selection: four formats, rendered by the controller that
// started the drag through its two renderers, one for memory and one for streams.
#pragma once

#include "platform/gui/DataObject.h"
#include "platform/rtl/Method.h"

namespace qm {

class TMOXDataObject : public TDataObject {
public:
  // (format number, the medium to fill)
  using TRenderer = TMethod<void(uint16_t, TStgMedium&)>;

  TMOXDataObject();

  TRenderer OnRenderGlobal;
  TRenderer OnRenderStream;

protected:
  // STG_E_MEDIUMFULL when no renderer serves the kind asked for.
  HRESULT RenderData(const TFormatEtc& format, TStgMedium& medium) override;
};

}  // namespace qm
