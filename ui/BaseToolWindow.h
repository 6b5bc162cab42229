// The base of the IDE's tool windows. A tool window shows in one of two views: the tool-window
// view (a floating tool window of the station form) or the MDI view (a child in the station's MDI
// area). Switching views moves the window itself, so its content widgets live on. It keeps where
// it sits in each view, saves that with its show state, and tells the station of its life. In
// the tool-window view a dockable window docks into the station's docking bars: dragged by its
// docked caption, or moved by the window manager's caption over a bar.
#pragma once

#include <string>

#include <QPointer>
#include <QRect>
#include <QString>

#include "platform/gui/DockControl.h"
#include "ui/ToolForm.h"

class QFont;
class QHeaderView;
class QMdiSubWindow;
class QTreeView;

namespace qm {

class TStoreReader;
class TStoreWriter;

// What the main window does with a tool window on its first showing, as its Tag after loading.
enum class TToolWindowShowState : int32_t { Nothing = 0, ToolWindow = 1, HiddenMDIChild = 2, MDIChild = 3 };

class TBaseToolWindow : public TToolForm, public TDockControl {
public:
  explicit TBaseToolWindow(TComponent* owner = nullptr);
  // Tells the station before anything of the window goes.
  ~TBaseToolWindow() override;

  // A window of its own: not docked and not in the MDI view.
  bool Floating() const { return TToolForm::Floating(); }
  // Docked into a docking bar.
  bool Docked() const { return HostDockSite() != nullptr && !TToolForm::Floating(); }

  bool Dockable() const { return dockable_; }
  // True in the tool-window view, false in the MDI view.
  bool ToolView() const { return toolView_; }
  // Set while the view changes or a placement is applied.
  bool Placing() const { return placing_; }
  // Whether the user sees it in its view (its MDI window included).
  bool Shown() const;

  QRect MDIRect() const { return mdiRect_; }
  void SetMDIRect(const QRect& rect) { mdiRect_ = rect; }
  QRect NormalRect() const { return normalRect_; }
  void SetNormalRect(const QRect& rect) { normalRect_ = rect; }
  int LRDockWidth() const { return lrDockWidth_; }
  int TBDockHeight() const { return tbDockHeight_; }
  // The MDI window holding it in the MDI view, else null.
  QMdiSubWindow* MDIWindow() const;

  void SetViewMode(bool dockable, bool toolView);
  // Into the MDI view without changing whether it shows; nothing left to do on the first showing.
  void MakeMDIChild();
  // Takes the current place into the rectangle of the current view.
  void StorePlacement();

  virtual void LoadState(TStoreReader& reader);
  virtual void SaveState(TStoreWriter& writer);
  // The environment's font and list colour for the window's lists; a window without lists keeps its look.
  virtual void SetListFont(const QFont&) {}

  // Column widths of a list and section widths of a header, under keys of this window's name,
  // the list's or header's object name and the index. A negative stored width reads as 0.
  void LoadColumnWidths(TStoreReader& reader, QTreeView& list) const;
  void SaveColumnWidths(TStoreWriter& writer, const QTreeView& list) const;
  void LoadSectionWidths(TStoreReader& reader, QHeaderView& header) const;
  void SaveSectionWidths(TStoreWriter& writer, const QHeaderView& header) const;

  // The handlers of every tool window's commands "ToolWindow_ToggleDock" and "ToolWindow_ToggleView".
  void ToggleDockExecute(TObject* sender);
  void ToggleDockUpdate(TObject* sender);
  void ToggleViewExecute(TObject* sender);
  void ToggleViewUpdate(TObject* sender);

  // TDockControl: the floating rectangle is kept when the window docks, and is where it floats.
  void DoDock(TDockControl* site, QRect& rect) override;

protected:
  // Registers with the station, takes 320 x 200 centred on the screen, then tells the station.
  void DoCreate() override;
  // Closing hides.
  void DoClose(TCloseAction& action) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void EnterMDIView();
  void EnterToolView();
  void SetShown(bool shown);
  // Floats a docked window at its normal rectangle.
  void Undock();
  std::string Key(const char* name) const;
  void LoadWidths(TStoreReader& reader, QHeaderView& header, const QString& owner, const char* word) const;
  void SaveWidths(TStoreWriter& writer, const QHeaderView& header, const QString& owner, const char* word) const;

  bool dockable_ = true;
  bool toolView_ = true;
  bool placing_ = false;
  QRect mdiRect_{0, 0, 320, 200};
  QRect normalRect_;
  int lrDockWidth_ = 160;
  int tbDockHeight_ = 160;
  // The MDI window's last rectangle while neither maximised nor minimised.
  QRect mdiRestored_;
  // Whether the station last heard of it as hidden.
  bool toldHidden_ = true;
};

// A rectangle on a screen: a normal rectangle of positive size meeting some screen stays, any
// other becomes 320 x 200 centred on the primary screen.
QRect ReachableNormalRect(const QRect& rect);
// The rectangle moved (and, when larger, shrunk) to lie inside the client area; a rectangle of
// no size becomes 320 x 200 at the client's origin.
QRect KeptInsideClient(const QRect& rect, const QSize& client);

}  // namespace qm
