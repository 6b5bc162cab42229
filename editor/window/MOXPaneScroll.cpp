// A pane's scroll bars and skip buttons: they show the controller's place and move it.
#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindow.h"
#include "platform/gui/ScrollBar.h"

namespace qm {

namespace {

// Couples a pane's two scroll bars and its skip buttons to the pane's controller. A bar that moves
// has its new position applied to the controller, and the refresh that follows writes the
// controller's resulting place back to the bar. Skip buttons go round the bars and scroll the
// controller directly. Step sizes come from the window's scroll groups, worked out from the
// current page size.
bool LineOrPage(int code) { return code == SB_LINEUP || code == SB_LINEDOWN || code == SB_PAGEUP || code == SB_PAGEDOWN; }

// A bar shows a range only while the page holds less than all of it.
void ShowRange(TSkipScrollBar& bar, int32_t position, int32_t page, int32_t total, int32_t step) {
  // With 100 lines and a page of 30 the range runs from 0 to 99, since positions count from zero.
  // With 30 lines or fewer nothing is left to scroll, so the bar rests at 0, disabled.
  if (page < total) {
    bar.SetParams(position, 0, page, total - 1);
    bar.setEnabled(true);
    bar.SetLargeChange(step);
  } else {
    bar.SetPosition(0);
    bar.setEnabled(false);
  }
}

}  // namespace

void TMOXPane::BindScrollBars() {
  horzBar_->OnChange = TNeoScrollBar::TNotifyEvent::Of<&TMOXPane::HorzBarChanged>(this);
  horzBar_->OnScroll = TNeoScrollBar::TScrollEvent::Of<&TMOXPane::BarScrolled>(this);
  vertBar_->OnChange = TNeoScrollBar::TNotifyEvent::Of<&TMOXPane::VertBarChanged>(this);
  vertBar_->OnScroll = TNeoScrollBar::TScrollEvent::Of<&TMOXPane::BarScrolled>(this);
  // The bars start with the window's current wheel setting; later changes arrive through
  // SetIntelliMouseMode.
  horzBar_->SetIntelliMouseMode(window_.OSWheel());
  vertBar_->SetIntelliMouseMode(window_.OSWheel());
}

void TMOXPane::BindSkipButtons() {
  window_.GetUpButton(index_)->OnClick = TSkipButton::TNotifyEvent::Of<&TMOXPane::SkipUp>(this);
  window_.GetDownButton(index_)->OnClick = TSkipButton::TNotifyEvent::Of<&TMOXPane::SkipDown>(this);
  window_.GetLeftButton(index_)->OnClick = TSkipButton::TNotifyEvent::Of<&TMOXPane::SkipLeft>(this);
  window_.GetRightButton(index_)->OnClick = TSkipButton::TNotifyEvent::Of<&TMOXPane::SkipRight>(this);
}

void TMOXPane::SetIntelliMouseMode(bool on) {
  horzBar_->SetIntelliMouseMode(on);
  vertBar_->SetIntelliMouseMode(on);
}

void TMOXPane::RefreshHorzScrollBar() {
  const int32_t page = controler_->ColumnsPerPage();
  // The horizontal extent is the wrap column, not the longest line, so editing text does not
  // change it.
  ShowRange(*horzBar_, controler_->LeftColumn(), page, window_.Kernel().WrapColumn(),
            window_.ScrollStep(TMOXScrollGroup::HorzScroll, page));
}

void TMOXPane::RefreshVertScrollBar() {
  const int32_t page = controler_->RowsPerPage();
  ShowRange(*vertBar_, controler_->TopRow(), page, window_.Kernel().Document().LineCount(),
            window_.ScrollStep(TMOXScrollGroup::VertScroll, page));
}

void TMOXPane::ControlerScrolled(TObject*) {
  RefreshHorzScrollBar();
  RefreshVertScrollBar();
}

void TMOXPane::HorzBarChanged(TNeoScrollBar* bar) {
  const int32_t columns = bar->Position() - controler_->LeftColumn();
  // With the bar at 12 and the left column at 8 the controller scrolls by 4; a bar already in step
  // causes no scroll.
  if (columns != 0) controler_->ScrollBy(columns, 0);
  RefreshHorzScrollBar();
}

void TMOXPane::VertBarChanged(TNeoScrollBar* bar) {
  if (bar->Position() != controler_->TopRow()) controler_->SetTopRow(bar->Position());
  RefreshVertScrollBar();
}

// While a smooth scroll runs the bar must not step from a place the pane has not reached.
void TMOXPane::BarScrolled(TNeoScrollBar* bar, int code, int32_t& position) {
  if (!LineOrPage(code) || !controler_->SmoothScrolling()) return;
  position = bar == horzBar_ ? controler_->LeftColumn() : controler_->TopRow();
}

void TMOXPane::ScrollMessage(TSkipScrollBar& bar, int code, int32_t end) {
  int32_t position = bar.Position();
  switch (code) {
    case SB_LINEUP: --position; break;
    case SB_LINEDOWN: ++position; break;
    case SB_PAGEUP: position -= bar.PageSize(); break;
    case SB_PAGEDOWN: position += bar.PageSize(); break;
    case SB_TOP: position = 0; break;
    // The last page stays full: an end of 100 with a page of 20 gives position 80.
    case SB_BOTTOM: position = end - bar.PageSize(); break;
    // Other codes, such as SB_ENDSCROLL, return before the bar is touched.
    default: return;
  }
  bar.SetPosition(position);
}

void TMOXPane::SkipUp(TSkipButton*) {
  // The step is computed at each press, so a changed skip group or page size takes effect without
  // a refresh.
  controler_->ScrollBy(0, -window_.ScrollStep(TMOXScrollGroup::VertSkip, vertBar_->PageSize()));
}

void TMOXPane::SkipDown(TSkipButton*) {
  controler_->ScrollBy(0, window_.ScrollStep(TMOXScrollGroup::VertSkip, vertBar_->PageSize()));
}

void TMOXPane::SkipLeft(TSkipButton*) {
  controler_->ScrollBy(-window_.ScrollStep(TMOXScrollGroup::HorzSkip, horzBar_->PageSize()), 0);
}

void TMOXPane::SkipRight(TSkipButton*) {
  controler_->ScrollBy(window_.ScrollStep(TMOXScrollGroup::HorzSkip, horzBar_->PageSize()), 0);
}

}  // namespace qm
