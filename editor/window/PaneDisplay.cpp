// A controller's picture on its pane.
#include "editor/window/PaneDisplay.h"

#include <algorithm>
#include <cstdlib>

#include "editor/control/MOXControler.h"
#include "editor/control/MOXKernel.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Pane.h"

namespace qm {

// Pairs BeginDraw with EndDraw, so the paths that Qt's event handlers run never over-call.
class TPaneDisplay::TDrawHold {
public:
  // Nested holds share one canvas, because BeginDraw creates it only for the first of them. An
  // inner hold ending leaves the outer one's reference valid.
  explicit TDrawHold(TPaneDisplay& display) : display_(display), canvas_(display.BeginDraw()) {}
  ~TDrawHold() { display_.EndDraw(); }
  TDrawHold(const TDrawHold&) = delete;
  TDrawHold& operator=(const TDrawHold&) = delete;
  TCanvas& Canvas() { return canvas_; }

private:
  TPaneDisplay& display_;
  TCanvas& canvas_;
};

// The controller has one slot for each event and the destructor empties both without looking, so a
// controller can serve only one display at a time.
TPaneDisplay::TPaneDisplay(TPane& pane, TMOXControler& controler, const TEditorDrawers& drawers)
    : pane_(pane), controler_(controler), painter_(controler, drawers) {
  controler_.OnDisplayUpdated = TNotifyEvent::Of<&TPaneDisplay::DisplayUpdated>(this);
  controler_.OnSmoothStepped = TSmoothStepEvent::Of<&TPaneDisplay::SmoothStepped>(this);
}

TPaneDisplay::~TPaneDisplay() {
  controler_.OnDisplayUpdated = {};
  controler_.OnSmoothStepped = {};
}

TCanvas& TPaneDisplay::BeginDraw() {
  if (drawHolds_++ == 0) canvas_ = std::make_unique<TCanvas>(pane_.Image());
  return *canvas_;
}

void TPaneDisplay::EndDraw() {
  // Checked before the count changes, so a surplus call raises and leaves the count at zero.
  if (drawHolds_ <= 0) throw EMOXControlerError("EndDraw over call");
  if (--drawHolds_ == 0) canvas_.reset();
}

QRect TPaneDisplay::TextArea() const {
  const TPaneRect& text = controler_.TextRect();
  // QRect's two-point form includes its bottom-right corner, hence the minus one: Left 40 and
  // Right 640 give a width of 600.
  return QRect(QPoint(text.Left, text.Top), QPoint(text.Right - 1, text.Bottom - 1));
}

QRect TPaneDisplay::RowsArea() const {
  const TPaneRect& text = controler_.TextRect();
  const int32_t left = std::min(controler_.NumberRect().Left, text.Left);
  return QRect(QPoint(left, text.Top), QPoint(text.Right - 1, text.Bottom - 1));
}

void TPaneDisplay::MarkSlotsMeeting(const QRegion& region, std::vector<bool>& paint) const {
  // Marks are only added, so a caller can gather several regions in one vector. Its size decides
  // how many slots are tested.
  for (size_t slot = 0; slot < paint.size(); ++slot)
    if (region.intersects(painter_.SlotBand(static_cast<int32_t>(slot)))) paint[slot] = true;
}

// Neighbouring marked slots are painted as one half-open run, so the row painter sets up once per
// run: marks 0,1,1,0,1 give the runs [1,3) and [4,5).
void TPaneDisplay::PaintMarked(TCanvas& canvas, const std::vector<bool>& paint) {
  const int32_t count = static_cast<int32_t>(paint.size());
  for (int32_t first = 0; first < count;) {
    if (!paint[static_cast<size_t>(first)]) {
      ++first;
      continue;
    }
    int32_t end = first;
    while (end < count && paint[static_cast<size_t>(end)]) ++end;
    painter_.PaintSlots(canvas, first, end);
    // During a smooth scroll the first and last bands can reach outside the text's rows; the
    // update request is cut back to them.
    pane_.update(QRegion(painter_.SlotBand(first).united(painter_.SlotBand(end - 1))) & RowsArea());
    first = end;
  }
}

void TPaneDisplay::Paint(const QRegion& region) {
  if (pane_.Image().isNull()) return;
  TDrawHold hold(*this);
  const TPaneRect& gauge = controler_.GaugeRect();
  if (region.intersects(QRect(gauge.Left, gauge.Top, gauge.Right - gauge.Left, gauge.Bottom - gauge.Top)))
    painter_.PaintGauge(hold.Canvas());
  // One slot beyond the tracked rows, for the row that a vertical scroll offset brings partly into
  // view. PaintSlots drops it when there is no such offset.
  std::vector<bool> paint(static_cast<size_t>(controler_.TrackedRows()) + 1, false);
  MarkSlotsMeeting(region, paint);
  PaintMarked(hold.Canvas(), paint);
}

void TPaneDisplay::MoveColumns(TCanvas& canvas, int32_t dx, std::vector<bool>& paint) {
  const QRect area = TextArea();
  // A shift as wide as the text leaves no pixels to keep. The widening matters because abs of
  // INT32_MIN does not fit in 32 bits.
  if (std::abs(int64_t{dx}) >= area.width()) {
    std::fill(paint.begin(), paint.end(), true);
    return;
  }
  const QRegion exposed = canvas.Scroll(dx, 0, area);
  MarkSlotsMeeting(exposed, paint);
}

// The map gives for each slot the slot its picture stands in now, negative when there is none.
// Scrolled up by two rows, the map 2,3,4,-1,-1 yields one run of three, from slots 2-4 to slots
// 0-2, with dy of minus two row heights.
void TPaneDisplay::MoveRows(TCanvas& canvas, const TUpdateDrawAnalyzer& update, std::vector<bool>& paint) {
  const std::vector<int32_t>& map = update.Map();
  const int32_t count = update.RowCount();
  const int32_t rowHeight = controler_.Kernel().RowHeight();
  const QRect area = RowsArea();
  const bool up = update.VertShift() > 0;
  // Runs are moved in the direction of the scroll so no run overwrites pixels still to move.
  for (int32_t i = 0; i < count;) {
    const int32_t slot = up ? i : count - 1 - i;
    const int32_t from = map[static_cast<size_t>(slot)];
    int32_t length = 1;
    if (from >= 0) {
      const int32_t step = up ? 1 : -1;
      while (i + length < count && map[static_cast<size_t>(slot + step * length)] == from + step * length) ++length;
    }
    i += length;
    // Slots without a source were marked by DisplayUpdated already, and a row that stays in its
    // slot has its pixels in place.
    if (from < 0 || from == slot) continue;
    const int32_t firstSlot = up ? slot : slot - length + 1;
    const int32_t firstFrom = up ? from : from - length + 1;
    const QRect target = QRect(area.left(), area.top() + firstSlot * rowHeight, area.width(), length * rowHeight) & area;
    // Clipping also drops a source start above the first row, which a downward run reaches when an
    // entry of -1 continues a 0.
    const QRect source = QRect(area.left(), area.top() + firstFrom * rowHeight, area.width(), length * rowHeight) & area;
    const int32_t dy = (firstSlot - firstFrom) * rowHeight;
    canvas.Scroll(0, dy, source, target);
    // A source row cut by the area's bottom supplies only part of its target. If 5 of its 20
    // pixels were visible, the other 15 are uncovered, and the slot is painted whole.
    const QRegion uncovered = QRegion(target) - QRegion(source.translated(0, dy) & target);
    MarkSlotsMeeting(uncovered, paint);
  }
}

// Works on the image first and only requests the pane's repaint. Kept pixels are moved before
// PaintMarked runs, since a later move would carry freshly painted rows away from their slots.
void TPaneDisplay::DisplayUpdated(TObject*) {
  if (pane_.Image().isNull()) return;
  const TUpdateDrawAnalyzer& update = controler_.UpdateDraw();
  TDrawHold hold(*this);
  TCanvas& canvas = hold.Canvas();
  const int32_t count = update.RowCount();
  std::vector<bool> paint(static_cast<size_t>(count), false);
  for (int32_t slot = 0; slot < count; ++slot) paint[static_cast<size_t>(slot)] = update.Map()[static_cast<size_t>(slot)] < 0;
  const bool rowsMoved = update.VertShift() != 0;
  const bool columnsMoved = update.HorzShift() != 0;
  // The gauge follows the caret's column, which most updates move.
  painter_.PaintGauge(canvas);
  const TPaneRect& gauge = controler_.GaugeRect();
  pane_.update(QRect(gauge.Left, gauge.Top, gauge.Right - gauge.Left, gauge.Bottom - gauge.Top));
  if (rowsMoved && columnsMoved) {
    // The number column moves only with the rows: one move cannot serve both.
    std::fill(paint.begin(), paint.end(), true);
  } else if (rowsMoved) {
    MoveRows(canvas, update, paint);
    // Moved rows look different on the screen too, so the request covers more than the painted
    // slots.
    pane_.update(RowsArea());
  } else if (columnsMoved) {
    // The shift counts columns, and the picture moves against it: 3 columns of 8 pixels give a dx
    // of -24.
    const int64_t dx = -int64_t{controler_.Kernel().CharWidth()} * update.HorzShift();
    MoveColumns(canvas, static_cast<int32_t>(std::clamp<int64_t>(dx, INT32_MIN / 2, INT32_MAX / 2)), paint);
    pane_.update(TextArea());
  }
  PaintMarked(canvas, paint);
}

void TPaneDisplay::SmoothStepped(TObject*, int32_t dx, int32_t dy) {
  if (pane_.Image().isNull()) return;
  TDrawHold hold(*this);
  TCanvas& canvas = hold.Canvas();
  QRegion exposed;
  const QRect text = TextArea();
  if (std::abs(int64_t{dx}) >= text.width() || std::abs(int64_t{dy}) >= text.height())
    exposed = RowsArea();
  else {
    // Text and number column are scrolled as separate strips, because the numbers follow only the
    // vertical part of a step.
    exposed += canvas.Scroll(dx, dy, text);
    const TPaneRect& number = controler_.NumberRect();
    if (dy != 0 && number.Right > number.Left)
      exposed += canvas.Scroll(0, dy, QRect(number.Left, text.top(), number.Right - number.Left, text.height()));
  }
  // A purely vertical step leaves the columns under the gauge unchanged.
  if (dx != 0) painter_.PaintGauge(canvas);
  pane_.update(pane_.rect());
  std::vector<bool> paint(static_cast<size_t>(controler_.TrackedRows()) + 1, false);
  MarkSlotsMeeting(exposed, paint);
  PaintMarked(canvas, paint);
}

}  // namespace qm
