// A view's window life: first showing, and moves between top-level windows.
#include "ui/WindowLifeWatcher.h"

#include <QEvent>
#include <QWidget>

namespace qm {

TWindowLifeWatcher::TWindowLifeWatcher(QWidget& view) : QObject(&view), view_(view) { WatchAncestors(); }

void TWindowLifeWatcher::Dismiss() {
  dismissed_ = true;
  for (const QPointer<QWidget>& widget : watched_)
    if (widget) widget->removeEventFilter(this);
  watched_.clear();
}

// A move of any container up to the top-level window moves the view with it.
void TWindowLifeWatcher::WatchAncestors() {
  for (const QPointer<QWidget>& widget : watched_)
    if (widget) widget->removeEventFilter(this);
  watched_.clear();
  for (QWidget* widget = &view_; widget != nullptr; widget = widget->parentWidget()) {
    widget->installEventFilter(this);
    watched_.emplace_back(widget);
  }
}

void TWindowLifeWatcher::Create() {
  if (created_ || dismissed_) return;
  created_ = true;
  if (OnCreateWnd) OnCreateWnd();
}

bool TWindowLifeWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (dismissed_) return false;
  switch (event->type()) {
    case QEvent::ParentAboutToChange:
      if (created_) {
        created_ = false;
        if (OnDestroyWnd) OnDestroyWnd();
      }
      break;
    case QEvent::ParentChange:
      WatchAncestors();
      if (view_.isVisible()) Create();
      break;
    case QEvent::Show:
      if (watched == &view_) Create();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace qm
