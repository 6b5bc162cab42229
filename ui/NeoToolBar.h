// The program's own toolbar: it holds tool buttons and other controls in one ordered list, gives
// every button one size, and lays them out wrapped in rows while it floats, in one row when docked
// at the top or bottom of a bar, in one column at a side. Controls dropped on it are inserted where
// they fall.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/gui/DockControl.h"
#include "platform/gui/FittingClient.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Method.h"
#include "ui/NeoToolButton.h"
#include "ui/NeoToolLayout.h"
#include "ui/StationForm.h"

namespace qm {

class TImageList;
class TToolBarContainer;

// Which edges of the toolbar carry a 3-D line, and how each line looks.
enum TEdgeBorder : uint8_t { ebLeft = 1, ebTop = 2, ebRight = 4, ebBottom = 8 };
using TEdgeBorders = uint8_t;
enum class TEdgeStyle : uint8_t { None, Raised, Lowered };

// It floats in a TToolBarContainer; docked into a site it takes the site's orientation. As a dock
// site (DockSite set) it takes the controls dropped on it where they fall.
class TCustomNeoToolBar : public QWidget, public TComponent, public TDockControl, public TFittingClient {
public:
  using TNotifyEvent = TMethod<void(TObject* sender)>;

  static constexpr int kImageMargin = 3;
  static constexpr int kDropDownArrowWidth = 11;
  static constexpr int kRowGap = 2;

  explicit TCustomNeoToolBar(TComponent* owner = nullptr, QWidget* parent = nullptr);
  ~TCustomNeoToolBar() override;

  // The list of controls, in layout order.
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  QWidget* Buttons(int index) const { return buttons_.at(static_cast<size_t>(index)); }
  int IndexOfButton(const QWidget* control) const;
  int VisibleButtonCount() const;
  void AddButton(QWidget* control) { InsertButton(control, ButtonCount()); }
  // Moves a control already in the list; else takes it as a child and inserts it.
  void InsertButton(QWidget* control, int index);
  // Takes the control out of the list (it stays a child); called when a child leaves.
  void RemoveButton(QWidget* control);
  // Where a drop at the client point (x, y) lands, with the snapped point.
  TDropPoint DropPosition(int x, int y) const;
  // Inserts (or moves) the control where a drop at (x, y) lands.
  void InsertAt(int x, int y, QWidget* control);

  // The size of the client area in a style; wrapped, the layout found for the size given.
  void GetLayoutSize(int& width, int& height, bool byHeight, TNTBStyle style) const;
  // The wrap layout for a size (-1 when none), and its size.
  int FindLayout(int& width, int& height, bool byHeight) const;
  const std::vector<TWrapLayout>& Layouts() const { return layouts_; }
  // The layout the wrapped style uses now, -1 when none.
  int CurrentLayout() const { return currentLayout_; }
  int RowCount() const;
  // Relays out the controls for the current style and size.
  void AlignButtons();
  // The size a request for width x height gets (widget size, edges included).
  void CanResize(int& width, int& height) const;
  // The widget size the non-client edges add to the client area.
  QSize NonClientExtra() const;
  // With AutoSize, takes the size CanResize gives for the current size.
  void AdjustSize();

  int ActualButtonWidth() const { return metrics_.ButtonWidth; }
  int ActualButtonHeight() const { return metrics_.ButtonHeight; }
  TToolMetrics Metrics() const { return metrics_; }
  // What the layout needs of each entry of the list.
  std::vector<TToolItem> Items() const;

  // Properties; setting the value a property has does nothing.
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align) { align_ = align; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);
  int ButtonHeight() const { return buttonHeight_; }
  void SetButtonHeight(int value);
  int ButtonWidth() const { return buttonWidth_; }
  void SetButtonWidth(int value);
  std::string Caption() const { return windowTitle().toStdString(); }
  void SetCaption(const std::string& caption);
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  TImageList* HotImages() const { return hotImages_; }
  void SetHotImages(TImageList* images);
  TImageList* DisabledImages() const { return disabledImages_; }
  void SetDisabledImages(TImageList* images);
  // Whether controls dropped on the toolbar dock into it (the DockSite field).
  void SetDockSite(bool value) { DockSite = value; }
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode mode) { dragMode_ = mode; }
  TEdgeBorders EdgeBorders() const { return edgeBorders_; }
  void SetEdgeBorders(TEdgeBorders value);
  TEdgeStyle EdgeInner() const { return edgeInner_; }
  void SetEdgeInner(TEdgeStyle value);
  TEdgeStyle EdgeOuter() const { return edgeOuter_; }
  void SetEdgeOuter(TEdgeStyle value);
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  int Indent() const { return indent_; }
  void SetIndent(int value);
  bool List() const { return list_; }
  void SetList(bool value);
  int SeparatorWidth() const { return separatorWidth_; }
  void SetSeparatorWidth(int value);
  bool ShowCaptions() const { return showCaptions_; }
  void SetShowCaptions(bool value);
  TNTBStyle Style() const { return style_; }
  void SetStyle(TNTBStyle style);

  // While set (the toolbar store fills the toolbar), every size is accepted and a floating
  // container keeps its size.
  bool SizeLocked() const { return sizeLocked_; }
  void SetSizeLocked(bool value) { sizeLocked_ = value; }

  // The tool button that last took a left press, or null.
  TNeoToolButton* PressedButton() const { return pressedButton_; }
  void SetPressedButton(TNeoToolButton* button) { pressedButton_ = button; }
  // The button whose menu is open, or null, and whether a switch to another one is under way.
  TNeoToolButton* MenuButton() const { return menuButton_; }
  void SetMenuButton(TNeoToolButton* button) { menuButton_ = button; }
  bool MenuSwitch() const { return menuSwitch_; }
  void SetMenuSwitch(bool value) { menuSwitch_ = value; }

  // The toolbar has been docked into a site aligned so (None for a site of any other kind), or
  // into its floating container: the style follows.
  void DockedInto(TAlign siteAlign, bool floatingHost);
  // The floating container the toolbar is docked into, or null.
  TToolBarContainer* FloatingContainer() const;

  // TFittingClient: the layout for the size its container offers (edges included).
  QSize FitSize(QSize wanted, bool byHeight) const override;

  // Sizes the layout again (after a change of what it measures) and adjusts the size.
  void RebuildLayouts();

  TNotifyEvent OnClick;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
public:
  // TDockControl: docked into a site, the style follows it; a control docked into the toolbar
  // is inserted where it was dropped.
  void DoDock(TDockControl* site, QRect& rect) override;
  void DoDockClient(TDockClientNotice& notice) override;

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  class TImagesWatch;
  friend class TNeoToolButton;

  void MeasureButtons();
  // Measures and wraps again and places the controls, without any size change.
  void BuildLayoutsOnly();
  // After a visible control came, moved or went: the layouts, a floating host's size, AutoSize.
  void Relayout();
  void UpdateMargins();
  void ChildGone(QObject* child);
  void SetImageList(TImageList*& slot, TImageList* images);
  // A floating toolbar's container fits its client area to the size given.
  void FitHost(int width, int height);

  std::vector<QWidget*> buttons_;
  std::vector<TWrapLayout> layouts_;
  int currentLayout_ = -1;
  std::vector<TToolRect> rects_;
  TToolMetrics metrics_;
  TNeoToolButton* pressedButton_ = nullptr;
  TNeoToolButton* menuButton_ = nullptr;
  bool menuSwitch_ = false;
  bool sizeLocked_ = false;
  bool inserting_ = false;
  bool aligning_ = false;
  std::unique_ptr<TImagesWatch> imagesWatch_;

  TAlign align_ = TAlign::Top;
  bool autoSize_ = false;
  int borderWidth_ = 0;
  int buttonHeight_ = 22;
  int buttonWidth_ = 23;
  TImageList* images_ = nullptr;
  TImageList* hotImages_ = nullptr;
  TImageList* disabledImages_ = nullptr;
  TDragMode dragMode_ = TDragMode::Manual;
  TEdgeBorders edgeBorders_ = ebTop;
  TEdgeStyle edgeInner_ = TEdgeStyle::Raised;
  TEdgeStyle edgeOuter_ = TEdgeStyle::Lowered;
  bool flat_ = false;
  int indent_ = 0;
  bool list_ = false;
  int separatorWidth_ = 8;
  bool showCaptions_ = false;
  TNTBStyle style_ = TNTBStyle::Variable;
};

// The toolbar as the program places it; everything is its base's.
class TNeoToolBar : public TCustomNeoToolBar {
public:
  using TCustomNeoToolBar::TCustomNeoToolBar;
};

}  // namespace qm
