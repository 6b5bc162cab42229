// The main window's four docking bars: which windows they take, how their captions look, and
// where the windows named in their stored layouts come from.
#include <algorithm>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMenuBar>
#include <QWindow>

#include "ide/mainform/MainForm.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Color.h"
#include "platform/gui/MainMenu.h"
#include "ui/BaseToolWindow.h"
#include "ui/CoolDockBar.h"
#include "ui/EditorStatusBar.h"
#include "ui/GradientFill.h"

namespace qm {

TCoolDockBar* TMainForm::MakeDockBar(const char* name, TAlign side) {
  auto* bar = new TCoolDockBar(this);
  bar->setObjectName(name);
  bar->SetAlign(side);
  bar->setGeometry(0, 0, 0, 0);
  bar->OnGetSiteInfo = TDockControl::TGetSiteInfoEvent::Of<&TMainForm::CoolDockBar1GetSiteInfo>(this);
  bar->OnPaintBar = [this](TCoolDockBar& sender, QWidget* control, TCanvas& canvas, const QRect& barRect,
                           const QRect& btnRect) { CoolDockBar1PaintBar(sender, control, canvas, barRect, btnRect); };
  bar->OnAutoSized = [this](TCoolDockBar&) { AlignBars(); };
  bar->OnMaxThickness = [this](TCoolDockBar& sender) { return DockBarMaxThickness(sender); };
  bar->OnReloadDockedControl = [this](TCoolDockBar&, const std::string& window) { return DockedWindowNamed(window); };
  // The captions show whether any of the program's windows is active.
  connect(qApp, &QGuiApplication::focusWindowChanged, bar, [bar] { bar->update(); });
  if (coolDockBars_[0] == nullptr) UpdateCaptionFonts();
  bar->SetCaptionHeight(QFontMetrics(captionFont_).height() + 4);
  return bar;
}

// A docking bar takes tool windows that may dock, never toolbars.
void TMainForm::CoolDockBar1GetSiteInfo(TDockControl* /*sender*/, TDockControl* client, QRect& /*influenceRect*/,
                                        QPoint /*mousePos*/, bool& canDock) {
  auto* window = client ? dynamic_cast<TBaseToolWindow*>(client->DragWidget()) : nullptr;
  canDock = window && window->Dockable() && window->ToolView();
}

// The desktop's caption font for docked captions; a font the program was given apart from the
// desktop's takes its place. Rebuilt when either changes; the bars lay their captions out again
// at the new height and repaint.
void TMainForm::UpdateCaptionFonts() {
  const QFont application = QApplication::font();
  captionFont_ = application == QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                     ? QFontDatabase::systemFont(QFontDatabase::TitleFont)
                     : application;
  rotatedCaptionFont_ = captionFont_;
  const int height = QFontMetrics(captionFont_).height() + 4;
  for (TCoolDockBar* bar : coolDockBars_) {
    if (!bar) continue;
    bar->SetCaptionHeight(height);
    bar->update();
  }
}

// The caption of a docked window: a gradient in the caption colours, active while any of the
// program's windows is, with the title ending in an ellipsis where it does not fit; across on
// the side bars, running upward on the top and bottom bars.
void TMainForm::CoolDockBar1PaintBar(TCoolDockBar& sender, QWidget* control, TCanvas& canvas, const QRect& barRect,
                                     const QRect& btnRect) {
  const bool active = QApplication::activeWindow() != nullptr;
  const TColor from = SystemColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  const TColor to = SystemColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
  const bool across = sender.Vertical();
  if (GradientFillProc)
    canvas.GradientFill(barRect, from, to, !across);
  else
    canvas.FillRect(barRect, from);
  if (!control) return;
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(SystemColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  const QFontMetrics metrics(captionFont_);
  if (across) {
    const QRect room(barRect.left() + 2, barRect.top(), std::max(0, btnRect.left() - barRect.left() - 4),
                     barRect.height());
    const QString text = metrics.elidedText(control->windowTitle(), Qt::ElideRight, room.width());
    canvas.SetFont(captionFont_);
    canvas.TextOut(room.left(), room.top() + (room.height() - metrics.height()) / 2, text.toStdU16String(), {},
                   ETO_CLIPPED, room);
  } else {
    const QRect room(barRect.left(), btnRect.bottom() + 3, barRect.width(),
                     std::max(0, barRect.bottom() - btnRect.bottom() - 4));
    const QString text = metrics.elidedText(control->windowTitle(), Qt::ElideRight, room.height());
    canvas.SetFont(rotatedCaptionFont_, 900);
    canvas.TextOut(room.left() + (room.width() - metrics.height()) / 2, room.bottom(), text.toStdU16String(), {},
                   ETO_CLIPPED, room);
  }
}

// The bar may take all of the window's width (height) that the bars beside it leave.
int TMainForm::DockBarMaxThickness(const TCoolDockBar& bar) const {
  const bool across = bar.Vertical();
  int extent = across ? contentsRect().width() : contentsRect().height();
  if (!across) {
    if (QMenuBar* menuBar = mainMenu1_->MenuBar(); menuBar && !menuBar->isHidden()) extent -= menuBar->height();
  }
  for (const TAlignedControl& item : LayoutOrder()) {
    if (!item.control || item.control == &bar || item.control->isHidden()) continue;
    const bool side = item.align == TAlign::Left || item.align == TAlign::Right;
    if (side == across) extent -= across ? item.control->width() : item.control->height();
  }
  return std::max(0, extent);
}

// A window named in a stored layout: a tool window that may dock and shows in the tool-window
// view.
TDockControl* TMainForm::DockedWindowNamed(const std::string& name) const {
  for (const TToolWindowKind kind : kToolWindowStoreOrder) {
    TBaseToolWindow* window = ToolWindow(kind);
    if (window && window->Name() == name && window->Dockable() && window->ToolView()) return window;
  }
  return nullptr;
}

}  // namespace qm
