#include "ide/runset/SettingWindowPlacement.h"

#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "ide/GlobalObjects.h"
#include "ide/windows/FitToMDIClient.h"
#include "ui/MDIFrame.h"
#include "ui/StationForm.h"
#include "ui/WindowLifeMessages.h"

namespace qm {

void OpenInMDIArea(QWidget* window, const QRect& stored, QSize halfAtLeast) {
  auto* frame = dynamic_cast<TMDIFrame*>(StationForm());
  QMdiArea* area = frame ? frame->MDIArea() : nullptr;
  if (area) {
    QMdiSubWindow* host = area->addSubWindow(window);
    const QSize areaSize = area->viewport()->size();
    if (EnvironmentOption && EnvironmentOption->RestoreWindow && ChildWindowOption) {
      host->setGeometry(stored.left(), stored.top(), std::max(stored.width(), 160), std::max(stored.height(), 120));
      KeepInsideMDIArea(*host, areaSize);
    } else if (EnvironmentOption && EnvironmentOption->MaxSizeWindow) {
      host->setGeometry(QRect(QPoint(0, 0), areaSize));
    } else {
      host->resize(std::max(areaSize.width() / 2, halfAtLeast.width()),
                   std::max(areaSize.height() / 2, halfAtLeast.height()));
      KeepInsideMDIArea(*host, areaSize);
    }
  }
  window->show();
  // Made before it had its MDI window, so the window list and bar hear of it only now.
  TellStation(QM_WINDOW_CHANGED, window);
}

void FreeWithMDIHost(QWidget& window, TCloseAction& action) {
  action = TCloseAction::Free;
  // Closed itself rather than through its MDI window, which would stay behind empty.
  if (QMdiSubWindow* host = MDIHostOf(window)) host->deleteLater();
}

}  // namespace qm
