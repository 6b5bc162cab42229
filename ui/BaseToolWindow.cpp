/*
 * Moves a tool window between its own floating window, a docking bar and a QMdiSubWindow without
 * rebuilding its content. A view change hides the window, reparents it through EnterMDIView or
 * EnterToolView, and shows it again if it was shown. normalRect_ and mdiRect_ remember its place
 * in each view; toolView_ says which of them StorePlacement updates, so storing has to come before
 * the switch. LoadState restores these fields but leaves the move into the MDI area to
 * MakeMDIChild, with the wanted show state kept in the Tag.
 */
#include "ui/BaseToolWindow.h"

#include <algorithm>

#include <QGuiApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTreeView>

#include "foundation/StoreIO.h"
#include "platform/gui/Action.h"
#include "platform/gui/FloatHostTracker.h"
#include "ui/MDIFrame.h"
#include "ui/StationForm.h"
#include "ui/WindowLifeMessages.h"
#include "ui/WorkAreaFit.h"

namespace qm {

namespace {

constexpr int kDefaultWidth = 320;
constexpr int kDefaultHeight = 200;

QRect CentredOnPrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
  QRect rect(0, 0, kDefaultWidth, kDefaultHeight);
  rect.moveCenter(area.center());
  return rect;
}

QMdiArea* StationMDIArea() {
  // The cast gives null for a missing station form as well as for one that is no MDI frame;
  // callers take null to mean that there is no MDI view to enter.
  auto* frame = dynamic_cast<TMDIFrame*>(StationForm());
  return frame ? frame->MDIArea() : nullptr;
}

// Keeps the flag set for the time of a placement, also when the placement fails half-way.
class TPlacingScope {
public:
  explicit TPlacingScope(bool& placing) : placing_(placing), was_(placing) { placing_ = true; }
  // Going back to the earlier value instead of false keeps the flag set when one scope ends inside
  // another.
  ~TPlacingScope() { placing_ = was_; }
  TPlacingScope(const TPlacingScope&) = delete;
  TPlacingScope& operator=(const TPlacingScope&) = delete;

private:
  bool& placing_;
  bool was_;
};

void SetChecked(TObject* sender, bool checked) {
  if (auto* action = dynamic_cast<TCustomAction*>(sender)) action->SetChecked(checked);
}

}  // namespace

QRect ReachableNormalRect(const QRect& rect) {
  if (rect.width() <= 0 || rect.height() <= 0) return CentredOnPrimaryScreen();
  const auto screens = QGuiApplication::screens();
  // Overlapping one screen by a single pixel is enough to go on to KeptOnWorkArea; a rectangle
  // that misses all screens is given up for the centred default.
  const bool reachable = std::any_of(screens.begin(), screens.end(),
                                     [&](const QScreen* screen) { return screen->geometry().intersects(rect); });
  return reachable ? KeptOnWorkArea(rect) : CentredOnPrimaryScreen();
}

QRect KeptInsideClient(const QRect& rect, const QSize& client) {
  if (rect.width() <= 0 || rect.height() <= 0) return QRect(0, 0, kDefaultWidth, kDefaultHeight);
  return FittedInside(rect, QRect(QPoint(0, 0), client));
}

TBaseToolWindow::TBaseToolWindow(TComponent* owner)
    : TToolForm(owner), TDockControl(this), normalRect_(CentredOnPrimaryScreen()) {
  DragKind = TDragKind::Dock;
}

// The MDI window is deleted later, not at once: this window is still its child here, and a parent
// deletes its children.
TBaseToolWindow::~TBaseToolWindow() {
  TellStation(QM_WINDOW_DESTROYED, this);
  // The empty MDI window would stay behind in the area.
  if (QMdiSubWindow* host = MDIWindow()) host->deleteLater();
}

QMdiSubWindow* TBaseToolWindow::MDIWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

// isHidden() tells of the widget's own flag and not of its ancestors, so a tool window still
// counts as shown while the station form is hidden. The MDI window has a flag of its own, which is
// why SetShown changes both.
bool TBaseToolWindow::Shown() const {
  if (isHidden()) return false;
  const QMdiSubWindow* host = MDIWindow();
  return !host || !host->isHidden();
}

void TBaseToolWindow::SetShown(bool shown) {
  if (QMdiSubWindow* host = MDIWindow()) host->setVisible(shown);
  setVisible(shown);
}

void TBaseToolWindow::DoCreate() {
  dockable_ = true;
  setGeometry(CentredOnPrimaryScreen());
  // Moved by the window manager's caption over a docking bar, it docks there.
  TFloatHostTracker::Instance().Watch(this);
  TToolForm::DoCreate();
  TellStation(QM_WINDOW_CREATED, this);
}

void TBaseToolWindow::DoClose(TCloseAction& action) {
  // Set before the base call, so that the base class already sees Hide as the action.
  action = TCloseAction::Hide;
  TToolForm::DoClose(action);
}

bool TBaseToolWindow::event(QEvent* event) {
  // The base class goes first, so the window has dealt with the change by the time the station
  // hears of it.
  const bool result = TToolForm::event(event);
  switch (event->type()) {
    case QEvent::WindowTitleChange:
      if (Created()) TellStation(QM_WINDOW_CHANGED, this);
      break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      // Closing hides twice over; the station hears each change once.
      if (Created() && isHidden() != toldHidden_) {
        // Updated before the station is told, so that a show or hide made while it handles the
        // message is compared with the new state. With toldHidden_ true, a first show is reported
        // and a second one is not.
        toldHidden_ = isHidden();
        TellStation(QM_WINDOW_CHANGED, this);
      }
      break;
    default:
      break;
  }
  return result;
}

bool TBaseToolWindow::eventFilter(QObject* watched, QEvent* event) {
  // The MDI area keeps no restored rectangle of a maximised window that we could ask for.
  QMdiSubWindow* host = MDIWindow();
  // A maximised or minimised MDI window moves and resizes too. Skipping those events leaves the
  // last ordinary rectangle in mdiRestored_, from where StorePlacement takes it.
  if (watched == host && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
      !(host->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
    mdiRestored_ = host->geometry();
  return TToolForm::eventFilter(watched, event);
}

void TBaseToolWindow::Undock() {
  if (!Docked()) return;
  UndockSize = normalRect_.size();
  ManualFloat(normalRect_);
}

// A floating window entering a site saves its geometry before the base class docks it. A null site
// means floating, and the target rectangle becomes the normal one. A move from one site to another
// matches neither case and leaves normalRect_ alone, since the docked geometry is no place to
// float at.
void TBaseToolWindow::DoDock(TDockControl* site, QRect& rect) {
  if (site && TToolForm::Floating()) {
    // Leaving its own window: that rectangle is where it floats again.
    normalRect_ = geometry();
    UndockSize = normalRect_.size();
  } else if (!site) {
    normalRect_ = QRect(rect.topLeft(), rect.size());
  }
  TDockControl::DoDock(site, rect);
}

void TBaseToolWindow::EnterMDIView() {
  QMdiArea* area = StationMDIArea();
  // Without an MDI area toolView_ stays true and the window remains where it is; when it already
  // has an MDI window, a second call changes nothing.
  if (!area || MDIWindow()) return;
  // A docked window leaves its bar first; it is hidden, so nothing shows of the way.
  Undock();
  QMdiSubWindow* host = area->addSubWindow(this);
  // Closing hides the window; the MDI window must not delete it.
  host->setAttribute(Qt::WA_DeleteOnClose, false);
  // The event filter is installed only after setGeometry, so the rectangle is noted by hand.
  // Otherwise a StorePlacement before the first move or resize would copy an outdated or empty one
  // into mdiRect_.
  mdiRestored_ = KeptInsideClient(mdiRect_, area->viewport()->size());
  host->setGeometry(mdiRestored_);
  host->installEventFilter(this);
  toolView_ = false;
}

void TBaseToolWindow::EnterToolView() {
  if (QMdiSubWindow* host = MDIWindow()) {
    host->removeEventFilter(this);
    // The window has to leave the MDI window before that is deleted, or it would be deleted along
    // with it as its child. setParent also hides the widget, so SetViewMode has to show it again
    // afterwards.
    setParent(GetStationHandle(), Qt::Tool);
    host->deleteLater();
  }
  // Set after the reparenting, because the rectangle is in screen coordinates and not relative to
  // the MDI window.
  setGeometry(normalRect_);
  TFloatHostTracker::Instance().Watch(this);
  toolView_ = true;
}

void TBaseToolWindow::SetViewMode(bool dockable, bool toolView) {
  // In the same view only the dockable flag can differ, so the window is neither hidden nor
  // reparented.
  if (toolView == toolView_) {
    dockable_ = dockable;
    // A window that may no longer dock leaves its bar for its own window, content and all.
    DragKind = dockable ? TDragKind::Dock : TDragKind::Drag;
    if (!dockable) Undock();
    return;
  }
  // Refused before anything has changed: without an MDI area the new dockable value is dropped as
  // well.
  if (!toolView && !StationMDIArea()) return;
  TPlacingScope placing(placing_);
  // Has to run while the old view still holds: StorePlacement chooses the rectangle by toolView_,
  // which the Enter methods flip.
  StorePlacement();
  // Read before hiding. SetShown(false) then acts on the old MDI window, if there is one, and
  // SetShown(true) below on the new one.
  const bool shown = Shown();
  SetShown(false);
  dockable_ = dockable;
  DragKind = dockable ? TDragKind::Dock : TDragKind::Drag;
  if (toolView)
    EnterToolView();
  else
    EnterMDIView();
  if (shown) SetShown(true);
}

// Unlike SetViewMode this stores no placement first, so the mdiRect_ that was loaded decides where
// the window goes. The Tag is cleared last, which keeps the first showing from acting on it again.
void TBaseToolWindow::MakeMDIChild() {
  TPlacingScope placing(placing_);
  const bool shown = Shown();
  SetShown(false);
  EnterMDIView();
  if (shown) SetShown(true);
  SetTag(static_cast<int32_t>(TToolWindowShowState::Nothing));
}

// A docked window matches neither branch: its normalRect_ was taken in DoDock when it left its
// floating place and must not be replaced by the docked geometry.
void TBaseToolWindow::StorePlacement() {
  if (!toolView_) {
    if (MDIWindow()) mdiRect_ = mdiRestored_;
  } else if (Floating()) {
    normalRect_ = geometry();
  }
}

std::string TBaseToolWindow::Key(const char* name) const { return Name() + "." + name; }

void TBaseToolWindow::SaveState(TStoreWriter& writer) {
  // Brings the rectangle of the current view up to date; the other view's was stored when the
  // window left it or is still the loaded one.
  StorePlacement();
  writer.WriteBool(Key("Visible"), Shown());
  writer.WriteBool(Key("Floating"), Floating());
  writer.WriteBool(Key("Dock"), dockable_);
  writer.WriteInteger(Key("LRDockWidth"), lrDockWidth_);
  writer.WriteInteger(Key("TBDockHeight"), tbDockHeight_);
  writer.WriteInteger(Key("MDILeft"), mdiRect_.left());
  writer.WriteInteger(Key("MDITop"), mdiRect_.top());
  writer.WriteInteger(Key("MDIWidth"), mdiRect_.width());
  writer.WriteInteger(Key("MDIHeight"), mdiRect_.height());
  writer.WriteInteger(Key("NormalLeft"), normalRect_.left());
  writer.WriteInteger(Key("NormalTop"), normalRect_.top());
  writer.WriteInteger(Key("NormalWidth"), normalRect_.width());
  writer.WriteInteger(Key("NormalHeight"), normalRect_.height());
  writer.WriteBool(Key("DockView"), toolView_);
}

void TBaseToolWindow::LoadState(TStoreReader& reader) {
  dockable_ = ReadBoolDef(reader, Key("Dock"), true);
  // DragKind follows dockable_ directly, not through SetViewMode, so loading neither undocks the
  // window nor switches its view.
  DragKind = dockable_ ? TDragKind::Dock : TDragKind::Drag;
  // A missing key keeps the present number, whereas Dock, Visible and DockView read as true when
  // missing.
  lrDockWidth_ = ReadIntegerDef(reader, Key("LRDockWidth"), lrDockWidth_);
  tbDockHeight_ = ReadIntegerDef(reader, Key("TBDockHeight"), tbDockHeight_);
  // The client area's size is known when the window enters the MDI view, which keeps it inside.
  mdiRect_ = QRect(ReadIntegerDef(reader, Key("MDILeft"), mdiRect_.left()),
                   ReadIntegerDef(reader, Key("MDITop"), mdiRect_.top()),
                   ReadIntegerDef(reader, Key("MDIWidth"), mdiRect_.width()),
                   ReadIntegerDef(reader, Key("MDIHeight"), mdiRect_.height()));
  // A rectangle saved on a monitor that is gone would leave the window out of reach.
  normalRect_ = ReachableNormalRect(QRect(ReadIntegerDef(reader, Key("NormalLeft"), normalRect_.left()),
                                          ReadIntegerDef(reader, Key("NormalTop"), normalRect_.top()),
                                          ReadIntegerDef(reader, Key("NormalWidth"), normalRect_.width()),
                                          ReadIntegerDef(reader, Key("NormalHeight"), normalRect_.height())));
  const bool visible = ReadBoolDef(reader, Key("Visible"), true);
  TPlacingScope placing(placing_);
  if (ReadBoolDef(reader, Key("DockView"), true)) {
    if (toolView_) setGeometry(normalRect_);
    // The docking bars' stored layouts take back the windows that were docked.
    SetTag(static_cast<int32_t>(visible ? TToolWindowShowState::ToolWindow : TToolWindowShowState::Nothing));
  } else {
    // The window stays in its present view for now. Hidden windows get a state of their own
    // because they too belong in the MDI area, though unseen.
    SetTag(static_cast<int32_t>(visible ? TToolWindowShowState::MDIChild : TToolWindowShowState::HiddenMDIChild));
  }
}

void TBaseToolWindow::LoadWidths(TStoreReader& reader, QHeaderView& header, const QString& owner,
                                 const char* word) const {
  const std::string prefix = Name() + "." + owner.toStdString() + "." + word;
  // The header's present sections bound the loop, so they must exist before loading. In a window
  // named Tools, the third column of a list named Items is read from "Tools.Items.Column2";
  // without that key it keeps its size.
  for (int index = 0; index < header.count(); ++index) {
    const int width = ReadIntegerDef(reader, prefix + std::to_string(index), header.sectionSize(index));
    header.resizeSection(index, std::max(width, 0));
  }
}

void TBaseToolWindow::SaveWidths(TStoreWriter& writer, const QHeaderView& header, const QString& owner,
                                 const char* word) const {
  const std::string prefix = Name() + "." + owner.toStdString() + "." + word;
  for (int index = 0; index < header.count(); ++index)
    writer.WriteInteger(prefix + std::to_string(index), header.sectionSize(index));
}

void TBaseToolWindow::LoadColumnWidths(TStoreReader& reader, QTreeView& list) const {
  LoadWidths(reader, *list.header(), list.objectName(), "Column");
}

void TBaseToolWindow::SaveColumnWidths(TStoreWriter& writer, const QTreeView& list) const {
  SaveWidths(writer, *list.header(), list.objectName(), "Column");
}

void TBaseToolWindow::LoadSectionWidths(TStoreReader& reader, QHeaderView& header) const {
  LoadWidths(reader, header, header.objectName(), "Section");
}

void TBaseToolWindow::SaveSectionWidths(TStoreWriter& writer, const QHeaderView& header) const {
  SaveWidths(writer, header, header.objectName(), "Section");
}

// Passing the present view on makes SetViewMode take its short branch, while ToggleViewExecute
// goes through the full move.
void TBaseToolWindow::ToggleDockExecute(TObject* /*sender*/) { SetViewMode(!dockable_, toolView_); }

void TBaseToolWindow::ToggleDockUpdate(TObject* sender) { SetChecked(sender, dockable_); }

void TBaseToolWindow::ToggleViewExecute(TObject* /*sender*/) { SetViewMode(dockable_, !toolView_); }

void TBaseToolWindow::ToggleViewUpdate(TObject* sender) { SetChecked(sender, toolView_); }

}  // namespace qm
