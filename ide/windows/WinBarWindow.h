// The window bar's tool window: one button per MDI window of the main window, standing
// vertical while it docks on a side and horizontal otherwise.
#pragma once

#include "platform/gui/Align.h"
#include "ui/BaseToolWindow.h"

class QMdiArea;

namespace qm {

class TActionList;
class TMDIWindowBar;
class TPopupMenu;

class TWinBarWindow : public TBaseToolWindow {
public:
  explicit TWinBarWindow(TComponent* owner = nullptr);
  ~TWinBarWindow() override;

  TMDIWindowBar& MDIWindowBar1() const { return *bar_; }
  TActionList& ActionList1() const { return *actions_; }
  TPopupMenu& PopupMenu1() const { return *popupMenu_; }

  // The area whose active window the bar follows.
  void SetMDIForm(QMdiArea* area);

  // Each adds or removes the window's button, then fits the bar to the window again.
  void AddWindow(QWidget* window);
  void RemoveWindow(QWidget* window);
  // Shows the window's current caption.
  void UpdateWindow(QWidget* window);

  // The side of the host it docks on: left and right stand the bar up, any other lays it down.
  void FollowAlignment(TAlign align);
  void SetBarVertical(bool vertical);
  // Fits the bar to the window's client area.
  void FitBar();

  // Docking into a bar along a side stands it up or lays it down; floating lays it down.
  void DoDock(TDockControl* site, QRect& rect) override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  TMDIWindowBar* bar_;
  TActionList* actions_;
  TPopupMenu* popupMenu_;
};

// The one window, while it lives.
TWinBarWindow* WinBarToolWindow();

}  // namespace qm
