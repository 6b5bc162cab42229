// The IDE's number drawer: a mark area at the left of the number column with three per-row
// marks (breakpoints and the debugger's position), then the numbers behind a dotted rule.
#pragma once

#include <cstdint>

#include <QFont>
#include <QImage>

#include "editor/draw/NumberDraw.h"
#include "editor/draw/ProgBackDraw.h"

namespace qm {

struct TProgNumberMark {
  bool Show = false;
  TColor Color = 0;
};

// What the next painted row shows; the host sets them row by row while a pane paints.
struct TProgNumberMarks {
  TProgNumberMark LargeDot;
  TProgNumberMark SmallDot;  // shown only without the large dot
  TProgNumberMark Arrow;
};

class TProgNumberDraw : public TNumberDrawStd {
public:
  TProgNumberDraw();

  void Paint(const TMOXDrawParam& param, bool withNumber) override;
  // The mark area, plus the standard column when numbers are shown.
  int32_t ColumnWidth(int32_t digits) override;

  void SetMarks(const TProgNumberMarks& marks) { marks_ = marks; }
  const TProgNumberMarks& Marks() const { return marks_; }
  // The kernel measures the column again only when it relays out.
  void SetShowNumber(bool show) { showNumber_ = show; }
  bool ShowNumber() const { return showNumber_; }
  // Not owned; it must outlive the link or be unlinked with nullptr first. Its strip follows
  // the mark area.
  void LinkBackDraw(TProgBackDraw* back);

  // The kernel's character width.
  int32_t MarkSize() const { return markSize_; }
  int32_t MarkAreaWidth() const { return markAreaWidth_; }
  // x from the column's left edge: a click in the mark area is not a click on the numbers.
  bool ClickOnNumbers(int32_t x) const override { return x >= markAreaWidth_; }

protected:
  void ValuesChanged(TKernelInfo code) override;

private:
  void SetMarkSize(int32_t size);
  void PaintRule(const TMOXDrawParam& param, int rule);
  void PaintMarks(const TMOXDrawParam& param);

  TProgNumberMarks marks_;
  bool showNumber_ = true;
  int32_t markSize_ = 0;
  int32_t markAreaWidth_ = 4;
  int32_t topMargin_ = 0;
  QFont font_;
  TProgBackDraw* back_ = nullptr;
  // One lit pixel in two, copied down the rule.
  QImage pattern_;
};

}  // namespace qm
