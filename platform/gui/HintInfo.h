// A control's hint as its owner may shape it before it shows: where the pointer is, the text,
// where it goes and how long it stays.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QHelpEvent;
class QWidget;

namespace qm {

struct THintInfo {
  QPoint CursorPos;   // client coordinates of the pointer
  QRect CursorRect;   // client rectangle the hint belongs to; leaving it hides the hint
  QPoint HintPos;     // screen point of the hint
  QString HintStr;
  int HideTimeout = -1;  // milliseconds; -1 lets the desktop decide
};

// The hint of a tool-tip request over control, with the control's own tool tip as its text.
THintInfo HintInfoOf(const QWidget& control, const QHelpEvent& event);
// Shows the hint, or hides any shown hint when canShow is false or its text is empty.
void ShowHint(QWidget* control, const THintInfo& info, bool canShow);

}  // namespace qm
