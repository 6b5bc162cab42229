// The standard text drawer: text in the text or selection colours, the visible marks of
// spaces, tabs, wide spaces, line ends and the end of the document, decorations and the guide
// lines, all from its copies of the configuration's values.
#pragma once

#include <cstdint>

#include <QFont>

#include "editor/document/MOXDef.h"
#include "editor/draw/DrawFontMeasure.h"
#include "editor/draw/EditorDrawStdFrame.h"
#include "platform/gui/Color.h"

namespace qm {

class TEditorDrawStd : public TEditorDrawStdFrame {
public:
  TEditorDrawStd();

  virtual TColor GetBackColor(uint32_t attribute) const;
  virtual TColor GetTextColor(uint32_t attribute) const;

  // The kept copies, for those who derive their own drawers.
  TColor TextColor() const { return textColor_; }
  TColor SelectBackColor() const { return selectBackColor_; }
  TColor SelectTextColor() const { return selectTextColor_; }
  const TFontStrokes& Strokes() const { return strokes_; }

protected:
  void DrawRunBack(TMOXDrawParam& param, int32_t start, bool selected, int32_t count) override;
  void DrawText(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) override;
  void DrawEOF(TMOXDrawParam& param, int32_t start, uint32_t attribute) override;
  void DrawBreakLine(TMOXDrawParam& param) override;
  void DrawLimitLine(TMOXDrawParam& param) override;
  void DrawReturn(TMOXDrawParam& param, int32_t start, uint32_t attribute) override;
  void DrawSpace(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) override;
  void DrawTab(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) override;
  void DrawWideSpace(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) override;
  void InvertTail(TMOXDrawParam& param) override;
  void FillTail(TMOXDrawParam& param) override;
  virtual void DrawDecoration(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count);

  void ValuesChanged(TKernelInfo code) override;

  // The cell of character i over the row height.
  static QRect Cell(const TMOXDrawParam& param, int32_t i);
  // The cells from start to start + count over the row height.
  static QRect Cells(const TMOXDrawParam& param, int32_t start, int32_t count);

  int32_t topMargin_ = 0;
  int32_t bottomMargin_ = 0;

private:
  void DrawMarks(TMOXDrawParam& param, int32_t start, int32_t count, TColor color, TMOXDrawMarkStyle style);
  void DrawGuide(const TMOXDrawParam& param, int32_t position, TColor color);

  TColor wideSpaceColor_ = 0x808080;
  TColor eofColor_ = 0xFF0000;
  TColor returnColor_ = 0x808080;
  TColor spaceColor_ = 0x808080;
  TColor tabColor_ = 0x808080;
  TColor textColor_ = 0x000000;
  TColor selectBackColor_ = 0x800000;
  TColor selectTextColor_ = 0xFFFFFF;
  TColor limitLineColor_ = 0x808080;
  TColor breakLineColor_ = 0x808080;
  bool showWideSpace_ = false;
  bool showEOF_ = false;
  bool showReturn_ = false;
  bool showSpace_ = false;
  bool showTab_ = false;
  bool showLimitLine_ = false;
  bool showBreakLine_ = false;
  TMOXDrawMarkStyle tabMarkStyle_ = TMOXDrawMarkStyle::msArrowCenter;
  TMOXDrawMarkStyle spaceMarkStyle_ = TMOXDrawMarkStyle::msDotLeft;
  TMOXDrawMarkStyle wideSpaceMarkStyle_ = TMOXDrawMarkStyle::msBox;

  QFont font_;
  QFont italic_;
  TFontStrokes strokes_;
};

}  // namespace qm
