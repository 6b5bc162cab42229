// The text drawer's interface: paints a row's characters, their backgrounds, the visible marks
// and the guide lines over what the background drawer has painted.
#pragma once

#include "editor/draw/MOXDraw.h"
#include "editor/draw/MOXDrawParam.h"
#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(EEditorDrawError, Exception);

class TEditorDraw : public TMOXDraw {
public:
  // Raise EEditorDrawError for a row whose count or arrays do not fit together.
  virtual void DrawRow(TMOXDrawParam& param) = 0;
  // A row below the document's text.
  virtual void DrawEmptyRow(TMOXDrawParam& param) = 0;
};

}  // namespace qm
