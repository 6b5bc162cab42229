/*
 * Sets the geometry of MDI children, either filling the viewport of the main window's area or
 * fitting an existing rectangle inside a given size.
 */
#include "ide/windows/FitToMDIClient.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "ide/options/EnvironmentOption.h"
#include "platform/gui/Application.h"
#include "ui/MDIFrame.h"
#include "ui/WorkAreaFit.h"

namespace qm {

void FitToMDIClient(QWidget& form, const TEnvironmentOption& option) {
  if (!option.MaxSizeWindow) return;
  auto* frame = dynamic_cast<TMDIFrame*>(Application().MainForm());
  QMdiArea* area = frame ? frame->MDIArea() : nullptr;
  if (!area) return;
  QWidget* child = &form;
  // A form wrapped in a subwindow is positioned through that wrapper, because its own geometry is
  // relative to the wrapper, not to the area.
  if (auto* subWindow = qobject_cast<QMdiSubWindow*>(form.parentWidget())) child = subWindow;
  child->setGeometry(0, 0, area->viewport()->width(), area->viewport()->height());
}

void KeepInsideMDIArea(QWidget& host, const QSize& area) {
  host.setGeometry(FittedInside(host.geometry(), QRect(QPoint(0, 0), area)));
}

}  // namespace qm
