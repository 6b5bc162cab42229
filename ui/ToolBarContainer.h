// The small floating window a torn-off control floats in (the float host of toolbars). It holds
// one control at a time, takes its caption, never takes the focus from the main window, and
// when the user sizes it by a border it settles on a size its control fits (a toolbar: one of
// its row layouts). The window manager moves it by its caption; released over a dock site
// that takes the control, the control docks there.
#pragma once

#include <QRect>

#include "platform/gui/DockControl.h"
#include "ui/ToolForm.h"

class QTimer;

namespace qm {

class TToolBarContainer : public TToolForm, public TDockControl {
public:
  // A tool window of the station form.
  explicit TToolBarContainer(TComponent* owner = nullptr);
  ~TToolBarContainer() override;

  // The docked control, or null.
  TDockControl* ToolBar() const;
  // Sizes the client area (the control's place), keeping the window's position; called by the
  // control when its own size changes. Around a control in one row, never narrower than
  // LeastFittedWidth.
  void SetClientSize(int width, int height);
  // Its caption's text and room for the window manager's title-bar buttons and a part to drag by.
  int LeastFittedWidth() const;
  // Ends a sizing by the window manager now: settles on the fitted size. Called once the
  // button is up (or no pointer can be asked and the sizing has paused).
  void FinishSizing();
  bool Sizing() const { return sizing_; }

  // A float-host factory for dockable controls.
  static TDockControl* Make(TDockControl& client);
  // Shown before the station's window, the container waits for it: a window the window manager
  // maps before the window it belongs to is not kept above that window.
  void setVisible(bool visible) override;
  bool WaitsForStation() const { return waitsForStation_; }

  // TDockControl: one control at a time.
  void GetSiteInfo(TDockControl* client, QRect& influenceRect, QPoint mousePos, bool& canDock) override;
  void DoDockClient(TDockClientNotice& notice) override;
  void DoRemoveDockClient(TDockControl* client) override;

protected:
  void DoCreate() override;
  // A button's status tip goes on to the window the container floats beside: Qt stops it at
  // the container, a window of its own.
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // The program showing or hiding the container (closing it too) shows or hides the control;
  // the window manager's hiding (the main window minimised) does not.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  // The window manager changed the geometry: a pure move is remembered, a size change starts
  // or continues a sizing.
  void GeometryChanged(bool spontaneous);
  void FitClientToWindow(bool byHeight);
  void BringStationForward();

  QRect settled_;
  QRect sizingStart_;
  bool sizing_ = false;
  bool fitting_ = false;
  bool waitsForStation_ = false;
  QTimer* sizingPause_ = nullptr;
};

}  // namespace qm
