// The frame of the editor window: four pane slots in a 2 x 2 grid, a horizontal and a vertical
// scroll bar and four skip buttons beside each, and separators the user drags to split the
// view. Slot 3 (bottom-right) is always shown; the others only while the window is split.
#pragma once

#include <array>
#include <cstdint>

#include <QPointer>
#include <QWidget>

#include "editor/window/SkipButton.h"
#include "editor/window/SkipScrollBar.h"
#include "editor/window/SplitLayout.h"
#include "platform/gui/BorderStyle.h"
#include "platform/gui/Message.h"

namespace qm {

// Which separations a drag moves.
enum class TSeparatorDrag : uint8_t { None = 0, TopBottom = 1, LeftRight = 2, Both = 3 };

class TMultiWindow : public QWidget {
public:
  static constexpr int kPaneCount = 4;
  static constexpr int kMinSeparaterWidth = 5;

  explicit TMultiWindow(QWidget* parent = nullptr);
  ~TMultiWindow() override;
  // Deleted because the bars and buttons belong to this window.
  TMultiWindow(const TMultiWindow&) = delete;
  TMultiWindow& operator=(const TMultiWindow&) = delete;

  int GetPaneCount() const { return kPaneCount; }
  // Indexes outside 0-3 give null and store nothing.
  QWidget* GetPane(int index) const;
  // The pane stays its owner's; it is made a child of this window.
  void SetPane(int index, QWidget* pane);
  TSkipScrollBar* GetHorzScrollBar(int index) const;
  TSkipScrollBar* GetVertScrollBar(int index) const;
  TSkipButton* GetLeftButton(int index) const;
  TSkipButton* GetUpButton(int index) const;
  TSkipButton* GetRightButton(int index) const;
  TSkipButton* GetDownButton(int index) const;

  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style) { SetOption(borderStyle_, style); }
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool on) { SetOption(ctl3D_, on); }
  bool Flat() const { return flat_; }
  void SetFlat(bool on) { SetOption(flat_, on); }
  bool ShowHorzScrollBar() const { return showHorzScrollBar_; }
  void SetShowHorzScrollBar(bool on) { SetOption(showHorzScrollBar_, on); }
  bool ShowVertScrollBar() const { return showVertScrollBar_; }
  void SetShowVertScrollBar(bool on) { SetOption(showVertScrollBar_, on); }
  bool ShowHorzSeparater() const { return showHorzSeparater_; }
  void SetShowHorzSeparater(bool on) { SetOption(showHorzSeparater_, on); }
  bool ShowVertSeparater() const { return showVertSeparater_; }
  void SetShowVertSeparater(bool on) { SetOption(showVertSeparater_, on); }
  bool ShowHorzSkipButton() const { return showHorzSkipButton_; }
  void SetShowHorzSkipButton(bool on) { SetOption(showHorzSkipButton_, on); }
  bool ShowVertSkipButton() const { return showVertSkipButton_; }
  void SetShowVertSkipButton(bool on) { SetOption(showVertSkipButton_, on); }
  // The next three ignore negative values.
  int HorzSeparation() const { return horzSeparation_; }
  void SetHorzSeparation(int value);
  int VertSeparation() const { return vertSeparation_; }
  void SetVertSeparation(int value);
  int MinPaneHeight() const { return minPaneHeight_; }
  void SetMinPaneHeight(int value);
  // Values below kMinSeparaterWidth are ignored.
  int SeparaterWidth() const { return separaterWidth_; }
  void SetSeparaterWidth(int value);
  // On: a drag moves the panes as the mouse goes; off: a band shows where the separator will go.
  bool LiveSeparate() const { return liveSeparate_; }
  void SetLiveSeparate(bool on) { liveSeparate_ = on; }
  bool EnabledView() const { return enabledView_; }
  void SetEnabledView(bool on);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool on);

  const TSplitLayout& Layout() const { return layout_; }
  int LayoutCase() const { return layout_.layoutCase; }
  bool SlotShown(int index) const;
  TSeparatorDrag DragMode() const { return dragMode_; }
  QPoint DragPosition() const { return dragPosition_; }
  // Reads the bar thickness from the style again and lays out.
  void SettingsChanged();
  void LayOut();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

private:
  struct TSlot {
    QPointer<QWidget> pane;
    TSkipScrollBar* horzBar = nullptr;
    TSkipScrollBar* vertBar = nullptr;
    TSkipButton* leftButton = nullptr;
    TSkipButton* upButton = nullptr;
    TSkipButton* rightButton = nullptr;
    TSkipButton* downButton = nullptr;
  };

  template <class T>
  void SetOption(T& field, T value) {
    if (field == value) return;
    field = value;
    LayOut();
  }
  const TSlot* SlotAt(int index) const;
  TSplitOptions Options() const;
  void ReadBarThickness();
  void PlaceSlot(int index);
  void BroadcastReceived(TMessage& message);
  void UpdateCursor(QPoint point);
  void MoveDrag(QPoint point);
  void EndDrag();
  void ShowFeedback();
  void PaintSlot(class TCanvas& canvas, const TSplitCell& cell) const;
  void PaintSeparators(class TCanvas& canvas) const;

  TBorderStyle borderStyle_ = TBorderStyle::Single;
  bool enabledView_ = true;
  bool tabStop_ = false;
  bool flat_ = false;
  bool ctl3D_ = true;
  int vertBarWidth_ = 16;
  int horzBarHeight_ = 16;
  int horzSeparation_ = 0;
  int vertSeparation_ = 0;
  bool showHorzSkipButton_ = false;
  bool showVertSkipButton_ = false;
  int minPaneHeight_ = 0;
  int minPaneWidth_ = 0;
  int separaterWidth_ = 7;
  bool showHorzSeparater_ = false;
  bool showVertSeparater_ = false;
  bool liveSeparate_ = false;
  bool showHorzScrollBar_ = true;
  bool showVertScrollBar_ = true;
  std::array<TSlot, kPaneCount> slots_;
  TSplitLayout layout_;
  TSeparatorDrag dragMode_ = TSeparatorDrag::None;
  QPoint dragPosition_;
  // The bands that show where a dragged separator will go (not with LiveSeparate).
  QWidget* columnBand_;
  QWidget* rowBand_;
};

}  // namespace qm
