// The data object of a dragged selection.
#include "editor/window/MOXDataObject.h"

#include "editor/window/MOXClipFormats.h"

namespace qm {

// Passes each request for the dragged text to a renderer bound from outside. With both renderers
// cleared, as after the drag, a request ends in the error.
TMOXDataObject::TMOXDataObject()
    : TDataObject({MakePlaneTextFormatEtc(), MakeRectTextFormatEtc(), MakeUnicodeTextFormatEtc(),
                   MakeAnsiTextFormatEtc()}) {}

HRESULT TMOXDataObject::RenderData(const TFormatEtc& format, TStgMedium& medium) {
  // Memory is tried first, so a request that allows both kinds gets memory.
  if ((format.Tymed & TYMED_HGLOBAL) && OnRenderGlobal) {
    OnRenderGlobal(format.Format, medium);
    medium.Tymed = TYMED_HGLOBAL;
    return S_OK;
  }
  if ((format.Tymed & TYMED_ISTREAM) && OnRenderStream) {
    OnRenderStream(format.Format, medium);
    medium.Tymed = TYMED_ISTREAM;
    return S_OK;
  }
  return STG_E_MEDIUMFULL;
}

}  // namespace qm
