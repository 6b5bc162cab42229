// Paints a controller's screen rows with the kernel's drawers: background, line number and
// text of each row, laid out and marked for the selection as the controller stands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>

#include "editor/parse/TokenRun.h"
#include "platform/rtl/Method.h"

namespace qm {

class TBackDraw;
class TCanvas;
class TDrawAnalyzer;
class TEditorDraw;
class TGaugeDraw;
class TMOXControler;
class TNumberDraw;
struct TMOXDrawParam;

// The drawers a pane paints with, not owned. Without an editor drawer, a background drawer
// and an analyzer no row is painted; the number and gauge drawers are optional.
struct TEditorDrawers {
  TEditorDraw* Editor = nullptr;
  TBackDraw* Back = nullptr;
  TNumberDraw* Number = nullptr;
  TGaugeDraw* Gauge = nullptr;
  TDrawAnalyzer* Analyzer = nullptr;
};

// What the pane's owner hears while rows are painted: the document rows about to be painted,
// each row's drawing information once it is prepared (the handler may change it), the end.
using TRowsPaintBegin = TMethod<void(int32_t firstRow, int32_t count)>;
using TRowPaintEvent = TMethod<void(TMOXDrawParam& param)>;
using TRowsPaintEnd = TMethod<void()>;

class TRowPainter {
public:
  // Both must outlive the painter.
  TRowPainter(TMOXControler& controler, const TEditorDrawers& drawers) : controler_(controler), drawers_(drawers) {}

  void SetDrawers(const TEditorDrawers& drawers) { drawers_ = drawers; }

  // The rows of screen slots [first, end) onto the canvas, each through a one-row image so
  // that no drawer reaches past its row; slots past the text get empty rows.
  void PaintSlots(TCanvas& canvas, int32_t first, int32_t end);
  // The screen band of a slot, number column and text area, with the smooth-scroll offset.
  QRect SlotBand(int32_t slot) const;
  // The gauge, with the caret's column marked.
  void PaintGauge(TCanvas& canvas);

  TRowsPaintBegin OnBegin;
  TRowPaintEvent OnRow;
  TRowsPaintEnd OnEnd;

private:
  struct TNumbering {
    int32_t Line = 0;
    bool StartsLine = true;
  };
  TNumbering NumberingAt(int32_t row);
  void PaintRow(TCanvas& rowCanvas, int32_t row, TNumbering& numbering);
  void Prepare(int32_t row, TMOXDrawParam& param);
  void MarkSelection(int32_t row, TMOXDrawParam& param);
  // The document's parser package colours the row's tokens.
  void ColorTokens(int32_t row, TMOXDrawParam& param, int32_t length);
  void BindCanvas(TCanvas* canvas);

  TMOXControler& controler_;
  TEditorDrawers drawers_;
  QImage rowImage_;
  std::u16string text_;
  std::vector<int32_t> offsets_;
  std::vector<TTokenRun> runs_;
};

}  // namespace qm
