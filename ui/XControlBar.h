// The strip along an edge of a window into which toolbars dock: its child controls sit in bands
// in rows (columns on a vertical bar), each band drawn with a frame and a grabber; the user
// drags bands along and across the rows, and off the bar.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "platform/gui/DockControl.h"
#include "ui/AlignedDockSite.h"
#include "ui/ControlBarRows.h"
#include "ui/StationForm.h"

namespace qm {

class TCanvas;
class TCustomXControlBar;

enum TBandPaintOption : uint8_t { bpoGrabber = 1, bpoFrame = 2 };
using TBandPaintOptions = uint8_t;

using TBandDragEvent = std::function<void(TCustomXControlBar& sender, QWidget* control, bool& drag)>;
// Insets on the bar's own axes: left, top, right, bottom.
using TBandInfoEvent = std::function<void(TCustomXControlBar& sender, QWidget* control, TBandInsets& insets,
                                          int& preferredSize, int& rowCount)>;
using TBandMoveEvent = std::function<void(TCustomXControlBar& sender, QWidget* control, QRect& rect)>;
using TBandPaintEvent = std::function<void(TCustomXControlBar& sender, QWidget* control, TCanvas& canvas, QRect& rect,
                                           TBandPaintOptions& options)>;
using TControlBarPaintEvent = std::function<void(TCustomXControlBar& sender, TCanvas& canvas)>;
// Starts a dock drag of a band's control from the bar in place of the platform's; whether one
// started.
using TBandDockDragEvent = std::function<bool(TCustomXControlBar& sender, QWidget* control, QPoint screenPoint)>;

// Which side an auto-sized bar computes: a bar along the top or bottom grows in height, one
// along the left or right in width; a vertical bar not aligned to a side grows in width.
bool ControlBarSizesWidth(bool vertical, TAlign align);

// A dock site: controls dropped on it become bands where they fall. Toolbars are sized for one
// row (one column on a vertical bar) while they are dragged over it.
class TCustomXControlBar : public QWidget, public TDockControl, public TAlignedDockSite {
public:
  explicit TCustomXControlBar(QWidget* parent = nullptr);
  ~TCustomXControlBar() override;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool AutoDrag() const { return autoDrag_; }
  void SetAutoDrag(bool autoDrag) { autoDrag_ = autoDrag; }
  // With AutoDrag: a floating control dragged onto the bar docks at once and its drag goes on
  // as a band drag.
  bool AutoDock() const { return autoDock_; }
  void SetAutoDock(bool autoDock) { autoDock_ = autoDock; }
  // These three take effect at the next layout.
  int RowSize() const { return rows_.RowSize(); }
  void SetRowSize(int rowSize) { rows_.SetRowSize(rowSize); }
  bool RowSnap() const { return rows_.RowSnap(); }
  void SetRowSnap(bool rowSnap) { rows_.SetRowSnap(rowSnap); }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool vertical) { vertical_ = vertical; }
  // Tiled behind the bands; a null image fills with the bar's colour.
  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);

  // The bands run along y: the bar is vertical or aligned to the left or right.
  bool IsVertical() const { return vertical_ || align_ == TAlign::Left || align_ == TAlign::Right; }
  // The frame's margins around a control on this bar's axes.
  TBandInsets DefaultInsets() const;

  // Lays the bands out again; moving is the control whose new bounds caused it, or null.
  void Relayout(QWidget* moving = nullptr);
  const TControlBarRows& Rows() const { return rows_; }
  // The controls whose bands the bar holds, in child order.
  std::vector<QWidget*> Controls() const;
  // The band frame of a control in bar coordinates (the control grown by its insets); empty
  // when it has no band.
  QRect BandFrame(QWidget* control) const;
  QWidget* BandDragControl() const { return bandDragControl_; }

  // Raises OnBandDrag, which may veto; when still allowed, starts the dock drag of the control
  // at once. Whether it started.
  virtual bool StartBandDrag(QWidget* control, int x, int y, bool keepCapture);

  // Docks the control by hand with its top-left at position (bar coordinates); whether it came.
  bool DockControlAt(TDockControl& client, QPoint position);

  // TAlignedDockSite: the side the bar's rows run along.
  TAlign DockSiteAlign() const override;

  // TDockControl.
  bool DoDockOver(TDragDockObject* source, QPoint point, TDragState state) override;
  void PositionDockRect(TDragDockObject* source) override;
  void DoDockClient(TDockClientNotice& notice) override;
  void DoAddDockClient(TDockControl* client, QRect rect, TDockControl* dropControl, TAlign side) override;

  TBandDragEvent OnBandDrag;
  TBandInfoEvent OnBandInfo;
  TBandMoveEvent OnBandMove;
  TBandPaintEvent OnBandPaint;
  TControlBarPaintEvent OnPaint;
  TBandDockDragEvent OnDockDrag;
  // The bar changed its own size by AutoSize: its parent lays its sides out again.
  std::function<void(TCustomXControlBar& sender)> OnAutoSized;

protected:
  virtual void NotifyBandMove(QWidget* control, QRect& rect);
  virtual void NotifyBandPaint(QWidget* control, TCanvas& canvas, QRect& rect, TBandPaintOptions& options);
  virtual void QueryBandInfo(QWidget* control, TBandInsets& insets, int& preferredSize, int& rowCount);
  virtual void DrawBandFrame(TCanvas& canvas, QWidget* control, QRect& rect);
  void FixBandPositions();

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void childEvent(QChildEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::vector<TBandControl> BandControls() const;
  // Between the bar's coordinates and the rows' (rows run along x).
  QRect ToRows(const QRect& rect) const;
  QRect FromRows(const QRect& rect) const;
  QPoint ToRows(const QPoint& point) const;
  TBandBounds Bounds(const QRect& rect) const;
  QRect Rect(const TBandBounds& bounds) const;
  void AdjustSize();
  void PressBand(const QPoint& point, bool doubleClick);
  void DragBandTo(const QPoint& point);
  bool PastInnerEdge(const QPoint& rowPoint) const;
  void RestoreBandDragLayout();
  void EndBandDrag();
  void DockAtOnce(TDragDockObject* source);
  void ControlLeft(QWidget* control);
  void PostLayout();

  TControlBarRows rows_;
  TAlign align_ = TAlign::None;
  bool inLayout_ = false;
  bool layoutPosted_ = false;
  bool autoSize_ = false;
  bool autoDrag_ = true;
  bool autoDock_ = true;
  bool vertical_ = false;
  QImage picture_;
  // The control last undocked; compared by address only, as it may be gone.
  const void* changingControl_ = nullptr;
  QPointer<QWidget> bandDragControl_;
  // The bar took the mouse from a drag it docked at once: it lets go when the band drag ends.
  bool holdsCapture_ = false;
  QPoint bandDragOffset_;
  // The whole bar in row space when its band drag began.
  QRect bandDragBar_;
  // Where each control stood when the band drag began.
  std::map<QWidget*, QRect> bandDragLayout_;
  // Where a control docked by hand goes; none for a drop.
  std::optional<QPoint> manualPosition_;
  // What the bar last gave each control, so that a change from elsewhere is told apart.
  std::map<QWidget*, QRect> applied_;
};

// The bar as the forms place it.
class TXControlBar : public TCustomXControlBar {
public:
  explicit TXControlBar(QWidget* parent = nullptr) : TCustomXControlBar(parent) {}
};

}  // namespace qm
