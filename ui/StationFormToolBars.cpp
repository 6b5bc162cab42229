// The station form's toolbars: made by caption, placed on a control bar or floating.
#include <QObject>

#include "platform/gui/DockControl.h"
#include "ui/NeoToolBar.h"
#include "ui/StationForm.h"
#include "ui/ToolBarCustomizeDialog.h"
#include "ui/XControlBar.h"

namespace qm {

TCustomNeoToolBar* TStationForm::AddToolBar(const std::string& caption) {
  auto* toolBar = new TNeoToolBar(this, this);
  toolBar->hide();
  toolBar->SetCaption(caption);
  toolBar->SetEdgeBorders(0);
  // It takes the size of its layout wherever it is, so that a docked one is one row deep.
  toolBar->SetAutoSize(true);
  // A press on a gap or a separator drags the toolbar, not only one on its band's grabber.
  toolBar->SetDragMode(TDragMode::Automatic);
  toolBar->DragKind = TDragKind::Dock;
  std::erase_if(toolBars_, [](const QPointer<QWidget>& made) { return made.isNull(); });
  toolBars_.emplace_back(toolBar);
  return toolBar;
}

TCustomNeoToolBar* TStationForm::AddToolBar(const TTBCCreateParam& param) {
  TCustomNeoToolBar* toolBar = AddToolBar(param.Name);
  if (param.Floating) {
    toolBar->ManualFloat(param.Rect);
  } else if (TCustomXControlBar* bar = FindControlBar(param.DockSite)) {
    DockToolBar(*toolBar, *bar, param.Rect.topLeft());
  }
  return toolBar;
}

std::vector<TCustomNeoToolBar*> TStationForm::ToolBars() const {
  std::vector<TCustomNeoToolBar*> toolBars;
  for (const QPointer<QWidget>& toolBar : toolBars_)
    if (toolBar) toolBars.push_back(static_cast<TCustomNeoToolBar*>(toolBar.data()));
  return toolBars;
}

TCustomXControlBar* TStationForm::FindControlBar(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (QObject* child : children())
    if (auto* bar = dynamic_cast<TCustomXControlBar*>(child); bar && bar->objectName().toStdString() == name) return bar;
  return nullptr;
}

void TStationForm::DockToolBar(TCustomNeoToolBar& toolBar, TCustomXControlBar& bar, QPoint position) {
  // Docked by hand, it takes the bar's orientation; a bar that refuses it (a site handler's
  // veto) still gets it, as the caller asked for this bar.
  if (toolBar.HostDockSite() != &bar && !bar.DockControlAt(toolBar, position)) {
    if (toolBar.parentWidget() != &bar) toolBar.setParent(&bar);
    toolBar.DockedInto(bar.DockSiteAlign(), false);
  }
  toolBar.move(position);
  bar.Relayout(&toolBar);
}

}  // namespace qm
