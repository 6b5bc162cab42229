/*
 * Makes, places, shows and deletes the main window's toolbars, with the customise dialog's list
 * giving the index that the registry store and the toolbar menu use. A toolbar is first made on
 * the form and floated or docked, then filled with buttons, and only then fitted or wrapped,
 * because its width is not known before. Places are passed around relative to a bar's client area
 * and turned into widget positions just before a move. Adding, deleting and showing or hiding each
 * end in Changed, which has the toolbar menu built again.
 */
#include "ide/toolbars/MainToolBars.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "ide/toolbars/DefaultToolBars.h"
#include "platform/gui/DockControl.h"
#include "platform/gui/Menu.h"
#include "platform/gui/MenuItem.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"
#include "ui/StationForm.h"
#include "ui/ToolBarContainer.h"
#include "ui/ToolBarCustomizeDialog.h"
#include "ui/XControlBar.h"

namespace qm {

namespace {

constexpr int kHelpContext = 3004;
// A band's grabber side, and the gap between toolbars in a row.
constexpr int kFirstLeft = 11;
constexpr int kFirstTop = 2;
constexpr int kToolBarGap = 13;

// A floating rectangle stored on a screen that is gone moves onto the main window's screen.
QRect ReachableFloatingRect(QRect rect, const QWidget& window, QSize least) {
  // Enlarged before the test: a stored size of 0 by 0 would intersect no screen, and the toolbar
  // would be moved even from a good place.
  rect.setSize(rect.size().expandedTo(least));
  const QList<QScreen*> screens = QGuiApplication::screens();
  // Touching one screen's available area is enough to stay. That area leaves out task bars, so a
  // rectangle lying wholly behind one is moved as well.
  const bool reachable = std::any_of(screens.begin(), screens.end(),
                                     [&](const QScreen* screen) { return screen->availableGeometry().intersects(rect); });
  if (reachable || screens.isEmpty()) return rect;
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  const QRect area = screen->availableGeometry();
  // A quarter in from the corner, size unchanged: on an area of 1920 by 1040 at 0,0 the rectangle
  // goes to 480,260.
  rect.moveTopLeft(area.topLeft() + QPoint(area.width() / 4, area.height() / 4));
  return rect;
}

// Filled while its size was locked, a floating toolbar takes the layout that fits the size it
// floated at (one row when none is known), and its container fits around it.
void FitFloatingToolBar(TCustomNeoToolBar& toolBar) {
  TToolBarContainer* container = toolBar.FloatingContainer();
  if (!container) return;
  const QSize wanted = toolBar.UndockSize.isEmpty() ? QSize(QWIDGETSIZE_MAX, 0) : toolBar.UndockSize;
  const QSize fitted = toolBar.FitSize(wanted, false);
  // An empty fit would shrink the window to nothing, so toolbar and container keep the size they
  // have.
  if (fitted.isEmpty()) return;
  toolBar.resize(fitted);
  container->SetClientSize(fitted.width(), fitted.height());
}

}  // namespace

// The parts are copied, so callbacks put into the caller's struct later are not seen, and the
// objects pointed to must live as long as they are used here. The handlers capture this object,
// not the copy.
TMainToolBars::TMainToolBars(const TMainToolBarParts& parts) : parts_(parts) {
  dialog_ = new TToolBarCustomizeDialog(parts_.Form);
  dialog_->SetName("ToolBarCustomizeDialog1");
  dialog_->SetActionList(parts_.Actions);
  dialog_->SetImages(parts_.Images);
  dialog_->SetHelpContext(kHelpContext);
  dialog_->SetSeparaterImageIndex(0);
  dialog_->OnAddToolBar = [this](TToolBarCustomizeDialog& sender, TTBCCreateParam& param) {
    ToolBarCustomizeDialog1AddToolBar(sender, param);
  };
  dialog_->OnDeleteToolBar = [this](TToolBarCustomizeDialog& sender, TCustomNeoToolBar*& toolBar) {
    ToolBarCustomizeDialog1DeleteToolBar(sender, toolBar);
  };
  dialog_->OnCreateControl = [this](TToolBarCustomizeDialog& sender, TContainedAction* action, QWidget*& control) {
    ToolBarCustomizeDialog1CreateControl(sender, action, control);
  };
  dialog_->OnShow = [this](TToolBarCustomizeDialog& sender) { ToolBarCustomizeDialog1Show(sender); };
  dialog_->OnClose = [this](TToolBarCustomizeDialog& sender) { ToolBarCustomizeDialog1Close(sender); };
  dialog_->OnSetDefault = [this](TToolBarCustomizeDialog& sender) { ToolBarCustomizeDialog1SetDefault(sender); };
  dialog_->OnChangeVisible = [this](TToolBarCustomizeDialog& sender, TCustomNeoToolBar* toolBar, bool visible) {
    ToolBarCustomizeDialog1ChangeVisible(sender, toolBar, visible);
  };
  dialog_->OnGetVisible = [this](TToolBarCustomizeDialog& sender, TCustomNeoToolBar* toolBar, bool& visible) {
    ToolBarCustomizeDialog1GetVisible(sender, toolBar, visible);
  };
}

// The dialog is the form's: it goes with the form, after this has been told nothing more.
TMainToolBars::~TMainToolBars() = default;

// Null for an index outside the list; the methods that take an index turn that into an empty
// caption, false or no action.
TCustomNeoToolBar* TMainToolBars::ToolBar(int32_t index) const {
  return index >= 0 && index < dialog_->ToolBars().Count() ? dialog_->ToolBars().ToolBars(index) : nullptr;
}

void TMainToolBars::LoadToolBars() {
  if (parts_.AlignSides) parts_.AlignSides();
  // The store works back on this object through TToolBarStoreSite: it adds, fills, places and
  // shows each stored toolbar, or calls SetDefaultToolBars when the stored version is not the
  // expected one.
  TToolBarStore store(*this);
  store.LoadFromRegistry(kToolBarRegistryKey);
  // A stored list with no toolbars runs none of the handlers, so without this call the menu would
  // not be built for it.
  Changed();
}

void TMainToolBars::SaveToolBars() {
  TToolBarStore store(*this);
  store.SaveToRegistry(kToolBarRegistryKey);
}

std::string TMainToolBars::Caption(int32_t index) const {
  return index >= 0 && index < dialog_->ToolBars().Count() ? dialog_->ToolBars().Names(index) : std::string();
}

bool TMainToolBars::Visible(int32_t index) const {
  const TCustomNeoToolBar* toolBar = ToolBar(index);
  // isHidden reads the toolbar's own flag. isVisible would also be false while the main window is
  // hidden, and would then report every toolbar as switched off.
  return toolBar && !toolBar->isHidden();
}

// Unlike SetToolBarVisible, this also refreshes the dialog's check marks, as the change comes from
// outside the dialog.
void TMainToolBars::SetVisible(int32_t index, bool visible) {
  if (TCustomNeoToolBar* toolBar = ToolBar(index)) ToolBarCustomizeDialog1ChangeVisible(*dialog_, toolBar, visible);
  dialog_->UpdateToolBarChecks();
}

void TMainToolBars::SetDefaultToolBars() { ToolBarCustomizeDialog1SetDefault(*dialog_); }

int32_t TMainToolBars::ToolBarCount() const { return dialog_->ToolBars().Count(); }

// An index outside the list gives a record with an empty name, which the loader reads as the end
// of the list.
TToolBarRecord TMainToolBars::ToolBarRecord(int32_t index) const {
  TToolBarRecord record;
  TCustomNeoToolBar* toolBar = ToolBar(index);
  record.Name = Caption(index);
  if (!toolBar) return record;
  record.Visible = !toolBar->isHidden();
  record.Buttons = ButtonListText(*toolBar);
  // Kept for docked toolbars too, so that one pulled off its bar after the next load still has its
  // floating size.
  const QSize undocked = toolBar->FloatingSize();
  record.UndockWidth = undocked.width();
  record.UndockHeight = undocked.height();
  // The parent decides: inside a control bar the toolbar counts as docked and the bar's object
  // name is stored. Otherwise DockSite stays empty, which makes the record a floating one.
  if (auto* bar = dynamic_cast<TCustomXControlBar*>(toolBar->parentWidget())) {
    // Inside the bar's client area, as the bar lays its bands out.
    const QPoint place = toolBar->pos() - bar->contentsRect().topLeft();
    record.Left = place.x();
    record.Top = place.y();
    record.DockSite = bar->objectName().toStdString();
  } else if (const QWidget* host = toolBar->window(); host && host != parts_.Form) {
    // The place comes from the window around the toolbar, since the toolbar's own position is only
    // relative to that window.
    record.Left = host->geometry().left();
    record.Top = host->geometry().top();
  }
  return record;
}

// Rect carries two things at once: its corner is the place in the bar or on the screen, its size
// is the floating size, also for a docked toolbar. The buttons are not passed on; FillToolBar adds
// them later by the returned index.
int32_t TMainToolBars::AddStoredToolBar(const TToolBarRecord& record) {
  TTBCCreateParam param;
  param.Name = record.Name;
  param.DockSite = record.DockSite;
  param.Rect = QRect(record.Left, record.Top, record.UndockWidth, record.UndockHeight);
  param.Floating = record.Floating();
  if (!dialog_->AddToolBar(param)) return -1;
  // Relies on the dialog's list taking a new toolbar at its end.
  return dialog_->ToolBars().Count() - 1;
}

void TMainToolBars::FillToolBar(int32_t index, const std::string& buttons) {
  TCustomNeoToolBar* toolBar = ToolBar(index);
  if (!toolBar) return;
  ParseButtonList(*dialog_, *toolBar, buttons);
  FitFloatingToolBar(*toolBar);
}

void TMainToolBars::PlaceToolBar(int32_t index, int32_t left, int32_t top) {
  TCustomNeoToolBar* toolBar = ToolBar(index);
  auto* bar = toolBar ? dynamic_cast<TCustomXControlBar*>(toolBar->parentWidget()) : nullptr;
  if (!bar) return;
  // The reverse of what ToolBarRecord does: with the client area starting at 2,2, a stored place
  // of 11,28 becomes the position 13,30. A floating toolbar has no bar as parent and never gets
  // here.
  toolBar->move(bar->contentsRect().topLeft() + QPoint(left, top));
  bar->Relayout(toolBar);
}

void TMainToolBars::SetToolBarVisible(int32_t index, bool visible) {
  if (TCustomNeoToolBar* toolBar = ToolBar(index)) ToolBarCustomizeDialog1ChangeVisible(*dialog_, toolBar, visible);
}

void TMainToolBars::ToolBarGetSiteInfo(TDockControl* /*sender*/, TDockControl* client, QRect& /*influenceRect*/,
                                       QPoint /*mousePos*/, bool& canDock) {
  // A dynamic_cast of null gives null, so a client without a drag widget is refused just like one
  // dragging something else.
  canDock = client && dynamic_cast<TNeoToolButton*>(client->DragWidget()) != nullptr;
}

void TMainToolBars::ToolBarCustomizeDialog1AddToolBar(TToolBarCustomizeDialog& /*sender*/, TTBCCreateParam& param) {
  TCustomNeoToolBar* toolBar = parts_.Form->AddToolBar(param.Name);
  toolBar->DockSite = true;
  toolBar->OnGetSiteInfo = TDockControl::TGetSiteInfoEvent::Of<&TMainToolBars::ToolBarGetSiteInfo>(this);
  toolBar->SetFlat(true);
  toolBar->SetImages(parts_.Images);
  toolBar->SetDisabledImages(parts_.DisabledImages);
  TDockControl* dock = toolBar;
  TCustomXControlBar* bar = nullptr;
  // An empty DockSite matches no bar, not even one without an object name, so such a toolbar goes
  // on to the default place unless it floats.
  for (TCustomXControlBar* candidate : parts_.Bars)
    if (candidate && !param.DockSite.empty() && candidate->objectName().toStdString() == param.DockSite) bar = candidate;
  if (param.Floating && dock) {
    // A rectangle without a size leaves UndockSize as it was; the window still opens at least as
    // large as the toolbar's size hint.
    if (!param.Rect.isEmpty()) dock->UndockSize = param.Rect.size();
    dock->ManualFloat(ReachableFloatingRect(param.Rect, *parts_.Form, toolBar->sizeHint()));
  } else if (bar) {
    if (dock && !param.Rect.isEmpty()) dock->UndockSize = param.Rect.size();
    TStationForm::DockToolBar(*toolBar, *bar, bar->contentsRect().topLeft() + param.Rect.topLeft());
  } else {
    // A bar that is no toolbar bar of the window, or none: the top bar, after the others.
    if (dock && !param.Rect.isEmpty() && !param.Floating) dock->UndockSize = param.Rect.size();
    DockAtDefault(*toolBar);
  }
  Changed();
  param.ToolBar = toolBar;
}

// Integer division finds the row that top lies in. With rows 26 high, a toolbar at top 2 is in row
// 0 and the next place is 11,28; from top 28 (row 1) it is 11,54. The lower limit of 1 keeps a row
// size of 0 from dividing by zero.
QPoint TMainToolBars::NextRowPlace(int top) const {
  const TCustomXControlBar* bar = parts_.Bars[0];
  const int rowSize = std::max(1, bar->RowSize());
  return {kFirstLeft, (top / rowSize + 1) * rowSize + kFirstTop};
}

QPoint TMainToolBars::DefaultPlace() const {
  const TCustomXControlBar* bar = parts_.Bars[0];
  const QPoint client = bar->contentsRect().topLeft();
  const QWidget* last = nullptr;
  for (QWidget* control : bar->Controls()) {
    if (control->isHidden()) continue;
    // The controls need not come in the order of their places, so each visible one is compared.
    // The left edge counts only between equal tops; a toolbar one pixel lower already wins.
    if (!last || control->y() > last->y() || (control->y() == last->y() && control->x() > last->x())) last = control;
  }
  if (!last) return {kFirstLeft, kFirstTop};
  const QPoint place(last->x() - client.x() + last->width() + kToolBarGap, last->y() - client.y());
  // Only the left edge is tested, since a new toolbar has no buttons yet; WrapIfBeyond looks at
  // the right edge once they are in. A last toolbar at 11,2 that is 200 wide gives 224,2, which is
  // kept if the bar is wider than 224.
  if (place.x() < bar->contentsRect().width()) return place;
  return NextRowPlace(place.y());
}

void TMainToolBars::DockAtDefault(TCustomNeoToolBar& toolBar) {
  TCustomXControlBar* bar = parts_.Bars[0];
  TStationForm::DockToolBar(toolBar, *bar, bar->contentsRect().topLeft() + DefaultPlace());
}

void TMainToolBars::WrapIfBeyond(TCustomNeoToolBar& toolBar) {
  TCustomXControlBar* bar = parts_.Bars[0];
  if (toolBar.parentWidget() != bar) return;
  const QPoint client = bar->contentsRect().topLeft();
  // In a bar 800 wide, a toolbar at 700 that is 150 wide ends at 850 and wraps, while one ending
  // at exactly 800 stays. The move is made once, so a toolbar wider than the bar itself just
  // starts the next row.
  if (toolBar.x() + toolBar.width() - client.x() <= bar->contentsRect().width()) return;
  toolBar.move(client + NextRowPlace(toolBar.y() - client.y()));
  bar->Relayout(&toolBar);
}

void TMainToolBars::ToolBarCustomizeDialog1DeleteToolBar(TToolBarCustomizeDialog& /*sender*/,
                                                         TCustomNeoToolBar*& toolBar) {
  // Deleting null does nothing. The pointer is a reference to the caller's own, so clearing it
  // leaves the caller no dangling pointer.
  delete toolBar;
  toolBar = nullptr;
  Changed();
}

void TMainToolBars::ToolBarCustomizeDialog1CreateControl(TToolBarCustomizeDialog& /*sender*/, TContainedAction* action,
                                                         QWidget*& control) {
  // The form becomes the button's owner, and a null action gives a separator.
  control = MakeToolButton(parts_.Form, action, parts_.Menus);
}

void TMainToolBars::ToolBarCustomizeDialog1Show(TToolBarCustomizeDialog& /*sender*/) {
  if (parts_.MainMenu) {
    TMenuItem& items = parts_.MainMenu->Items();
    for (int i = 0; i < items.Count(); ++i) items.Item(i)->SetEnabled(false);
  }
  SetToolButtonsCustomizing(true);
}

// Menu and buttons are switched back before CustomizeClosed runs, so that callback already finds
// them out of customising mode.
void TMainToolBars::ToolBarCustomizeDialog1Close(TToolBarCustomizeDialog& /*sender*/) {
  if (parts_.MainMenu) {
    TMenuItem& items = parts_.MainMenu->Items();
    for (int i = 0; i < items.Count(); ++i) items.Item(i)->SetEnabled(true);
  }
  SetToolButtonsCustomizing(false);
  if (parts_.CustomizeClosed) parts_.CustomizeClosed();
}

// The order within each round matters. Filling gives the toolbar its real width, which
// WrapIfBeyond measures. It must be visible before the next round, because DefaultPlace skips
// hidden toolbars and would give the next one the same place. An entry for which no toolbar was
// made is left out and the rest go on.
void TMainToolBars::ToolBarCustomizeDialog1SetDefault(TToolBarCustomizeDialog& sender) {
  for (const TDefaultToolBar& entry : kDefaultToolBars) {
    TCustomNeoToolBar* toolBar = sender.AddToolBar(entry.Name);
    if (!toolBar) continue;
    ParseButtonList(sender, *toolBar, entry.Buttons);
    ToolBarCustomizeDialog1ChangeVisible(sender, toolBar, true);
    WrapIfBeyond(*toolBar);
  }
}

// For a docked toolbar, window() is the form, which must not be hidden along with it; a toolbar
// that is its own window has already been dealt with by setVisible. Only a separate floating host
// is switched as well.
void TMainToolBars::ToolBarCustomizeDialog1ChangeVisible(TToolBarCustomizeDialog& /*sender*/,
                                                         TCustomNeoToolBar* toolBar, bool visible) {
  if (!toolBar) return;
  toolBar->setVisible(visible);
  // A floating toolbar's window goes and comes with it.
  if (QWidget* host = toolBar->window(); host != toolBar && host != parts_.Form) host->setVisible(visible);
  Changed();
}

void TMainToolBars::ToolBarCustomizeDialog1GetVisible(TToolBarCustomizeDialog& /*sender*/, TCustomNeoToolBar* toolBar,
                                                      bool& visible) {
  visible = toolBar && !toolBar->isHidden();
}

// Runs many times in one load, since adding a toolbar and setting its visibility each report a
// change. The callback therefore has to cope with a list that is still being built.
void TMainToolBars::Changed() {
  if (parts_.ToolBarsChanged) parts_.ToolBarsChanged();
}

}  // namespace qm
