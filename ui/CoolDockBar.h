// A docking bar: a strip along one side of a window into which tool windows dock, side by side
// or stacked, each under a caption bar with a close button, with splitters between them. The
// bar opens to the first window docked into it, has a split bar on its inner edge with which
// the user sizes it, and closes to nothing when no docked window shows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "platform/gui/DockControl.h"
#include "ui/AlignedDockSite.h"

namespace qm {

class TCanvas;
class TCoolDockFrame;
class TCoolDockManager;

// How dragging a split bar or a splitter shows: not at all (no sizing), a line, a hatched line,
// or live sizing.
enum class TResizeStyle { rsNone, rsLine, rsPattern, rsUpdate };

class TCoolDockBar : public QWidget, public TDockControl, public TAlignedDockSite {
public:
  using TMeasureBtnEvent = std::function<void(TCoolDockBar& sender, const QRect& barRect, QRect& btnRect)>;
  using TPaintBarEvent = std::function<void(TCoolDockBar& sender, QWidget* control, TCanvas& canvas,
                                            const QRect& barRect, const QRect& btnRect)>;
  using TPaintBtnEvent =
      std::function<void(TCoolDockBar& sender, QWidget* control, TCanvas& canvas, const QRect& btnRect, bool down)>;

  explicit TCoolDockBar(QWidget* parent = nullptr);
  ~TCoolDockBar() override;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  // Left or right: captions run across the top of each window.
  bool Vertical() const { return align_ == TAlign::Left || align_ == TAlign::Right; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
  int SplitBarWidth() const { return splitBarWidth_; }
  // At least 1.
  void SetSplitBarWidth(int width);
  TResizeStyle ResizeStyle() const { return resizeStyle_; }
  void SetResizeStyle(TResizeStyle style);
  TResizeStyle DockResizeStyle() const { return dockResizeStyle_; }
  void SetDockResizeStyle(TResizeStyle style) { dockResizeStyle_ = style; }
  int CaptionHeight() const { return captionHeight_; }
  // Values of 0 or less are ignored.
  void SetCaptionHeight(int height);
  // The size of the docked content, kept while something shows and stored with the layout.
  QSize ContentSize() const { return contentSize_; }
  void SetContentSize(QSize size) { contentSize_ = size; }

  TCoolDockManager& Manager() { return *manager_; }
  // The client area: the bar less its split bar.
  QRect DockClientRect() const;
  // The bar's thickness across its side (height on top and bottom, width left and right).
  int Thickness() const;
  // Sets the thickness; a bottom or right bar keeps its outer edge.
  void SetThickness(int thickness);
  // Whether any docked window shows.
  bool AnyClientShown() const;

  // The arrangement as bytes, and read back: bytes that are not one whole layout leave the bar
  // as it was (false).
  std::string SaveLayout() const;
  bool LoadLayout(std::string_view bytes);

  // What the frame of a pressed or dragged caption acts on; for tests and the docking scenario.
  TCoolDockFrame* FrameAt(QPoint point) const;

  TMeasureBtnEvent OnMeasureBtn;
  TPaintBarEvent OnPaintBar;
  TPaintBtnEvent OnPaintBtn;
  // The bar changed its own size: the parent lays its sides out again.
  std::function<void(TCoolDockBar& sender)> OnAutoSized;
  // The largest thickness the user may give the bar; none: the parent's extent.
  std::function<int(TCoolDockBar& sender)> OnMaxThickness;
  // Finds a stored window by its name; none: the child of the bar's window with that object name.
  std::function<TDockControl*(TCoolDockBar& sender, const std::string& name)> OnReloadDockedControl;

  // Default painting of a caption bar and its close button.
  virtual void MeasureBtn(const QRect& barRect, QRect& btnRect);
  virtual void PaintBar(QWidget* control, TCanvas& canvas, const QRect& barRect, const QRect& btnRect);
  virtual void PaintBtn(QWidget* control, TCanvas& canvas, bool down, const QRect& btnRect);
  TDockControl* ReloadDockedControl(const std::string& name);

  // TAlignedDockSite.
  TAlign DockSiteAlign() const override { return align_; }
  // TDockControl: the drop control is the docked window under the pointer, the side the
  // nearest edge of its frame (of the bar while fewer than two show).
  void PositionDockRect(TDragDockObject* source) override;
  void DoAddDockClient(TDockControl* client, QRect rect, TDockControl* dropControl, TAlign side) override;
  void DoRemoveDockClient(TDockControl* client) override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  enum class TInteraction { None, SizingBar, SizingFrame, ClosePressed, CaptionPressed };

  void ClientVisibilityChanged(QWidget* client, bool shown);
  void GrowToContent(QSize undocked);
  void Changed();
  QRect SplitBarRect() const;
  int ThicknessAt(QPoint point) const;
  int MaxThickness();
  // The line of a split bar or splitter being dragged, solid (rsLine) or hatched (rsPattern).
  void ShowLine(QRect local, TResizeStyle style);
  void EndInteraction(QPoint point, bool apply);
  void UpdateCursor(QPoint point);

  std::unique_ptr<TCoolDockManager> manager_;
  TAlign align_ = TAlign::None;
  bool autoSize_ = true;
  int splitBarWidth_ = 4;
  TResizeStyle resizeStyle_ = TResizeStyle::rsUpdate;
  TResizeStyle dockResizeStyle_ = TResizeStyle::rsUpdate;
  int captionHeight_ = 12;
  QSize contentSize_;

  TInteraction interaction_ = TInteraction::None;
  TCoolDockFrame* frame_ = nullptr;
  bool buttonDown_ = false;
  int position_ = 0;
  QPoint pressPoint_;
};

}  // namespace qm
