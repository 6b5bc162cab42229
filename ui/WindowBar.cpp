// The window bar: its buttons' layout, selection, painting, hints and system menus.
#include "ui/WindowBar.h"

#include <algorithm>
#include <limits>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/gui/HintInfo.h"
#include "ui/WindowCaption.h"

namespace qm {

TCustomWindowBar::TCustomWindowBar(QWidget* parent) : QWidget(parent) {
  // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A click on a button must not take the keyboard focus from the window it brings up.
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  ReadIconSize();
  defaultIcon_ = QApplication::windowIcon();
  if (defaultIcon_.isNull()) defaultIcon_ = style()->standardIcon(QStyle::SP_TitleBarMenuButton);
}

TCustomWindowBar::~TCustomWindowBar() = default;

void TCustomWindowBar::ReadIconSize() {
  const int size = std::max(1, style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this));
  iconWidth_ = size;
  iconHeight_ = size;
}

QWidget* TCustomWindowBar::FrameOf(QWidget* window) {
  if (!window) return nullptr;
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) return frame;
  return window->window();
}

void TCustomWindowBar::AddWindow(QWidget* window) {
  if (!window || IndexOfWindow(window) >= 0) return;
  windows_.emplace_back(window);
  // A window that goes without being removed must not leave a button behind.
  connect(window, &QObject::destroyed, this, [this](QObject* gone) {
    // destroyed is emitted after the QPointers to the window have been cleared, so its entry is
    // found by being null; comparing addresses alone would miss it.
    const auto it = std::find_if(windows_.begin(), windows_.end(), [gone](const QPointer<QWidget>& entry) {
      return entry.isNull() || entry.data() == gone;
    });
    if (it == windows_.end()) return;
    const int index = static_cast<int>(it - windows_.begin());
    windows_.erase(it);
    // Later buttons move down one place, so a selection behind the gap follows its window: with
    // button 1 gone, 3 becomes 2.
    if (tabIndex_ == index)
      tabIndex_ = -1;
    else if (tabIndex_ > index)
      --tabIndex_;
    update();
  });
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this] { UpdateActiveTab(); });
  // The window may be the active one already.
  UpdateActiveTab();
  update();
}

void TCustomWindowBar::RemoveWindow(QWidget* window) {
  const int index = IndexOfWindow(window);
  if (index < 0) return;
  // Without this the destroyed handler would stay connected, and a window added again later would
  // have two.
  disconnect(window, nullptr, this, nullptr);
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) disconnect(frame, nullptr, this, nullptr);
  windows_.erase(windows_.begin() + index);
  if (tabIndex_ == index)
    tabIndex_ = -1;
  else if (tabIndex_ > index)
    --tabIndex_;
  // A press on the removed button is dropped, or its release could minimise the neighbour that
  // moved into its place.
  if (pressIndex_ == index) pressIndex_ = -1;
  update();
}

void TCustomWindowBar::UpdateWindowCaption(QWidget* window) {
  if (IndexOfWindow(window) >= 0) update();
}

QWidget* TCustomWindowBar::GetTabWindow(int index) const {
  if (index < 0 || index >= GetTabCount()) return nullptr;
  return windows_[static_cast<size_t>(index)].data();
}

int TCustomWindowBar::IndexOfWindow(const QWidget* window) const {
  // Entries whose window has gone read null, so a null argument would otherwise match one of them.
  if (!window) return -1;
  for (size_t i = 0; i < windows_.size(); ++i)
    if (windows_[i].data() == window) return static_cast<int>(i);
  return -1;
}

void TCustomWindowBar::SetVertical(bool vertical) {
  if (vertical_ == vertical) return;
  vertical_ = vertical;
  update();
}

void TCustomWindowBar::SetMaxWidth(int width) {
  if (maxWidth_ == width) return;
  maxWidth_ = width;
  update();
}

int TCustomWindowBar::TabWidthFor(int width, int height) const {
  int w = 0;
  const int count = GetTabCount();
  if (vertical_) {
    w = width;
  } else if (count >= 1) {
    // The last row has no gap below it, so one gap is added before dividing: a height of 47 with
    // 22-pixel buttons gives (47 + 3) / 25 = 2 rows.
    const int rows = std::max(1, (height + kButtonGap) / (TabHeight() + kButtonGap));
    // The buttons are spread over as many columns as the rows need: 5 buttons in 2 rows take 4 / 2
    // + 1 = 3 columns, and a width of 400 gives 400 / 3 - 3 = 130 each. With a row for every
    // button, each may take the whole width, up to maxWidth_.
    w = rows < count ? width / ((count - 1) / rows + 1) - kButtonGap : width;
    w = std::min(w, maxWidth_);
  } else {
    w = maxWidth_;
  }
  // The minimum is tested first, so in a bar narrower than the minimum the buttons keep it and
  // reach past the edge.
  if (w < MinButtonWidth())
    w = MinButtonWidth();
  else if (w > width)
    w = width;
  return w;
}

// The given height counts for a horizontal bar too, because TabWidthFor derives the button width
// from the rows it holds. Five buttons at 400 by 47 are 130 wide, so 400 / 133 = 3 fit in a row,
// and two rows of 25 less the last gap make 47.
int TCustomWindowBar::FittedHeight(int width, int height) const {
  const int count = GetTabCount();
  // An empty bar takes no room, whichever way it stands.
  if (count == 0) return 0;
  const int step = TabHeight() + kButtonGap;
  if (vertical_) return count * step - kButtonGap;
  const int perRow = std::max(1, width / (TabWidthFor(width, height) + kButtonGap));
  return ((count - 1) / perRow + 1) * step - kButtonGap;
}

void TCustomWindowBar::FitToSize(int width, int height) {
  resize(std::max(0, width), FittedHeight(width, height));
}

// Buttons fill a row from left to right before the next begins: with three 130-pixel buttons per
// row, index 4 is in column 1 of row 1, at x 133 and y 25.
QRect TCustomWindowBar::TabRect(int index) const {
  if (index < 0 || index >= GetTabCount()) return {};
  const int w = TabWidth();
  const int perRow = vertical_ ? 1 : std::max(1, width() / (w + kButtonGap));
  const int column = index % perRow;
  const int row = index / perRow;
  return {column * (w + kButtonGap), row * (TabHeight() + kButtonGap), w, TabHeight()};
}

int TCustomWindowBar::IndexOfTabAt(QPoint point) const {
  for (int i = 0; i < GetTabCount(); ++i)
    if (TabRect(i).contains(point)) return i;
  return -1;
}

void TCustomWindowBar::SetTabIndex(int index) {
  if (index < -1 || index >= GetTabCount()) index = -1;
  if (tabIndex_ == index) return;
  tabIndex_ = index;
  update();
}

void TCustomWindowBar::SelectTab(int index) {
  SetTabIndex(index);
  // An index that SetTabIndex turned into -1 yields no window and so no frame, and the call ends
  // with the selection cleared.
  QWidget* window = GetTabWindow(tabIndex_);
  QWidget* frame = FrameOf(window);
  if (!frame) return;
  if (frame->isMinimized()) {
    // A window minimised from the maximised state keeps both flags, which tells how to bring it
    // back.
    if (frame->windowState() & Qt::WindowMaximized)
      frame->showMaximized();
    else
      frame->showNormal();
  }
  auto* sub = qobject_cast<QMdiSubWindow*>(frame);
  if (sub && sub->mdiArea()) {
    sub->mdiArea()->setActiveSubWindow(sub);
  } else {
    frame->raise();
    frame->activateWindow();
  }
  // The activation may have moved the selection elsewhere; the user's pick stands.
  SetTabIndex(IndexOfWindow(window));
}

void TCustomWindowBar::Minimise(int index) {
  QWidget* frame = FrameOf(GetTabWindow(index));
  // Cleared on both sides of the minimising: the frame's state change can run UpdateActiveTab,
  // which may select a button in between.
  SetTabIndex(-1);
  if (frame) frame->showMinimized();
  SetTabIndex(-1);
}

QString TCustomWindowBar::TabCaption(int index) const { return WindowCaption(GetTabWindow(index)); }

// Both DrawTab and TabHint use this rectangle, so the hint is measured against the room the
// caption is drawn in. A 130-pixel button with a 16-pixel icon leaves 130 - 18 = 112 pixels, or
// 111 when selected.
QRect TCustomWindowBar::TextRect(int index) const {
  QRect rect = TabRect(index);
  rect.setLeft(rect.left() + iconWidth_ + 2);
  if (index == tabIndex_) {
    // The pushed button's contents sit one pixel lower and further right.
    rect.setLeft(rect.left() + 1);
    rect.setTop(rect.top() + 1);
    rect.setBottom(rect.bottom() + 1);
  }
  return rect;
}

bool TCustomWindowBar::TabHint(int index, THintInfo& info) const {
  if (index < 0 || index >= GetTabCount()) return false;
  const QString caption = TabCaption(index);
  QFont measured = font();
  if (index == tabIndex_) measured.setBold(true);
  if (QFontMetrics(measured).horizontalAdvance(caption) <= TextRect(index).width()) return false;
  info.HintStr = caption;
  info.CursorRect = TabRect(index);
  // It stays while the pointer is over the button.
  info.HideTimeout = std::numeric_limits<int>::max();
  return true;
}

QIcon TCustomWindowBar::IconOf(QWidget* window) const {
  if (QWidget* frame = FrameOf(window); frame && !frame->windowIcon().isNull()) return frame->windowIcon();
  if (window && !window->windowIcon().isNull()) return window->windowIcon();
  return defaultIcon_;
}

void TCustomWindowBar::DrawTab(QPainter& painter, int index) const {
  const QRect rect = TabRect(index);
  const bool selected = index == tabIndex_;
  // Every button shows as a push button: raised, and pushed in while selected, its frame then
  // reaching two pixels further.
  QStyleOptionButton option;
  option.initFrom(this);
  if (selected) {
    option.rect = rect.adjusted(-2, -2, 2, 2).intersected(this->rect());
    option.state |= QStyle::State_Sunken | QStyle::State_On;
  } else {
    painter.fillRect(rect, palette().color(QPalette::Button));
    option.rect = rect;
    option.state |= QStyle::State_Raised;
  }
  style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
  const int shift = selected ? 1 : 0;
  // QRect's bottom is the last row inside it, hence the + 1: a button from 0 to 21 with a 16-pixel
  // icon puts the icon at (0 + 21 + 1 - 16) / 2 = 3.
  const int iconTop = (rect.top() + rect.bottom() + 1 - iconHeight_) / 2 + shift;
  IconOf(GetTabWindow(index)).paint(&painter, QRect(rect.left() + 1 + shift, iconTop, iconWidth_, iconHeight_));
  QFont captionFont = font();
  captionFont.setBold(selected);
  painter.setFont(captionFont);
  painter.setPen(palette().color(QPalette::ButtonText));
  const QRect textRect = TextRect(index);
  const QString text = QFontMetrics(captionFont).elidedText(TabCaption(index), Qt::ElideRight, textRect.width());
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void TCustomWindowBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  // The selected button last: its pushed frame reaches over its neighbours.
  for (int i = 0; i < GetTabCount(); ++i)
    if (i != tabIndex_) DrawTab(painter, i);
  if (tabIndex_ >= 0) DrawTab(painter, tabIndex_);
}

void TCustomWindowBar::mousePressEvent(QMouseEvent* event) {
  const int index = IndexOfTabAt(event->position().toPoint());
  // A right press over another button selects it first, as a left press would.
  const bool selecting = event->button() == Qt::LeftButton || (event->button() == Qt::RightButton && index != tabIndex_);
  if (!selecting || index < 0) {
    QWidget::mousePressEvent(event);
    return;
  }
  pressIndex_ = event->button() == Qt::LeftButton ? index : -1;
  // Read before SelectTab moves tabIndex_, since afterwards the two would normally be equal.
  pressChanged_ = index != tabIndex_;
  if (pressChanged_) SelectTab(index);
  event->accept();
}

void TCustomWindowBar::mouseReleaseEvent(QMouseEvent* event) {
  const int index = IndexOfTabAt(event->position().toPoint());
  const int pressed = pressIndex_;
  pressIndex_ = -1;
  // Press and release must meet on the button that was already selected. With button 2 selected, a
  // click on it minimises its window, sliding off to 3 before releasing does nothing, and a click
  // on 3 selects 3 without minimising it.
  if (event->button() == Qt::LeftButton && index >= 0 && index == pressed && index == tabIndex_ && !pressChanged_) {
    // A click on the selected button puts its window away.
    Minimise(index);
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void TCustomWindowBar::contextMenuEvent(QContextMenuEvent* event) {
  const int index = IndexOfTabAt(event->pos());
  // Off the buttons the index is -1, which passes through as a null window and a null frame; a
  // top-level window has no QMdiSubWindow either, so both cases go to the host.
  auto* frame = qobject_cast<QMdiSubWindow*>(FrameOf(GetTabWindow(index)));
  if (!showSysMenu_ || !frame || !frame->systemMenu()) {
    // The host's own menu, if it has one.
    event->ignore();
    return;
  }
  frame->systemMenu()->popup(event->globalPos());
  event->accept();
}

bool TCustomWindowBar::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto& help = static_cast<const QHelpEvent&>(*event);
    THintInfo info = HintInfoOf(*this, help);
    const bool canShow = TabHint(IndexOfTabAt(help.pos()), info);
    ShowHint(this, info, canShow);
    // The event is taken even when there is no hint to show, so QWidget's own tooltip handling
    // does not run.
    return true;
  }
  // The buttons draw their windows' icons, which fall back to the program's.
  if (event->type() == QEvent::WindowIconChange) update();
  return QWidget::event(event);
}

void TCustomWindowBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::StyleChange) {
    ReadIconSize();
    update();
  }
  QWidget::changeEvent(event);
}

QSize TCustomWindowBar::sizeHint() const { return {maxWidth_, TabHeight()}; }

void TWindowBar::UpdateActiveTab() {
  if (OnFindActive) OnFindActive(*this);
}

void TMDIWindowBar::SetMDIForm(QMdiArea* area) {
  if (mdiArea_ == area) return;
  // The old area must no longer move the selection. An area that was destroyed reads null here and
  // needs no disconnecting.
  if (mdiArea_) disconnect(mdiArea_, nullptr, this, nullptr);
  mdiArea_ = area;
  if (area) connect(area, &QMdiArea::subWindowActivated, this, [this] { UpdateActiveTab(); });
  UpdateActiveTab();
}

void TMDIWindowBar::UpdateActiveTab() {
  if (OnFindActive) {
    OnFindActive(*this);
    return;
  }
  if (!mdiArea_) return;
  QMdiSubWindow* frame = mdiArea_->activeSubWindow();
  // activeSubWindow is null while the area's top-level window is inactive; the current child keeps
  // its button pressed in meanwhile.
  if (!frame) frame = mdiArea_->currentSubWindow();
  if (!frame || !frame->widget() || frame->isMinimized()) {
    SetTabIndex(-1);
    return;
  }
  // The list holds the inner widgets, not their frames. A child that was not added gives -1 and
  // clears the selection.
  SetTabIndex(IndexOfWindow(frame->widget()));
}

}  // namespace qm
