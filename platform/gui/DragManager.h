// The one in-process drag of the program at a time: a drag begun on a control holds the mouse
// (through the capture manager), starts once the pointer has moved far enough, tells the
// registered control under the pointer in any of the program's windows that the drag enters,
// moves over and leaves it (it accepts or refuses, and the pointer shape follows), drops on it
// when the button comes up over a control that accepts, and always ends with the drag object's
// Finished (the source's end-drag notice), with no target when the drop was refused, on Escape
// or when the capture is lost.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <QPoint>
#include <QPointer>

#include "platform/gui/DragControl.h"

class QEvent;
class QWidget;

namespace qm {

class TDragObject;

// Process-wide; GUI thread only.
class TDragManager {
public:
  static TDragManager& Instance();
  // Deleted so that there is one.
  TDragManager(const TDragManager&) = delete;
  TDragManager& operator=(const TDragManager&) = delete;

  // As TDragControl::BeginDrag; false when nothing began (another drag is under way, or the
  // source went while making its drag object).
  bool BeginDrag(TDragControl* source, bool immediate, int threshold);
  // The control whose drag is pending or under way, and its drag object; null when none.
  TDragControl* DragSource() const;
  TDragObject* DragObject() const;
  // Whether the pending drag has started (moved past its threshold, or begun at once).
  bool DragStarted() const;

  // The registered, enabled control at a point of the screen: the widget there or the nearest
  // of its parents that is one, in any window of the program; null over none.
  TDragControl* FindTarget(QPoint screenPoint) const;

private:
  friend class TDragControl;
  class TFilter;
  struct TSession;
  enum class TEnd { Drop, Cancel, SourceGone };

  TDragManager();
  ~TDragManager();

  void Register(TDragControl* control);
  void Unregister(TDragControl* control);
  // The application's events while any control is registered; true eats the event.
  bool Filter(QObject* object, QEvent* event);
  void Start(QPoint screenPoint);
  void DragTo(QPoint screenPoint);
  void End(TEnd how, QPoint screenPoint);
  bool SameSession(uint64_t serial) const;

  std::unordered_map<const QWidget*, TDragControl*> controls_;
  std::unique_ptr<TSession> session_;
  uint64_t serial_ = 0;
  bool beginning_ = false;
  // The pointer as the last mouse event saw it: QCursor::pos is not followed on every platform.
  QPoint pointer_;
  bool pointerSeen_ = false;
  QPointer<TFilter> filter_;
};

}  // namespace qm
