// Gauge drawers: the column ruler above the text, with ticks, column labels and the caret's
// cell.
#pragma once

#include <cstdint>

#include <QRect>

#include "editor/draw/MOXDraw.h"
#include "platform/gui/Color.h"

namespace qm {

struct TGaugeDrawParam {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t FirstColumn = 0;  // the first visible column
  int32_t CaretColumn = 0;
};

enum class TGaugeStyle : uint8_t { gdsNormal, gdsHalf };

class TGaugeDraw : public TMOXDraw {
public:
  virtual void Paint(const TGaugeDrawParam& param) = 0;
  // The caret left oldCaretColumn while the first visible column was oldFirstColumn.
  virtual void PaintCaretMove(const TGaugeDrawParam& param, int32_t oldFirstColumn, int32_t oldCaretColumn) = 0;
};

// Paints in three layers; a caret move repaints only the two cells when nothing scrolled.
class TGaugeDrawStdFrame : public TGaugeDraw {
public:
  void Paint(const TGaugeDrawParam& param) override;
  void PaintCaretMove(const TGaugeDrawParam& param, int32_t oldFirstColumn, int32_t oldCaretColumn) override;

protected:
  virtual void PaintBackground(const TGaugeDrawParam& param) = 0;
  // Ticks and labels.
  virtual void PaintTicks(const TGaugeDrawParam& param) = 0;
  virtual void PaintCaret(const TGaugeDrawParam& param) = 0;
  // A column's cell over the gauge's height; empty unless wholly visible.
  virtual QRect ColumnBand(const TGaugeDrawParam& param, int32_t column) const = 0;
};

class TGaugeDrawStd : public TGaugeDrawStdFrame {
public:
  TGaugeDrawStd();

  // Below 2, no ticks and no labels.
  int32_t GaugeLength() const { return gaugeLength_; }

protected:
  void PaintBackground(const TGaugeDrawParam& param) override;
  void PaintTicks(const TGaugeDrawParam& param) override;
  void PaintCaret(const TGaugeDrawParam& param) override;
  QRect ColumnBand(const TGaugeDrawParam& param, int32_t column) const override;

private:
  QRect Area(const TGaugeDrawParam& param) const;
  // The part of the area right of the text's left edge.
  QRect ColumnArea(const TGaugeDrawParam& param) const;
  int TickHeight(int64_t column, int rulerHeight) const;
  void PaintLabel(int x, int y, int64_t column);

  TColor darkColor_ = cl3DDkShadow;
  TColor faceColor_ = clBtnFace;
  TColor gaugeColor_ = clBtnText;
  TColor shadowColor_ = clBtnShadow;
  TGaugeStyle gaugeStyle_ = TGaugeStyle::gdsNormal;
  int32_t gaugeLength_ = 10;
  bool showGaugeHelper_ = false;
  int32_t wrapColumn_ = 0;
  int32_t charWidth_ = 0;
  int32_t textLeft_ = 0;
  bool frame_ = false;
};

}  // namespace qm
