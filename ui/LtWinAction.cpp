// The window commands of an MDI frame form.
#include "ui/LtWinAction.h"

#include <QMdiArea>

#include "platform/gui/Application.h"
#include "ui/MDICascade.h"
#include "ui/MDIFrame.h"
#include "ui/MDITile.h"

namespace qm {

QObject* TLtWinAction::GetTarget() { return Application().MainForm(); }

// TMDIFrame does not derive from QObject, so this casts across to the form's other base; a null
// target gives null.
TMDIFrame* TLtWinAction::GetForm(QObject* target) { return dynamic_cast<TMDIFrame*>(target); }

bool TLtWinAction::HandlesTarget(QObject* target) {
  // GetTarget offers the main form, so with Form set to another window the command is not handled.
  // Once that form is destroyed, form_ is null and any MDI frame is accepted again.
  return GetForm(target) && (!form_ || target == form_.data());
}

void TLtWinAction::UpdateTarget(QObject* target) {
  // A frame without a client area disables the command just as an empty one does.
  const QMdiArea* area = AreaOf(target);
  SetEnabled(area && !area->subWindowList().isEmpty());
}

QMdiArea* TLtWinAction::AreaOf(QObject* target) {
  const TMDIFrame* frame = GetForm(target);
  return frame ? frame->MDIArea() : nullptr;
}

void TLtWinCascade::ExecuteTarget(QObject* target) {
  if (QMdiArea* area = AreaOf(target)) CascadeMDIChildren(*area);
}

void TLtWinTileHorizontal::ExecuteTarget(QObject* target) {
  if (QMdiArea* area = AreaOf(target)) TileMDIChildren(*area, TMDITileDirection::Horizontal);
}

void TLtWinTileVertical::ExecuteTarget(QObject* target) {
  if (QMdiArea* area = AreaOf(target)) TileMDIChildren(*area, TMDITileDirection::Vertical);
}

void TLtWinNext::ExecuteTarget(QObject* target) {
  QMdiArea* area = AreaOf(target);
  // With no current child there is nothing to step from, so the command does nothing.
  if (area && area->currentSubWindow()) area->activateNextSubWindow();
}

void TLtWinPrev::ExecuteTarget(QObject* target) {
  QMdiArea* area = AreaOf(target);
  if (area && area->currentSubWindow()) area->activatePreviousSubWindow();
}

}  // namespace qm
