// The tab strip's properties, measuring, scrolling, selection and hit test.
#include "ui/FakeTab.h"

#include <QImage>

#include <algorithm>
#include <utility>

#include "platform/gui/Canvas.h"
#include "platform/gui/ImageList.h"
#include "platform/rtl/Component.h"
#include "ui/PageButton.h"

namespace qm {

// Hears the image list change, and go, so that the strip never draws from a freed list.
class TCustomFakeTab::TImagesWatch : public TComponent, public TImageChangeLink {
public:
  explicit TImagesWatch(TCustomFakeTab& strip) : strip_(strip) {}
  void ImagesChanged(TImageList& /*images*/) override { strip_.UpdateTabs(); }

protected:
  // Comes while the list is being destroyed; a list the strip no longer uses does not match and is
  // ignored.
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == TOperation::Remove && component == strip_.images_) strip_.ImagesGone();
  }

private:
  TCustomFakeTab& strip_;
};

// The tabs are not measured here, because GetTabCount() and GetTabCaption() are pure virtual until
// the derived object exists; the derived constructor calls UpdateTabs(). The buttons are children
// of the strip, so Qt deletes them and their handlers may hold this.
TCustomFakeTab::TCustomFakeTab(QWidget* parent)
    : QWidget(parent),
      TDragControl(this),
      prevButton_(new TPageButton(this)),
      nextButton_(new TPageButton(this)),
      imagesWatch_(std::make_unique<TImagesWatch>(*this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  // A click on another tab only selects it (the page shown takes the focus); a click on the
  // selected tab focuses the strip itself.
  setFocusPolicy(Qt::TabFocus);
  // Move events are then sent without a pressed button, too.
  setMouseTracking(true);
  prevButton_->SetKind(TPageButtonKind::Left);
  nextButton_->SetKind(TPageButtonKind::Right);
  prevButton_->hide();
  nextButton_->hide();
  prevButton_->OnClick = [this] { ScrollPrev(); };
  nextButton_->OnClick = [this] { ScrollNext(); };
  // A first height until the tabs are measured.
  QImage probe(1, 1, QImage::Format_RGB32);
  TCanvas canvas(probe);
  canvas.SetFont(font());
  resize(width(), (tabHeight_ >= 1 ? tabHeight_ : GetTabHeight(canvas)) + 5);
}

TCustomFakeTab::~TCustomFakeTab() {
  // The list may outlive the strip, so it must let go of the watch before the member that owns the
  // watch is destroyed.
  if (images_) {
    images_->UnregisterChanges(imagesWatch_.get());
    images_->RemoveFreeNotification(imagesWatch_.get());
  }
}

int TCustomFakeTab::TabLength(int index) const {
  if (index < 0 || index >= static_cast<int>(tabWidths_.size())) return 0;
  return tabWidths_[static_cast<size_t>(index)];
}

// ---- Properties ----

void TCustomFakeTab::SetTabPosition(TTabPosition position) {
  if (position == tabPosition_) return;
  tabPosition_ = position;
  prevButton_->SetKind(Vertical() ? TPageButtonKind::Up : TPageButtonKind::Left);
  nextButton_->SetKind(Vertical() ? TPageButtonKind::Down : TPageButtonKind::Right);
  // The captions of a side strip turn with the side.
  MakeRotatedFont();
  UpdateTabs();
}

// Clamped before it is compared, so setting -5 where 0 stands measures nothing again.
void TCustomFakeTab::SetLayoutValue(int& field, int value) {
  value = std::max(0, value);
  if (value == field) return;
  field = value;
  UpdateTabs();
}

void TCustomFakeTab::SetMargin(int margin) { SetLayoutValue(margin_, margin); }
void TCustomFakeTab::SetMinTabWidth(int width) { SetLayoutValue(minTabWidth_, width); }
void TCustomFakeTab::SetSpacing(int spacing) { SetLayoutValue(spacing_, spacing); }
void TCustomFakeTab::SetTabHeight(int height) { SetLayoutValue(tabHeight_, height); }
void TCustomFakeTab::SetTabWidth(int width) { SetLayoutValue(tabWidth_, width); }

// Tab lengths do not depend on the border, so only the strip's depth follows.
void TCustomFakeTab::SetBorderWidth(int width) {
  if (width == borderWidth_) return;
  borderWidth_ = width;
  ApplyAutoSize();
}

void TCustomFakeTab::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  ApplyAutoSize();
}

// The watch is registered twice: for changes, which re-measure the tabs, and for the list's end,
// which leads to ImagesGone(). The old list is left first, so that it cannot report to a strip
// that uses another one.
void TCustomFakeTab::SetImages(TImageList* images) {
  if (images == images_) return;
  if (images_) {
    images_->UnregisterChanges(imagesWatch_.get());
    images_->RemoveFreeNotification(imagesWatch_.get());
  }
  images_ = images;
  if (images_) {
    images_->RegisterChanges(imagesWatch_.get());
    images_->FreeNotification(imagesWatch_.get());
  }
  UpdateTabs();
}

// Nothing is unregistered, since the list itself is going. The pointer is cleared before
// UpdateTabs(), whose measuring would otherwise read the dying list.
void TCustomFakeTab::ImagesGone() {
  images_ = nullptr;
  UpdateTabs();
}

// Looks do not affect any length, so a repaint is enough.
void TCustomFakeTab::SetLook(TColor& field, TColor value) {
  if (value == field) return;
  field = value;
  Invalidate();
}

void TCustomFakeTab::SetColor(TColor color) { SetLook(color_, color); }
void TCustomFakeTab::SetTabColor(TColor color) { SetLook(tabColor_, color); }
void TCustomFakeTab::SetHighLightColor(TColor color) { SetLook(highLightColor_, color); }
void TCustomFakeTab::SetLightColor(TColor color) { SetLook(lightColor_, color); }
void TCustomFakeTab::SetShadowColor(TColor color) { SetLook(shadowColor_, color); }
void TCustomFakeTab::SetDarkShadowColor(TColor color) { SetLook(darkShadowColor_, color); }
void TCustomFakeTab::SetFontColor(TColor color) { SetLook(fontColor_, color); }
void TCustomFakeTab::SetHotTrackColor(TColor color) { SetLook(hotTrackColor_, color); }

void TCustomFakeTab::SetHotTrack(bool hotTrack) {
  if (hotTrack == hotTrack_) return;
  hotTrack_ = hotTrack;
  Invalidate();
}

void TCustomFakeTab::SetOwnerDraw(bool ownerDraw) {
  if (ownerDraw == ownerDraw_) return;
  ownerDraw_ = ownerDraw;
  Invalidate();
}

void TCustomFakeTab::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus);
}

// update() only schedules a paint, so several changes in a row end in one.
void TCustomFakeTab::Invalidate() {
  dirty_ = true;
  update();
}

// ---- Measuring ----

int TCustomFakeTab::GetTabHeight(const TCanvas& canvas) const {
  // The caption of a side strip is turned, so there the image's width lies across the strip. A
  // text height of 14, images 16 high and a margin of 2 give 16 + 4 = 20.
  int height = std::max(0, canvas.GetTextMetrics().Height);
  if (images_) height = std::max(height, Vertical() ? images_->Width() : images_->Height());
  return height + 2 * margin_;
}

// Once a list is set, every tab gets room for an image, whichever image it shows. A caption of 40,
// images 16 wide, spacing 1 and margin 2 give 40 + 17 + 6 = 63. The QString has to live through
// the measuring, because the view only points into it.
int TCustomFakeTab::GetTabWidth(const TCanvas& canvas, int index) const {
  const std::string caption = GetTabCaption(index);
  const QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  int width = std::max(0, canvas.TextWidth(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                               static_cast<size_t>(text.size()))));
  if (images_) width += (Vertical() ? images_->Height() : images_->Width()) + spacing_;
  width += 2 * margin_ + 2;
  return std::max(width, minTabWidth_);
}

// The order matters: lengths first, then the selection, then the strip's size, then the buttons,
// which are placed by that size, and last the scrolling to the selected tab, which depends on
// whether the buttons show. The notices sent on the way run the owner's handlers in the middle of
// this.
void TCustomFakeTab::UpdateTabs() {
  const int oldCount = tabCount_;
  tabCount_ = std::max(0, GetTabCount());
  // Measured before the selection is kept in range, so that a newly selected tab can be
  // scrolled into view by its real length.
  tabWidths_.assign(static_cast<size_t>(tabCount_), 0);
  {
    QImage probe(1, 1, QImage::Format_RGB32);
    TCanvas canvas(probe);
    canvas.SetFont(font());
    stripDepth_ = (tabHeight_ >= 1 ? tabHeight_ : GetTabHeight(canvas)) + kStripExtra;
    // Two tabs of 60 and 80 give 2 + 64 + 84 = 150. UpdatePageButtons() compares this sum with the
    // strip's length.
    totalLength_ = kLead;
    for (int i = 0; i < tabCount_; ++i) {
      const int length = tabWidth_ >= 1 ? tabWidth_ : GetTabWidth(canvas, i);
      tabWidths_[static_cast<size_t>(i)] = length;
      totalLength_ += length + kTabFrame;
    }
  }
  bool selectedHere = false;
  // A strip whose last tab is selected selects its new last tab, with both notices.
  if (tabIndex_ >= tabCount_ - 1) {
    // With the index set to -1 first, SetTabIndex() sees a change even if the last tab keeps its
    // number, so OnChange comes again. When the last of five tabs is deleted, index 4 is not below
    // 3 and tab 3 gets selected. With no tabs left the index stays -1 and OnChange is not called.
    const int before = tabIndex_;
    tabIndex_ = -1;
    SetTabIndex(tabCount_ - 1);
    // A refusal keeps the tab that was selected, when it is still there.
    if (tabIndex_ < 0 && before >= 0 && before < tabCount_) tabIndex_ = before;
    selectedHere = tabIndex_ >= 0;
  }
  // A first bound only; UpdatePageButtons() lowers it further when the tabs from there on would
  // leave room unused.
  if (scrollTabIndex_ > 0 && scrollTabIndex_ >= tabCount_) scrollTabIndex_ = std::max(0, tabCount_ - 1);
  ApplyAutoSize();
  Invalidate();
  // The first tabs of an empty strip select tab 0. The step above does not catch this, because an
  // index of -1 is below tabCount_ - 1 as soon as there is a tab.
  if (oldCount == 0 && tabCount_ > 0) {
    SetTabIndex(0);
    selectedHere = true;
  }
  UpdatePageButtons();
  // The buttons may have just appeared: a tab selected here is shown.
  if (selectedHere) MakeTabVisible();
}

// Only the size across the strip is set; its length is left to whoever places the strip.
// updateGeometry() tells a layout that the size hint has changed.
void TCustomFakeTab::ApplyAutoSize() {
  if (!autoSize_) return;
  const int across = stripDepth_ + borderWidth_;
  if (Vertical())
    resize(across, height());
  else
    resize(width(), across);
  updateGeometry();
}

// Asks for the length of all tabs, so a layout with enough room needs no scroll buttons.
QSize TCustomFakeTab::sizeHint() const {
  const int across = stripDepth_ + borderWidth_;
  return Vertical() ? QSize(across, totalLength_) : QSize(totalLength_, across);
}

// Holds a copy of the widget's font, so it has to be made again when that font changes. The
// opposite signs turn left and right captions opposite ways.
void TCustomFakeTab::MakeRotatedFont() {
  switch (tabPosition_) {
    case TTabPosition::Left: rotatedFont_ = TRotatedFont{font(), 900}; break;
    case TTabPosition::Right: rotatedFont_ = TRotatedFont{font(), -900}; break;
    default: rotatedFont_.reset(); break;
  }
}

// ---- Page buttons and scrolling ----

int TCustomFakeTab::ButtonLength(const TPageButton& button) const {
  return Vertical() ? button.height() : button.width();
}

// The next button stands at the end of the strip and the previous one is placed from it, so it
// must be moved first. Both are centred in the band without its 2 pixels next to the page: depth
// 26 and a button 16 high give (24 - 16) / 2 = 4 from the top.
void TCustomFakeTab::UpdatePageButtons() {
  if (LengthAlong() < totalLength_) {
    const int d = stripDepth_;
    const int pw = prevButton_->width(), ph = prevButton_->height();
    const int nw = nextButton_->width(), nh = nextButton_->height();
    switch (tabPosition_) {
      case TTabPosition::Top:
        nextButton_->move(width() - nw, (d - 2 - nh) / 2);
        prevButton_->move(nextButton_->x() - pw, nextButton_->y());
        break;
      case TTabPosition::Bottom:
        // The mirror image of the top strip: depth 26 and a button 16 high put its top (24 + 16) /
        // 2 = 20 above the lower edge, which leaves 4 below it.
        nextButton_->move(width() - nw, height() - (d - 2 + nh) / 2);
        prevButton_->move(nextButton_->x() - pw, nextButton_->y());
        break;
      case TTabPosition::Left:
        nextButton_->move((d - 2 - nw) / 2, height() - nh);
        prevButton_->move(nextButton_->x(), nextButton_->y() - ph);
        break;
      case TTabPosition::Right:
        nextButton_->move(width() - (d - 2 + nw) / 2, height() - nh);
        prevButton_->move(nextButton_->x(), nextButton_->y() - ph);
        break;
    }
    prevButton_->show();
    nextButton_->show();
    const int largest = LargestScrollIndex();
    // A strip made longer can show more tabs at its end, so it scrolls back to fill the room.
    if (scrollTabIndex_ > largest) SetScrollTabIndex(largest);
  } else {
    prevButton_->hide();
    nextButton_->hide();
    StoreScrollTabIndex(0);
  }
}

// Adds tabs from the last one backwards until they no longer fit beside the buttons. With a length
// of 200, buttons of 16 and four tabs of 60, the room is 168 and the sums are 66, 130 and 194; tab
// 1 is too much, so the answer is 2.
int TCustomFakeTab::LargestScrollIndex() const {
  const int room = LengthAlong() - ButtonLength(*prevButton_) - ButtonLength(*nextButton_);
  int sum = kLead;
  for (int i = tabCount_ - 1; i >= 0; --i) {
    sum += tabWidths_[static_cast<size_t>(i)] + kTabFrame;
    // The last tab alone not fitting still scrolls to the last tab.
    if (sum > room) return i + 1 < tabCount_ ? i + 1 : i;
  }
  return 0;
}

// Takes any number, which lets ScrollPrev() and ScrollNext() step past either end without a check.
void TCustomFakeTab::SetScrollTabIndex(int index) {
  StoreScrollTabIndex(std::min(std::max(0, index), LargestScrollIndex()));
}

// Stores without a range check; the callers pass a valid index.
void TCustomFakeTab::StoreScrollTabIndex(int index) {
  if (index == scrollTabIndex_) return;
  scrollTabIndex_ = index;
  Invalidate();
}

void TCustomFakeTab::MakeTabVisible() {
  if (tabIndex_ < 0) return;
  // A tab before the first one shown becomes the first one.
  if (tabIndex_ < scrollTabIndex_) {
    SetScrollTabIndex(tabIndex_);
    return;
  }
  // Hidden buttons mean that all tabs fit. isHidden() also tells this before the strip itself is
  // on the screen, when isVisible() would be false for a button already shown.
  if (prevButton_->isHidden()) return;
  const int room = LengthAlong() - ButtonLength(*prevButton_) - ButtonLength(*nextButton_);
  int sum = kLead;
  // Counts back from the selected tab to find how many tabs before it can stay. With a room of
  // 168, four tabs of 60, scroll position 0 and tab 3 selected, tab 1 no longer fits and the strip
  // scrolls to 2.
  for (int i = std::min(tabIndex_, tabCount_ - 1); i >= scrollTabIndex_; --i) {
    sum += tabWidths_[static_cast<size_t>(i)] + kTabFrame;
    // The selected tab ends up the last one shown; one too long for the room stands first.
    if (sum > room) {
      SetScrollTabIndex(i < tabIndex_ ? i + 1 : i);
      return;
    }
  }
}

// ---- Selection ----

bool TCustomFakeTab::CanChange() {
  bool allow = true;
  // Without a handler every change is allowed.
  if (OnChanging) OnChanging(*this, allow);
  return allow;
}

void TCustomFakeTab::Change() {
  if (OnChange) OnChange(*this);
}

// OnChanging is asked before the index is compared, so it also comes when nothing changes in the
// end; OnChange comes only after a real change. With four tabs 9 becomes 3, and in an empty strip
// any index becomes -1. Change() is last, so its handler finds the tab scrolled into view and may
// change the strip again.
void TCustomFakeTab::SetTabIndex(int index) {
  if (!CanChange()) return;
  if (index < 0) index = -1;
  if (index >= tabCount_) index = tabCount_ - 1;
  if (index == tabIndex_) return;
  tabIndex_ = index;
  Invalidate();
  MakeTabVisible();
  Change();
}

// ---- Hit test ----

int TCustomFakeTab::TabAtPoint(int x, int y, QRect& rect, bool insertMode) const {
  rect = QRect();
  const int d = stripDepth_;
  const int w = width(), h = height();
  int across = 0;
  // The distance from the strip's outer edge inwards, so the same test serves all four sides; on a
  // bottom strip the lowest pixel row gives 0.
  switch (tabPosition_) {
    case TTabPosition::Top: across = y; break;
    case TTabPosition::Bottom: across = h - 1 - y; break;
    case TTabPosition::Left: across = x; break;
    case TTabPosition::Right: across = w - 1 - x; break;
  }
  // The last 2 pixels of the band, next to the page, belong to no tab.
  if (across < 0 || across >= d - 2) return -1;
  const int along = Vertical() ? y : x;
  // A drag that leaves the strip asks about a point beside it.
  if (along < 0 || along >= LengthAlong()) return -1;
  // The rectangle from along position `from` to `to` across the whole tab band.
  auto place = [&](int from, int to) {
    switch (tabPosition_) {
      case TTabPosition::Top: rect = QRect(from, 0, to - from, d); break;
      case TTabPosition::Bottom: rect = QRect(from, h - d, to - from, d); break;
      case TTabPosition::Left: rect = QRect(0, from, d, to - from); break;
      case TTabPosition::Right: rect = QRect(w - d, from, d, to - from); break;
    }
  };
  auto frameLength = [&](int index) { return tabWidths_[static_cast<size_t>(index)] + kTabFrame; };

  if (along <= kLead) {
    // In the lead a plain hit means the tab scrolled out just before the first one shown, so it
    // can still be reached: at scroll position 2 the result is 1, at 0 it is -1. An insertion
    // there goes before the first tab shown.
    const int result = insertMode ? scrollTabIndex_ : (scrollTabIndex_ > 0 ? scrollTabIndex_ - 1 : -1);
    // Only a real tab has a rectangle; an insertion into an empty strip marks the lead's end.
    if (result >= 0 && result < tabCount_)
      place(kLead, kLead + frameLength(result));
    else if (insertMode && result == tabCount_)
      place(kLead, kLead);
    return result;
  }
  int start = kLead;
  // Tabs before the scroll position are not on the strip, so the walk starts there and matches the
  // painted places only while scrollTabIndex_ is in range.
  for (int i = scrollTabIndex_; i < tabCount_; ++i) {
    const int end = start + frameLength(i);
    if (along < end) {
      if (!insertMode) {
        place(start, end);
        return i;
      }
      // For a tab from 2 to 66 the half is 32: at 33 the sum is 65 and the drop goes before the
      // tab, at 34 it is 66 and the drop goes behind it. The rectangle is then that of the
      // following tab, or one of no length behind the last tab.
      if (along + frameLength(i) / 2 >= end) {
        if (i + 1 < tabCount_)
          place(end, end + frameLength(i + 1));
        else
          place(end, end);
        return i + 1;
      }
      place(start, end);
      return i;
    }
    start = end;
  }
  // Beyond the last tab there is nothing to hit, but a dropped tab can still be added at the end.
  if (!insertMode) return -1;
  place(start, start);
  return tabCount_;
}

int TCustomFakeTab::IndexOfTabAt(int x, int y) const {
  QRect rect;
  return TabAtPoint(x, y, rect, false);
}

// ---- The strip of strings ----

TFakeTabStd::TFakeTabStd(QWidget* parent) : TCustomFakeTab(parent) { UpdateTabs(); }

TFakeTabStd::~TFakeTabStd() = default;

// Any index outside the list gives an empty caption, so callers need no check of their own.
std::string TFakeTabStd::GetTabCaption(int index) const {
  if (index < 0 || index >= GetTabCount()) return {};
  return tabs_[static_cast<size_t>(index)];
}

void TFakeTabStd::SetTabs(std::vector<std::string> tabs) {
  tabs_ = std::move(tabs);
  UpdateTabs();
}

void TFakeTabStd::AddTab(std::string caption) {
  tabs_.push_back(std::move(caption));
  UpdateTabs();
}

void TFakeTabStd::InsertTab(int index, std::string caption) {
  // An index too large appends and a negative one inserts at the front. The selection is a number
  // and does not move with the captions.
  index = std::clamp(index, 0, GetTabCount());
  tabs_.insert(tabs_.begin() + index, std::move(caption));
  UpdateTabs();
}

void TFakeTabStd::DeleteTab(int index) {
  // An index outside the list changes nothing and sends no notices.
  if (index < 0 || index >= GetTabCount()) return;
  tabs_.erase(tabs_.begin() + index);
  UpdateTabs();
}

void TFakeTabStd::SetTabCaption(int index, std::string caption) {
  if (index < 0 || index >= GetTabCount()) return;
  tabs_[static_cast<size_t>(index)] = std::move(caption);
  UpdateTabs();
}

// The target counts in the list without the moved tab, which makes it the tab's final place:
// moving 0 to 2 in a, b, c, d gives b, c, a, d.
void TFakeTabStd::MoveTab(int from, int to) {
  const int count = GetTabCount();
  if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
  std::string caption = std::move(tabs_[static_cast<size_t>(from)]);
  tabs_.erase(tabs_.begin() + from);
  tabs_.insert(tabs_.begin() + to, std::move(caption));
  UpdateTabs();
}

// Leaves no tab selected; the next tab added is then selected as the first of an empty strip, if
// OnChanging allows it.
void TFakeTabStd::ClearTabs() {
  tabs_.clear();
  UpdateTabs();
}

}  // namespace qm
