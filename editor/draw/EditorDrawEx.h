// The text drawer with palettes: the host gives runs palette entries for their background and
// text colours, and the caret row may be underlined.
#pragma once

#include <array>
#include <cstdint>

#include "editor/draw/EditorDrawStd.h"

namespace qm {

QM_DECLARE_EXCEPTION(EEditorDrawExError, EEditorDrawError);

class TEditorDrawEx : public TEditorDrawStd {
public:
  static constexpr int kPaletteSize = 256;

  TEditorDrawEx();

  // kNoColor paints nothing. Raise EEditorDrawExError for an index outside the palette.
  void SetBackPalette(int index, TColor color);
  void SetTextPalette(int index, TColor color);
  TColor BackPalette(int index) const { return backPalette_.at(CheckedIndex(index)); }
  TColor TextPalette(int index) const { return textPalette_.at(CheckedIndex(index)); }

  void DrawRow(TMOXDrawParam& param) override;

  TColor GetBackColor(uint32_t attribute) const override;
  // A text palette entry of no colour leaves the text in the standard drawer's colour.
  TColor GetTextColor(uint32_t attribute) const override;

protected:
  virtual void DrawCaretLine(TMOXDrawParam& param);
  virtual void DrawRowPalette(TMOXDrawParam& param);
  void DrawRunBack(TMOXDrawParam& param, int32_t start, bool selected, int32_t count) override;
  void ValuesChanged(TKernelInfo code) override;

private:
  static size_t CheckedIndex(int index);

  std::array<TColor, kPaletteSize> backPalette_;
  std::array<TColor, kPaletteSize> textPalette_;
  TColor caretLineColor_ = 0x808080;
  bool invertCaretLine_ = false;
};

}  // namespace qm
