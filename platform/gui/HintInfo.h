// A control's hint as its owner may shape it before it shows: where the pointer is, the text,
// where it goes and how long it stays.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include "platform/gui/HintWindow.h"

class QHelpEvent;
class QWidget;

namespace qm {

// How far below the pointer a hint starts, so that the pointer does not cover it.
inline constexpr int kHintBelowPointer = 20;

struct THintInfo {
  QPoint CursorPos;   // client coordinates of the pointer
  QRect CursorRect;   // client rectangle the hint belongs to; leaving it hides the hint
  QPoint HintPos;     // screen point of the hint's top left corner
  QString HintStr;
  int HideTimeout = -1;  // milliseconds; -1 lets the desktop decide
  int HintMaxWidth = 0;  // pixels; 0: the width of the screen
  // Empty: the application's hint window class.
  THintWindowClass HintWindowClass;
};

// The hint of a tool-tip request over control, with the control's own tool tip as its text,
// placed below the pointer.
THintInfo HintInfoOf(const QWidget& control, const QHelpEvent& event);
// Shows the hint, or hides any shown hint when canShow is false or its text is empty. While a
// mouse button is held by a window no hint shows.
void ShowHint(QWidget* control, const THintInfo& info, bool canShow);
// Hides the hint that shows, if any.
void CancelHint();

}  // namespace qm
