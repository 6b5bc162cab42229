// A tab strip that draws itself along one side of its parent: one tab per caption, measured
// from its caption and image, scrolled by two arrow buttons when the tabs do not fit, the tab
// under the mouse highlighted, a hint asked of the owner per tab, and tabs dragged to another
// place in the same strip or onto another strip (the owner moves its pages when told).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QFont>
#include <QImage>
#include <QRect>
#include <QWidget>

#include "platform/gui/Color.h"
#include "platform/gui/DragControl.h"
#include "platform/gui/HintInfo.h"

class QObject;

namespace qm {

class TCanvas;
class TImageList;
class TPageButton;

enum class TTabPosition : uint8_t { Top, Bottom, Left, Right };

class TCustomFakeTab;

// The owner draws a tab's contents into the strip's image through the canvas.
using TDrawFakeTabEvent =
    std::function<void(TCustomFakeTab& control, TCanvas& canvas, int tabIndex, const QRect& rect, bool active)>;
using TFakeTabNotifyEvent = std::function<void(TCustomFakeTab& sender)>;
using TFakeTabChangingEvent = std::function<void(TCustomFakeTab& sender, bool& allowChange)>;
using TFakeTabImageIndexEvent = std::function<void(TCustomFakeTab& sender, int tabIndex, int& imageIndex)>;
using TFTShowHintEvent = std::function<void(TCustomFakeTab& sender, THintInfo& hintInfo, bool& canShow)>;
using TFTStartDragEvent = std::function<void(TCustomFakeTab& sender, int sourceIndex, bool& canDrag)>;
// target is null when nothing took the drop.
using TFTEndDragEvent =
    std::function<void(TCustomFakeTab& sender, int sourceIndex, QObject* target, int targetIndex)>;
using TFTDragDropEvent =
    std::function<void(TCustomFakeTab& sender, int targetIndex, TCustomFakeTab& sourceTab, int sourceIndex)>;

// All the strip's behaviour; the tab count and the captions come from a derived class. Tabs
// drag through the program's drag manager; other things dragged over the strip reach the
// ordinary drag notices.
class TCustomFakeTab : public QWidget, public TDragControl {
public:
  // Between tabs along the strip: the 2-pixel lead before the first tab shown, and a tab's
  // frame, 4 pixels beyond its measured length.
  static constexpr int kLead = 2;
  static constexpr int kTabFrame = 4;
  // The tab band is this much deeper than the caption band.
  static constexpr int kStripExtra = 6;

  explicit TCustomFakeTab(QWidget* parent = nullptr);
  ~TCustomFakeTab() override;

  // Layout properties: a change re-measures the tabs (negative lengths count as 0).
  TTabPosition TabPosition() const { return tabPosition_; }
  void SetTabPosition(TTabPosition position);
  int Margin() const { return margin_; }
  void SetMargin(int margin);
  int MinTabWidth() const { return minTabWidth_; }
  void SetMinTabWidth(int width);
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing);
  // 0 measures the caption band from the font and the images.
  int TabHeight() const { return tabHeight_; }
  void SetTabHeight(int height);
  // 0 measures each tab from its caption and image.
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int width);
  // Extra depth of the page edge beyond the tab band.
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);
  // The strip forgets the list when the list goes.
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  // Colours and looks: a change repaints.
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TColor TabColor() const { return tabColor_; }
  void SetTabColor(TColor color);
  TColor HighLightColor() const { return highLightColor_; }
  void SetHighLightColor(TColor color);
  TColor LightColor() const { return lightColor_; }
  void SetLightColor(TColor color);
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor color);
  TColor DarkShadowColor() const { return darkShadowColor_; }
  void SetDarkShadowColor(TColor color);
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor color);
  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool hotTrack);
  TColor HotTrackColor() const { return hotTrackColor_; }
  void SetHotTrackColor(TColor color);
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool ownerDraw);

  bool TabDrag() const { return tabDrag_; }
  void SetTabDrag(bool tabDrag) { tabDrag_ = tabDrag; }
  // The strip takes the focus by the keyboard and when its selected tab is clicked.
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);

  // Selection: -1 is none; a value outside the tabs is clamped. OnChanging may refuse.
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int index);
  // The first tab shown in full.
  int ScrollTabIndex() const { return scrollTabIndex_; }
  void SetScrollTabIndex(int index);
  void ScrollPrev() { SetScrollTabIndex(scrollTabIndex_ - 1); }
  void ScrollNext() { SetScrollTabIndex(scrollTabIndex_ + 1); }

  // Measured layout.
  int TabCount() const { return tabCount_; }
  // A tab's measured length along the strip, without its frame; 0 outside the tabs.
  int TabLength(int index) const;
  int StripDepth() const { return stripDepth_; }
  int TotalLength() const { return totalLength_; }
  int HotIndex() const { return hotIndex_; }
  bool MouseInside() const { return mouseInside_; }
  TPageButton& PrevButton() const { return *prevButton_; }
  TPageButton& NextButton() const { return *nextButton_; }
  // The font the captions of left and right strips are drawn in (none for top and bottom).
  bool HasRotatedFont() const { return rotatedFont_.has_value(); }
  int32_t RotatedEscapement() const { return rotatedFont_ ? rotatedFont_->Escapement : 0; }

  // Re-measures the tabs, keeps the selection and the scroll position in range and places the
  // buttons. Runs by itself on every change the strip hears of.
  void UpdateTabs();

  // The tab under a client point, or -1.
  int IndexOfTabAt(int x, int y) const;
  // The tab under a client point and its rectangle. In insert mode the result is the place a
  // dropped tab would go: the tab after the one hit when the point lies in its second half,
  // TabCount beyond the last tab. rect is empty along when no tab is there.
  int TabAtPoint(int x, int y, QRect& rect, bool insertMode) const;

  // Drag and drop of tabs. The current drop position shown by the mark (-1 none) and its tab's
  // rectangle.
  int DropIndex() const { return dropIndex_; }
  QRect DropRect() const { return dropRect_; }
  int DragSourceIndex() const { return dragSourceIndex_; }
  // A tab of sourceStrip is dragged over the client point: the drop position (-1 refused).
  // Over its own strip, the tab's own place and the one behind it are refused. leaving: the
  // drag leaves the strip or drops, so the mark goes.
  int TabDragOver(const TCustomFakeTab& sourceStrip, int sourceIndex, QPoint point, bool leaving);
  // Moves the drop mark to the position (-1 removes it).
  void ShowDropMark(int index, const QRect& rect);

  // The image as painted, with any drop mark over it.
  const QImage& PaintedImage();

  QSize sizeHint() const override;

  TFakeTabNotifyEvent OnChange;
  TFakeTabChangingEvent OnChanging;
  TDrawFakeTabEvent OnDrawTab;
  TFakeTabImageIndexEvent OnGetImageIndex;
  TFTShowHintEvent OnHint;
  TFTStartDragEvent OnTabStartDrag;
  TFTEndDragEvent OnTabEndDrag;
  TFTDragDropEvent OnTabDragDrop;

  // What the strip asks of its owner, overridable.
  virtual void DoHint(THintInfo& hintInfo, bool& canShow);
  virtual void DoTabDragDrop(int targetIndex, TCustomFakeTab& sourceTab, int sourceIndex);
  virtual void DoTabEndDrag(int sourceIndex, QObject* target, int targetIndex);
  virtual void DoTabStartDrag(int sourceIndex, bool& canDrag);
  virtual void DoDrawTab(TCanvas& canvas, int tabIndex, const QRect& rect, bool active);
  // With OnGetImageIndex, what the handler leaves; it starts from the tab index.
  virtual int GetImageIndex(int tabIndex);
  virtual int GetTabCount() const = 0;
  virtual std::string GetTabCaption(int index) const = 0;
  // Measuring in a canvas with the strip's font.
  virtual int GetTabHeight(const TCanvas& canvas) const;
  virtual int GetTabWidth(const TCanvas& canvas, int index) const;
  virtual bool CanChange();
  virtual void Change();

  // The drag manager's calls: a tab drag makes, hears and drops its own drag object.
  void DoStartDrag(TDragObject*& dragObject) override;
  bool DoDragOver(TDragObject* source, QPoint point, TDragState state) override;
  void DoDragDrop(TDragObject* source, QPoint point) override;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;


private:
  class TImagesWatch;
  struct TRotatedFont {
    QFont Font;
    int32_t Escapement = 0;
  };

  bool Vertical() const { return tabPosition_ == TTabPosition::Left || tabPosition_ == TTabPosition::Right; }
  int LengthAlong() const { return Vertical() ? height() : width(); }
  int ButtonLength(const TPageButton& button) const;
  int LargestScrollIndex() const;
  void MakeTabVisible();
  void UpdatePageButtons();
  void ApplyAutoSize();
  void MakeRotatedFont();
  void SetLayoutValue(int& field, int value);
  void SetLook(TColor& field, TColor value);
  void StoreScrollTabIndex(int index);
  void SetHotIndex(int index);
  void UpdateHot(QPoint client);
  void ImagesGone();
  void Invalidate();

  // Painting, in FakeTabPaint.cpp.
  void Paint();
  void PaintBand(TCanvas& canvas) const;
  void PaintTabs(TCanvas& canvas);
  void PaintFrame(TCanvas& canvas, int kind, const QRect& rect) const;
  void PaintContents(TCanvas& canvas, int index, QRect rect);
  void InvertDropMark();

  QImage image_;
  bool dirty_ = true;
  TPageButton* prevButton_;  // children of the strip
  TPageButton* nextButton_;
  std::unique_ptr<TImagesWatch> imagesWatch_;
  TImageList* images_ = nullptr;

  int borderWidth_ = 2;
  TColor color_ = clWindow;
  TColor darkShadowColor_ = cl3DDkShadow;
  TColor highLightColor_ = clBtnHighlight;
  bool hotTrack_ = false;
  TColor hotTrackColor_ = SystemColor(COLOR_HOTLIGHT);
  TColor lightColor_ = cl3DLight;
  TColor fontColor_ = clWindowText;
  int margin_ = 2;
  int minTabWidth_ = 0;
  bool ownerDraw_ = false;
  int scrollTabIndex_ = 0;
  TColor shadowColor_ = clBtnShadow;
  int spacing_ = 1;
  TColor tabColor_ = clBtnFace;
  bool tabDrag_ = false;
  int tabHeight_ = 0;
  int tabIndex_ = -1;
  TTabPosition tabPosition_ = TTabPosition::Top;
  int tabWidth_ = 0;
  bool autoSize_ = true;
  bool tabStop_ = true;

  int tabCount_ = 0;
  std::vector<int> tabWidths_;
  int stripDepth_ = kStripExtra;
  int totalLength_ = kLead;
  bool mouseInside_ = false;
  int hotIndex_ = -1;
  std::optional<TRotatedFont> rotatedFont_;
  int dragSourceIndex_ = -1;
  QRect dropRect_;
  int dropIndex_ = -1;
};

// A strip whose captions are a list of strings; every change of the list re-measures it.
class TFakeTabStd : public TCustomFakeTab {
public:
  explicit TFakeTabStd(QWidget* parent = nullptr);
  ~TFakeTabStd() override;

  // Captions in UTF-8.
  const std::vector<std::string>& Tabs() const { return tabs_; }
  void SetTabs(std::vector<std::string> tabs);
  void AddTab(std::string caption);
  void InsertTab(int index, std::string caption);
  void DeleteTab(int index);
  void SetTabCaption(int index, std::string caption);
  void MoveTab(int from, int to);
  void ClearTabs();

  int GetTabCount() const override { return static_cast<int>(tabs_.size()); }
  std::string GetTabCaption(int index) const override;

private:
  std::vector<std::string> tabs_;
};

// The strip the forms place.
class TFakeTab : public TFakeTabStd {
public:
  explicit TFakeTab(QWidget* parent = nullptr) : TFakeTabStd(parent) {}
};

}  // namespace qm
