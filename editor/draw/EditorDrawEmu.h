// The text drawer that paints backslashes and zeros marked by the emulating draw analyzer with
// glyphs of its own making, and everything else as the palette drawer does.
#pragma once

#include <cstdint>

#include <QFont>

#include "editor/draw/DrawEmuGlyphs.h"
#include "editor/draw/EditorDrawEx.h"

namespace qm {

class TEditorDrawEmu : public TEditorDrawEx {
public:
  TEditorDrawEmu();

  const TEmuGlyphs& Glyphs() const { return glyphs_; }

protected:
  void DrawText(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) override;
  void ValuesChanged(TKernelInfo code) override;

private:
  QFont font_;
  TEmuGlyphs glyphs_;
};

}  // namespace qm
