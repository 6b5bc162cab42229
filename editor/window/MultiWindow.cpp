// The split window's slots, options and placement of its controls.
#include "editor/window/MultiWindow.h"

#include <QEvent>
#include <QStyle>

#include "editor/window/BroadcastWindow.h"

namespace qm {

namespace {

// Keeps the split window's controls in step with its options. Options gathers the fields,
// LayOutSplit turns them into a cell for each slot, and PlaceSlot shows, moves or hides the slot's
// pane, bars and buttons through Place, which skips a null widget. Option changes, resizes and
// settings broadcasts all end in LayOut, which refreshes layout_ before any slot is placed. Bars
// and buttons are made once, as children of the window, while panes belong to others and may be
// absent.
void Place(QWidget* widget, bool shown, const QRect& rect) {
  if (widget == nullptr) return;
  if (shown) {
    // The geometry comes before show, and hide before the empty rectangle, so that neither the old
    // place nor the collapse is seen.
    widget->setGeometry(rect);
    widget->show();
  } else {
    widget->hide();
    widget->setGeometry(QRect());
  }
}

TSkipButton* MakeButton(QWidget* parent, TSkipButtonKind kind) {
  auto* button = new TSkipButton(parent);
  button->SetKind(kind);
  // An explicit hide keeps Qt from showing the child along with its parent, so the button waits
  // for Place.
  button->hide();
  return button;
}

// For a horizontal bar, up is the left button and down the right one.
TSkipScrollBar* MakeBar(QWidget* parent, TScrollBarKind kind, TSkipButton* up, TSkipButton* down) {
  auto* bar = new TSkipScrollBar(parent);
  bar->SetKind(kind);
  bar->SetUpButton(up);
  bar->SetDownButton(down);
  bar->hide();
  bar->setGeometry(QRect());
  return bar;
}

QWidget* MakeBand(QWidget* parent) {
  auto* band = new QWidget(parent);
  band->setAutoFillBackground(true);
  QPalette palette = band->palette();
  // The background takes the text colour, so the band stands out in a light or a dark palette.
  palette.setColor(QPalette::Window, palette.color(QPalette::WindowText));
  band->setPalette(palette);
  // Mouse events go to the window, which runs the drag, and not to the band.
  band->setAttribute(Qt::WA_TransparentForMouseEvents);
  band->hide();
  return band;
}

// A click gives a pane the focus either way; a tab stop adds the Tab key.
Qt::FocusPolicy FocusPolicyOf(bool tabStop) { return tabStop ? Qt::StrongFocus : Qt::ClickFocus; }

}  // namespace

TMultiWindow::TMultiWindow(QWidget* parent)
    : QWidget(parent), columnBand_(MakeBand(this)), rowBand_(MakeBand(this)) {
  // Qt no longer erases the background, so paintEvent has to fill whatever the children leave
  // uncovered.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves with no button down arrive too, which the cursor over a separator depends on.
  setMouseTracking(true);
  for (TSlot& slot : slots_) {
    slot.leftButton = MakeButton(this, TSkipButtonKind::Left);
    slot.upButton = MakeButton(this, TSkipButtonKind::Up);
    slot.rightButton = MakeButton(this, TSkipButtonKind::Right);
    slot.downButton = MakeButton(this, TSkipButtonKind::Down);
    slot.vertBar = MakeBar(this, TScrollBarKind::Vertical, slot.upButton, slot.downButton);
    slot.horzBar = MakeBar(this, TScrollBarKind::Horizontal, slot.leftButton, slot.rightButton);
  }
  // Follows the loop because the style is asked about the first slot's bar, and precedes LayOut,
  // which uses the thickness.
  ReadBarThickness();
  AddBroadcastHandler(TBroadcastHandler::Of<&TMultiWindow::BroadcastReceived>(this));
  LayOut();
}

TMultiWindow::~TMultiWindow() {
  // Without this a later broadcast would call into a destroyed window.
  RemoveBroadcastHandler(TBroadcastHandler::Of<&TMultiWindow::BroadcastReceived>(this));
}

// The range check the other accessors share: a null result makes them give null or do nothing.
const TMultiWindow::TSlot* TMultiWindow::SlotAt(int index) const {
  return index >= 0 && index < kPaneCount ? &slots_[static_cast<size_t>(index)] : nullptr;
}

QWidget* TMultiWindow::GetPane(int index) const {
  const TSlot* slot = SlotAt(index);
  // The QPointer clears itself when the owner deletes the pane, so the result is then null and not
  // a stale address.
  return slot ? slot->pane.data() : nullptr;
}

void TMultiWindow::SetPane(int index, QWidget* pane) {
  if (SlotAt(index) == nullptr) return;
  slots_[static_cast<size_t>(index)].pane = pane;
  if (pane != nullptr) {
    // setParent hides the pane, so it is skipped for one that is already a child; PlaceSlot below
    // shows the pane again if its slot is shown.
    if (pane->parentWidget() != this) pane->setParent(this);
    pane->setFocusPolicy(FocusPolicyOf(tabStop_));
    pane->setEnabled(enabledView_);
  }
  PlaceSlot(index);
}

TSkipScrollBar* TMultiWindow::GetHorzScrollBar(int index) const {
  const TSlot* slot = SlotAt(index);
  return slot ? slot->horzBar : nullptr;
}

TSkipScrollBar* TMultiWindow::GetVertScrollBar(int index) const {
  const TSlot* slot = SlotAt(index);
  return slot ? slot->vertBar : nullptr;
}

TSkipButton* TMultiWindow::GetLeftButton(int index) const {
  const TSlot* slot = SlotAt(index);
  return slot ? slot->leftButton : nullptr;
}

TSkipButton* TMultiWindow::GetUpButton(int index) const {
  const TSlot* slot = SlotAt(index);
  return slot ? slot->upButton : nullptr;
}

TSkipButton* TMultiWindow::GetRightButton(int index) const {
  const TSlot* slot = SlotAt(index);
  return slot ? slot->rightButton : nullptr;
}

TSkipButton* TMultiWindow::GetDownButton(int index) const {
  const TSlot* slot = SlotAt(index);
  return slot ? slot->downButton : nullptr;
}

// A negative value is dropped here, and one equal to the current value by SetOption; neither
// causes a layout.
void TMultiWindow::SetHorzSeparation(int value) {
  if (value >= 0) SetOption(horzSeparation_, value);
}

void TMultiWindow::SetVertSeparation(int value) {
  if (value >= 0) SetOption(vertSeparation_, value);
}

void TMultiWindow::SetMinPaneHeight(int value) {
  if (value >= 0) SetOption(minPaneHeight_, value);
}

void TMultiWindow::SetSeparaterWidth(int value) {
  if (value >= kMinSeparaterWidth) SetOption(separaterWidth_, value);
}

void TMultiWindow::SetEnabledView(bool on) {
  // Kept as well as applied, since SetPane hands it to panes that arrive later; SetTabStop does
  // the same.
  enabledView_ = on;
  for (TSlot& slot : slots_)
    if (slot.pane) slot.pane->setEnabled(on);
}

void TMultiWindow::SetTabStop(bool on) {
  tabStop_ = on;
  for (TSlot& slot : slots_)
    if (slot.pane) slot.pane->setFocusPolicy(FocusPolicyOf(on));
}

bool TMultiWindow::SlotShown(int index) const {
  // The range check must come first, as it guards the index into the cells.
  return SlotAt(index) != nullptr && layout_.cells[static_cast<size_t>(index)].shown;
}

TSplitOptions TMultiWindow::Options() const {
  TSplitOptions options;
  options.client = size();
  options.ctl3D = ctl3D_;
  options.singleBorder = borderStyle_ == TBorderStyle::Single;
  options.flat = flat_;
  options.showHorzScrollBar = showHorzScrollBar_;
  options.showVertScrollBar = showVertScrollBar_;
  options.showHorzSeparater = showHorzSeparater_;
  options.showVertSeparater = showVertSeparater_;
  options.showHorzSkipButton = showHorzSkipButton_;
  options.showVertSkipButton = showVertSkipButton_;
  options.horzSeparation = horzSeparation_;
  options.vertSeparation = vertSeparation_;
  options.minPaneWidth = minPaneWidth_;
  options.minPaneHeight = minPaneHeight_;
  options.separaterWidth = separaterWidth_;
  options.vertBarWidth = vertBarWidth_;
  options.horzBarHeight = horzBarHeight_;
  return options;
}

void TMultiWindow::ReadBarThickness() {
  // This metric is the width of a vertical bar and the height of a horizontal one, so one reading
  // serves both.
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, slots_[0].vertBar);
  vertBarWidth_ = extent;
  horzBarHeight_ = extent;
}

void TMultiWindow::SettingsChanged() {
  ReadBarThickness();
  LayOut();
}

void TMultiWindow::LayOut() {
  layout_ = LayOutSplit(Options());
  for (int index = 0; index < kPaneCount; ++index) PlaceSlot(index);
  // The window paints the frame and separators itself, so moving the children is not enough to
  // redraw them.
  update();
}

void TMultiWindow::PlaceSlot(int index) {
  const TSplitCell& cell = layout_.cells[static_cast<size_t>(index)];
  TSlot& slot = slots_[static_cast<size_t>(index)];
  // A bar needs a shown cell, and a skip button needs its bar as well as its option: with
  // showHorzSkipButton_ off, a slot can have a horizontal bar but no left or right button.
  const bool horzBar = cell.shown && cell.hasHorzBar;
  const bool vertBar = cell.shown && cell.hasVertBar;
  Place(slot.pane, cell.shown, cell.pane);
  Place(slot.horzBar, horzBar, cell.horzBar);
  Place(slot.vertBar, vertBar, cell.vertBar);
  Place(slot.leftButton, horzBar && showHorzSkipButton_, cell.leftButton);
  Place(slot.rightButton, horzBar && showHorzSkipButton_, cell.rightButton);
  Place(slot.upButton, vertBar && showVertSkipButton_, cell.upButton);
  Place(slot.downButton, vertBar && showVertSkipButton_, cell.downButton);
}

void TMultiWindow::BroadcastReceived(TMessage& message) {
  // The style's bar thickness may have changed, which a plain LayOut would not read again.
  if (message.Msg == WM_SETTINGCHANGE) SettingsChanged();
}

void TMultiWindow::resizeEvent(QResizeEvent*) { LayOut(); }

}  // namespace qm
