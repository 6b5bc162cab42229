// The toolbar's list of controls, its measuring and layout, and the drops it takes.
#include "ui/NeoToolBar.h"

#include <QChildEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

#include "platform/gui/Canvas.h"
#include "platform/gui/DragDockObject.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/MouseCapture.h"
#include "ui/AlignedDockSite.h"
#include "ui/NeoToolButton.h"
#include "ui/ToolBarContainer.h"

namespace qm {

// Hears the picture lists change and go, so that the toolbar never draws from a freed list.
class TCustomNeoToolBar::TImagesWatch : public TComponent, public TImageChangeLink {
public:
  explicit TImagesWatch(TCustomNeoToolBar& toolBar) : toolBar_(toolBar) {}
  void ImagesChanged(TImageList& /*images*/) override { toolBar_.update(); }

protected:
  void Notification(TComponent* component, TOperation operation) override {
    if (operation != TOperation::Remove) return;
    // One list may fill several slots, so all three are compared; a pointer left behind would be
    // used again by the destructor.
    for (TImageList** slot : {&toolBar_.images_, &toolBar_.hotImages_, &toolBar_.disabledImages_})
      if (component == *slot) *slot = nullptr;
    toolBar_.update();
  }

private:
  TCustomNeoToolBar& toolBar_;
};

namespace {

// Counts the lines drawn along one bordered side, from 0 to 2: a raised inner edge with no outer
// one gives 1.
int EdgeLines(TEdgeStyle inner, TEdgeStyle outer) {
  return (inner != TEdgeStyle::None ? 1 : 0) + (outer != TEdgeStyle::None ? 1 : 0);
}

// Turns the two styles into DrawEdge flags; None adds no bit, so None for both yields 0.
uint32_t EdgeKind(TEdgeStyle inner, TEdgeStyle outer) {
  uint32_t edge = 0;
  if (inner == TEdgeStyle::Raised) edge |= BDR_RAISEDINNER;
  if (inner == TEdgeStyle::Lowered) edge |= BDR_SUNKENINNER;
  if (outer == TEdgeStyle::Raised) edge |= BDR_RAISEDOUTER;
  if (outer == TEdgeStyle::Lowered) edge |= BDR_SUNKENOUTER;
  return edge;
}

// Reduces the styles to the kinds the layout tells apart: Check is measured like Button, and
// Divider like Separator. The final return covers a value outside the enumeration.
TToolItem::TKind KindOf(TToolButtonStyle style) {
  switch (style) {
    case TToolButtonStyle::Button:
    case TToolButtonStyle::Check: return TToolItem::TKind::Button;
    case TToolButtonStyle::DropDown: return TToolItem::TKind::DropDown;
    case TToolButtonStyle::Separator:
    case TToolButtonStyle::Divider: return TToolItem::TKind::Separator;
  }
  return TToolItem::TKind::Button;
}

}  // namespace

TCustomNeoToolBar::TCustomNeoToolBar(TComponent* owner, QWidget* parent)
    : QWidget(parent), TComponent(owner), TDockControl(this), imagesWatch_(std::make_unique<TImagesWatch>(*this)) {
  FloatHostFactory = &TToolBarContainer::Make;
  // With this attribute Qt does not clear the background first, so paintEvent must fill the whole
  // rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  metrics_.DropDownArrowWidth = kDropDownArrowWidth;
  metrics_.RowGap = kRowGap;
  resize(150, 32);
  UpdateMargins();
}

TCustomNeoToolBar::~TCustomNeoToolBar() {
  // The lists are not owned here and may live on; the watch dies with the toolbar, so they must
  // drop their pointer to it.
  for (TImageList* list : {images_, hotImages_, disabledImages_})
    if (list) list->UnregisterChanges(imagesWatch_.get());
  // The children go after this: they must not call back into a toolbar that is half gone.
  for (QWidget* control : buttons_)
    if (auto* button = dynamic_cast<TNeoToolButton*>(control)) button->SetToolBar(nullptr);
  buttons_.clear();
}

int TCustomNeoToolBar::IndexOfButton(const QWidget* control) const {
  const auto it = std::find(buttons_.begin(), buttons_.end(), control);
  return it == buttons_.end() ? -1 : static_cast<int>(it - buttons_.begin());
}

int TCustomNeoToolBar::VisibleButtonCount() const {
  return static_cast<int>(
      std::count_if(buttons_.begin(), buttons_.end(), [](QWidget* c) { return ToolControlVisible(c); }));
}

// Gives one item per control in the order of buttons_, hidden ones included, so that the same
// index fits Items(), rects_ and buttons_. Buttons pass only their kind, as their size comes from
// metrics_; other controls bring their own current width.
std::vector<TToolItem> TCustomNeoToolBar::Items() const {
  std::vector<TToolItem> items;
  items.reserve(buttons_.size());
  for (QWidget* control : buttons_) {
    TToolItem item;
    item.Visible = ToolControlVisible(control);
    if (auto* button = dynamic_cast<TNeoToolButton*>(control))
      item.Kind = KindOf(button->Style());
    else {
      item.Kind = TToolItem::TKind::Control;
      item.Width = control->width();
    }
    items.push_back(item);
  }
  return items;
}

// Moves a control that is already listed, and otherwise adopts it and lists it. The index is
// clamped: -1 inserts at the front and one past the end appends. Null is ignored, and so is a call
// that comes back while inserting_ is set, which keeps the outer call in charge of the position.
void TCustomNeoToolBar::InsertButton(QWidget* control, int index) {
  if (inserting_ || !control) return;
  const int current = IndexOfButton(control);
  if (current >= 0) {
    const int last = ButtonCount() - 1;
    // The index is the final place, counted without the control itself. Of four controls, moving
    // the first to 9 clamps to 3; three remain after the erase, so it lands at the end.
    index = std::clamp(index, 0, last);
    if (index == current) return;
    buttons_.erase(buttons_.begin() + current);
    buttons_.insert(buttons_.begin() + index, control);
    if (ToolControlVisible(control)) Relayout();
    return;
  }
  // A control that came by docking already has this toolbar as its parent, yet a control that
  // had none (a button the customise dialog made to drag) is still hidden there: it must show,
  // or its slot stays blank.
  const bool visible = ToolControlVisible(control);
  // The second test is true when the control's own hidden state contradicts the wanted visibility,
  // in either direction.
  if (control->parentWidget() != this || control->isHidden() == visible) {
    inserting_ = true;
    if (control->parentWidget() != this) control->setParent(this);
    // QWidget::setParent hides the widget, so the visibility read before the move is restored
    // here.
    control->setVisible(visible);
    inserting_ = false;
  }
  if (auto* button = dynamic_cast<TNeoToolButton*>(control)) button->SetToolBar(this);
  index = std::clamp(index, 0, ButtonCount());
  buttons_.insert(buttons_.begin() + index, control);
  // Watched only from here on, so showing the control above causes no layout of its own; the one
  // below covers it.
  control->installEventFilter(this);
  if (ToolControlVisible(control)) Relayout();
}

// Takes the control off the list but neither deletes, hides nor reparents it; that is left to the
// caller.
void TCustomNeoToolBar::RemoveButton(QWidget* control) {
  const int index = IndexOfButton(control);
  if (index < 0) return;
  const bool wasVisible = ToolControlVisible(control);
  buttons_.erase(buttons_.begin() + index);
  control->removeEventFilter(this);
  if (auto* button = dynamic_cast<TNeoToolButton*>(control)) {
    // The button may have been given to another toolbar by now, and that link must survive.
    if (button->ToolBar() == this) button->SetToolBar(nullptr);
    if (pressedButton_ == button) pressedButton_ = nullptr;
    if (menuButton_ == button) menuButton_ = nullptr;
  }
  if (!wasVisible) return;
  BuildLayoutsOnly();
  AdjustSize();
  if (!sizeLocked_ && FloatingContainer()) FitHost(width(), height());
}

// Called for every ChildRemoved, which Qt also sends when a child merely changes its parent. A
// control that RemoveButton has already taken out is not found and changes nothing.
void TCustomNeoToolBar::ChildGone(QObject* child) {
  // The child may be half destroyed: it is only compared, never used.
  const auto it = std::find_if(buttons_.begin(), buttons_.end(),
                               [child](QWidget* control) { return static_cast<QObject*>(control) == child; });
  if (it == buttons_.end()) return;
  buttons_.erase(it);
  // A pointer left here would be called by event() when the mouse capture changes.
  if (pressedButton_ && static_cast<QObject*>(static_cast<QWidget*>(pressedButton_)) == child) pressedButton_ = nullptr;
  if (menuButton_ && static_cast<QObject*>(static_cast<QWidget*>(menuButton_)) == child) menuButton_ = nullptr;
  BuildLayoutsOnly();
  AdjustSize();
  if (!sizeLocked_ && FloatingContainer()) FitHost(width(), height());
}

// The layout counts from the contents' corner, so the margins are taken off on the way in and put
// back on the way out: with a left margin of 4, x 30 is looked up as 26, and a drop at 26 returns
// as 30. A currentLayout_ below 0 means no layout is chosen, and null is passed.
TDropPoint TCustomNeoToolBar::DropPosition(int x, int y) const {
  const QPoint origin = contentsRect().topLeft();
  const TWrapLayout* layout = currentLayout_ >= 0 ? &layouts_[static_cast<size_t>(currentLayout_)] : nullptr;
  TDropPoint drop = ToolDropPosition(Items(), rects_, metrics_, layout, style_, x - origin.x(), y - origin.y());
  drop.X += origin.x();
  drop.Y += origin.y();
  return drop;
}

void TCustomNeoToolBar::InsertAt(int x, int y, QWidget* control) {
  int index = DropPosition(x, y).Index;
  // The drop position counts the control itself where it stands now: past it, one place less.
  const int current = IndexOfButton(control);
  // In A B C, dropping A in front of C gives index 2 with A at 0; it becomes 1, and the order is B
  // A C.
  if (current >= 0 && index > current) --index;
  InsertButton(control, index);
}

// Width and height go in as the space offered and come out as the layout's size, both without
// borders. Callers therefore subtract NonClientExtra() first and add it again afterwards.
void TCustomNeoToolBar::GetLayoutSize(int& width, int& height, bool byHeight, TNTBStyle style) const {
  ToolLayoutSize(Items(), metrics_, layouts_, style, width, height, byHeight);
}

int TCustomNeoToolBar::FindLayout(int& width, int& height, bool byHeight) const {
  return FindToolLayout(layouts_, indent_, width, height, byHeight);
}

int TCustomNeoToolBar::RowCount() const {
  return currentLayout_ >= 0 ? layouts_[static_cast<size_t>(currentLayout_)].RowCount() : 1;
}

// Must equal the sum of the margins UpdateMargins sets. With two edge lines, borders on all sides
// and borderWidth_ 1, each direction takes 2 + 2 + 4 = 8.
QSize TCustomNeoToolBar::NonClientExtra() const {
  const int lines = EdgeLines(edgeInner_, edgeOuter_);
  const int across = ((edgeBorders_ & ebLeft) ? lines : 0) + ((edgeBorders_ & ebRight) ? lines : 0);
  const int down = ((edgeBorders_ & ebTop) ? lines : 0) + ((edgeBorders_ & ebBottom) ? lines : 0);
  return {across + 4 * borderWidth_, down + 4 * borderWidth_};
}

// Corrects a proposed outer size in place without resizing anything; AdjustSize applies the
// outcome.
void TCustomNeoToolBar::CanResize(int& width, int& height) const {
  const QSize extra = NonClientExtra();
  FitToolBarSize(Items(), metrics_, layouts_, style_, extra.width(), extra.height(), sizeLocked_, width, height);
}

void TCustomNeoToolBar::AdjustSize() {
  if (!autoSize_) return;
  int w = width();
  int h = height();
  CanResize(w, h);
  // Resizing leads to resizeEvent and another AlignButtons, so an unchanged size is left alone.
  if (QSize(w, h) != size()) resize(w, h);
}

QSize TCustomNeoToolBar::sizeHint() const {
  const QSize extra = NonClientExtra();
  int w = width();
  int h = height();
  // Passes false where CanResize passes sizeLocked_, so the hint is that of an unlocked toolbar,
  // and it ignores autoSize_ too.
  FitToolBarSize(Items(), metrics_, layouts_, style_, extra.width(), extra.height(), false, w, h);
  return {w, h};
}

// Fills metrics_ from the set sizes. With captions shown and something visible, the button size is
// then replaced by one that holds the widest caption, so the set width and height no longer count.
void TCustomNeoToolBar::MeasureButtons() {
  metrics_.ButtonWidth = buttonWidth_;
  metrics_.ButtonHeight = buttonHeight_;
  metrics_.SeparatorWidth = separatorWidth_;
  metrics_.Indent = indent_;
  if (!showCaptions_ || VisibleButtonCount() == 0) return;
  const QFontMetrics fm(font());
  int height = fm.height();
  int width = 0;
  for (QWidget* control : buttons_) {
    auto* button = dynamic_cast<TNeoToolButton*>(control);
    if (!button || !ToolControlVisible(button)) continue;
    // The steps below turn "Save && E&xit" into "Save & Exit": the doubled mark is parked as
    // character 1 while single marks are removed.
    QString caption = QString::fromStdString(button->Caption());
    // The accelerator mark takes no room; "&&" shows one ampersand.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QChar(1), QLatin1Char('&'));
    width = std::max(width, fm.horizontalAdvance(caption));
  }
  if (images_) {
    // With list_ the picture stands beside the caption, otherwise above it. A caption of 40 by 13
    // and a picture of 16 by 16 need 56 by 16 beside, or 40 by 29 above.
    height = list_ ? std::max(height, images_->Height()) : height + images_->Height();
    width = list_ ? width + images_->Width() : std::max(width, images_->Width());
  }
  metrics_.ButtonHeight = height + 2 * kImageMargin;
  metrics_.ButtonWidth = width + 2 * kImageMargin;
}

// The order matters: the layouts are built from metrics_, and the controls are placed from the
// layouts. The toolbar's own size is not fitted here; RebuildLayouts adds that step.
void TCustomNeoToolBar::BuildLayoutsOnly() {
  MeasureButtons();
  layouts_ = BuildToolLayouts(Items(), metrics_);
  AlignButtons();
}

void TCustomNeoToolBar::RebuildLayouts() {
  BuildLayoutsOnly();
  AdjustSize();
}

// Follows a change in which controls show or how wide they are. A floating toolbar that had one
// row takes the size of the first layout; one with more rows asks for a layout for its present
// size.
void TCustomNeoToolBar::Relayout() {
  // Read first, because building the layouts replaces what RowCount() looks at.
  const int oldRows = RowCount();
  BuildLayoutsOnly();
  if (!sizeLocked_ && FloatingContainer()) {
    const QSize extra = NonClientExtra();
    if (oldRows < 2 && !layouts_.empty()) {
      // A first layout of 200 by 24 with indent 2 and borders of 4 by 4 makes the toolbar 208 by
      // 28.
      FitHost(layouts_.front().Width + 2 * indent_ + extra.width(), layouts_.front().Height + extra.height());
    } else {
      int w = width() - extra.width();
      int h = height() - extra.height();
      GetLayoutSize(w, h, false, TNTBStyle::Variable);
      FitHost(w + extra.width(), h + extra.height());
    }
  }
  AdjustSize();
}

void TCustomNeoToolBar::AlignButtons() {
  const QRect client = contentsRect();
  rects_ = PlaceToolItems(Items(), metrics_, layouts_, style_, client.width(), client.height(), currentLayout_);
  // Placing a control resizes it; without this flag eventFilter would take that for an outside
  // change and lay out again from within the layout.
  aligning_ = true;
  for (size_t i = 0; i < buttons_.size() && i < rects_.size(); ++i) {
    const TToolRect& r = rects_[i];
    // An empty rectangle means the control was given no place, so its geometry stays as it was.
    if (!ToolControlVisible(buttons_[i]) || (r.Width == 0 && r.Height == 0)) continue;
    buttons_[i]->setGeometry(client.left() + r.Left, client.top() + r.Top, r.Width, r.Height);
  }
  aligning_ = false;
  update();
}

// Everything that neither floats nor lies at the top or bottom becomes vertical, including
// TAlign::None, which DoDock passes for a site without an alignment.
void TCustomNeoToolBar::DockedInto(TAlign siteAlign, bool floatingHost) {
  if (floatingHost)
    SetStyle(TNTBStyle::Variable);
  else if (siteAlign == TAlign::Top || siteAlign == TAlign::Bottom)
    SetStyle(TNTBStyle::Horizon);
  else
    SetStyle(TNTBStyle::Vertical);
}

// Keeps contentsRect() clear of the edge that paintEvent draws. The border width counts on every
// side and the lines only on bordered ones: with borderWidth_ 1 and two lines, a side gets 4 with
// its border and 2 without.
void TCustomNeoToolBar::UpdateMargins() {
  const int lines = EdgeLines(edgeInner_, edgeOuter_);
  const int border = 2 * borderWidth_;
  setContentsMargins(((edgeBorders_ & ebLeft) ? lines : 0) + border, ((edgeBorders_ & ebTop) ? lines : 0) + border,
                     ((edgeBorders_ & ebRight) ? lines : 0) + border, ((edgeBorders_ & ebBottom) ? lines : 0) + border);
}

namespace {

// Tells whether the value really changed, which lets the setters skip a costly layout when it did
// not.
template <class T>
bool Assign(T& slot, T value) {
  if (slot == value) return false;
  slot = value;
  return true;
}

}  // namespace

void TCustomNeoToolBar::SetAutoSize(bool value) {
  if (Assign(autoSize_, value)) AdjustSize();
}

void TCustomNeoToolBar::SetBorderWidth(int value) {
  // Clamped before the comparison, so a negative value on a toolbar without a border counts as no
  // change.
  if (!Assign(borderWidth_, std::max(value, 0))) return;
  UpdateMargins();
  RebuildLayouts();
}

void TCustomNeoToolBar::SetButtonHeight(int value) {
  if (Assign(buttonHeight_, value)) RebuildLayouts();
}

void TCustomNeoToolBar::SetButtonWidth(int value) {
  if (Assign(buttonWidth_, value)) RebuildLayouts();
}

void TCustomNeoToolBar::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

// The slot is one of the three list members. The watch is registered twice for different news:
// changes of the pictures cause a repaint, and the list's destruction clears the slot.
void TCustomNeoToolBar::SetImageList(TImageList*& slot, TImageList* images) {
  if (slot == images) return;
  if (slot) slot->UnregisterChanges(imagesWatch_.get());
  slot = images;
  if (images) {
    images->RegisterChanges(imagesWatch_.get());
    images->FreeNotification(imagesWatch_.get());
  }
  update();
  for (QWidget* control : buttons_) control->update();
}

void TCustomNeoToolBar::SetImages(TImageList* images) {
  SetImageList(images_, images);
  // Only with captions does the picture size enter MeasureButtons; the hot and disabled lists are
  // never measured.
  if (showCaptions_) RebuildLayouts();
}

void TCustomNeoToolBar::SetHotImages(TImageList* images) { SetImageList(hotImages_, images); }

void TCustomNeoToolBar::SetDisabledImages(TImageList* images) { SetImageList(disabledImages_, images); }

void TCustomNeoToolBar::SetEdgeBorders(TEdgeBorders value) {
  if (!Assign(edgeBorders_, value)) return;
  UpdateMargins();
  RebuildLayouts();
}

void TCustomNeoToolBar::SetEdgeInner(TEdgeStyle value) {
  if (!Assign(edgeInner_, value)) return;
  UpdateMargins();
  RebuildLayouts();
}

void TCustomNeoToolBar::SetEdgeOuter(TEdgeStyle value) {
  if (!Assign(edgeOuter_, value)) return;
  UpdateMargins();
  RebuildLayouts();
}

void TCustomNeoToolBar::SetFlat(bool value) {
  if (!Assign(flat_, value)) return;
  update();
  for (QWidget* control : buttons_) control->update();
}

void TCustomNeoToolBar::SetIndent(int value) {
  if (Assign(indent_, value)) RebuildLayouts();
}

void TCustomNeoToolBar::SetList(bool value) {
  if (Assign(list_, value)) RebuildLayouts();
}

void TCustomNeoToolBar::SetSeparatorWidth(int value) {
  if (Assign(separatorWidth_, value)) RebuildLayouts();
}

void TCustomNeoToolBar::SetShowCaptions(bool value) {
  if (Assign(showCaptions_, value)) RebuildLayouts();
}

void TCustomNeoToolBar::SetStyle(TNTBStyle style) {
  if (!Assign(style_, style)) return;
  RebuildLayouts();
  for (QWidget* control : buttons_) control->update();
}

// Null unless the toolbar is docked in a TToolBarContainer, so callers also use it as the test for
// floating.
TToolBarContainer* TCustomNeoToolBar::FloatingContainer() const {
  return dynamic_cast<TToolBarContainer*>(HostDockSite());
}

// Takes the toolbar's outer size, borders included; without a container or with an empty size
// nothing happens.
void TCustomNeoToolBar::FitHost(int width, int height) {
  TToolBarContainer* container = FloatingContainer();
  if (!container || width <= 0 || height <= 0) return;
  // The toolbar fills its container's client area.
  resize(width, height);
  container->SetClientSize(width, height);
}

// Answers for the Variable style whatever the current one is. When no size results, it returns an
// invalid QSize, which callers must check for.
QSize TCustomNeoToolBar::FitSize(QSize wanted, bool byHeight) const {
  const QSize extra = NonClientExtra();
  int w = wanted.width() - extra.width();
  int h = wanted.height() - extra.height();
  GetLayoutSize(w, h, byHeight, TNTBStyle::Variable);
  if (w <= 0 || h <= 0) return {};
  return {w + extra.width(), h + extra.height()};
}

void TCustomNeoToolBar::DoDock(TDockControl* site, QRect& rect) {
  TDockControl::DoDock(site, rect);
  if (!site) return;
  const auto* aligned = dynamic_cast<const TAlignedDockSite*>(site);
  const bool floating = site->IsFloatHost() || dynamic_cast<TToolBarContainer*>(site);
  // Must come before the size is worked out: it sets style_ and rebuilds the layouts that
  // GetLayoutSize reads below.
  DockedInto(aligned ? aligned->DockSiteAlign() : TAlign::None, floating);
  // In a bar along a side or floating it arrives at the size of its layout there: one row, one
  // column, or the rows that fit its width. Other sites size it themselves.
  if (!aligned && !floating) return;
  const QSize extra = NonClientExtra();
  int w = rect.width() - extra.width();
  int h = rect.height() - extra.height();
  GetLayoutSize(w, h, false, style_);
  // The corner stays where it was; without a usable layout the rectangle keeps its old size as
  // well.
  if (w > 0 && h > 0) rect.setSize(QSize(w + extra.width(), h + extra.height()));
}

void TCustomNeoToolBar::DoDockClient(TDockClientNotice& notice) {
  TDockControl* client = notice.Source ? notice.Source->Control() : nullptr;
  QWidget* widget = client ? client->DragWidget() : nullptr;
  if (notice.Handled || !widget || widget == this) return;
  QRect rect = notice.Source->DockRect;
  // DockRect is in screen coordinates; moving the corner keeps the size.
  rect.moveTopLeft(mapFromGlobal(rect.topLeft()));
  // Where it goes is worked out while it still stands where it was.
  int index = DropPosition(rect.left(), rect.top()).Index;
  const int current = IndexOfButton(widget);
  if (current >= 0 && index > current) --index;
  // Docking may reparent the widget; calls to InsertButton from there are ignored, so that the
  // index worked out above decides.
  inserting_ = true;
  // Also a control of this toolbar docks, so that the drag knows it went here.
  const bool docked = client->Dock(this, rect);
  inserting_ = false;
  // A refused dock leaves the list untouched and Handled false.
  if (!docked) return;
  InsertButton(widget, index);
  notice.Handled = true;
}

bool TCustomNeoToolBar::event(QEvent* event) {
  if (event->type() == QEvent::ChildRemoved) ChildGone(static_cast<QChildEvent*>(event)->child());
  if (event->type() == TCaptureChangedEvent::EventType() && pressedButton_) {
    // The press cannot end with a release here: it ends where the pointer is now.
    TNeoToolButton* button = pressedButton_;
    // Cleared before the call, so that anything FinishPress sets off finds no press pending.
    pressedButton_ = nullptr;
    button->FinishPress(button->mapFromGlobal(QCursor::pos()));
  }
  return QWidget::event(event);
}

// Only observes the listed controls: it returns false throughout, so they still receive their
// events.
bool TCustomNeoToolBar::eventFilter(QObject* watched, QEvent* event) {
  const auto it = std::find_if(buttons_.begin(), buttons_.end(),
                               [watched](QWidget* control) { return static_cast<QObject*>(control) == watched; });
  if (it == buttons_.end()) return false;
  switch (event->type()) {
    // Qt sends these when a control's own visibility changes, even while the toolbar itself is
    // hidden.
    case QEvent::ShowToParent:
    case QEvent::HideToParent: Relayout(); break;
    case QEvent::Resize:
      // Buttons are sized by the toolbar and need no answer. For other controls only the width
      // counts, since Items() reads nothing else of their size.
      if (!aligning_ && !dynamic_cast<TNeoToolButton*>(*it)) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width()) Relayout();
      }
      break;
    default: break;
  }
  return false;
}

void TCustomNeoToolBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  TCanvas canvas(painter);
  canvas.FillRect(rect(), clBtnFace);
  uint32_t sides = 0;
  if (edgeBorders_ & ebLeft) sides |= BF_LEFT;
  if (edgeBorders_ & ebTop) sides |= BF_TOP;
  if (edgeBorders_ & ebRight) sides |= BF_RIGHT;
  if (edgeBorders_ & ebBottom) sides |= BF_BOTTOM;
  if (sides) canvas.DrawEdge(rect(), EdgeKind(edgeInner_, edgeOuter_), sides);
}

void TCustomNeoToolBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layouts depend on the items and metrics and not on the toolbar's size, so placing the
  // controls again is enough.
  AlignButtons();
  // The size the user sees it float at is the one it floats at again when torn off, and the one
  // stored; a hidden toolbar is still being made.
  if (isVisible() && FloatingContainer()) UndockSize = size();
}

void TCustomNeoToolBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Caption widths and the text height are measured in this font.
  if (event->type() == QEvent::FontChange) RebuildLayouts();
}

void TCustomNeoToolBar::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  // Presses on gaps, separators and disabled buttons reach the toolbar: they may drag it.
  if (event->button() == Qt::LeftButton && dragMode_ == TDragMode::Automatic) BeginDrag(false);
}

void TCustomNeoToolBar::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // A press that is let go outside the toolbar is no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick(this);
}

}  // namespace qm
