// A control's hint.
#include "platform/gui/HintInfo.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace qm {

THintInfo HintInfoOf(const QWidget& control, const QHelpEvent& event) {
  THintInfo info;
  info.CursorPos = event.pos();
  info.CursorRect = control.rect();
  info.HintPos = event.globalPos();
  info.HintStr = control.toolTip();
  return info;
}

void ShowHint(QWidget* control, const THintInfo& info, bool canShow) {
  if (!canShow || info.HintStr.isEmpty()) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(info.HintPos, info.HintStr, control, info.CursorRect, info.HideTimeout);
}

}  // namespace qm
