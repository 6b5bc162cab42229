// Drag and drop between widgets and with other programs.
#include "platform/gui/DragDrop.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QWidget>

#include <cstdio>

#include "platform/gui/DataObjectMime.h"
#include "platform/gui/KeyState.h"

namespace qm {

namespace {

// Connects Qt's drag events to drop targets and runs outgoing drags, translating between
// DROPEFFECT bits and Qt actions at each crossing. Registering a target hangs an event filter on
// the widget as a child object, which turns enter, move, leave and drop events into calls on the
// target. The effect goes in as what the source allows, comes back as the target's choice, and is
// reduced to the one action that Qt is told. In the other direction DoDragDrop blocks while Qt
// runs the drag and reports what was done through its effect argument.
constexpr char kBindingName[] = "qm-drop-target";

// The one action Qt is told when an effect allows several: the proposed one if allowed, else
// move, copy, link in this order.
Qt::DropAction SingleAction(uint32_t effect, Qt::DropAction proposed) {
  // With copy and link allowed and move proposed, the loop passes over move and answers copy.
  const Qt::DropActions allowed = ActionsOfEffect(effect);
  if (allowed.testFlag(proposed)) return proposed;
  for (Qt::DropAction action : {Qt::MoveAction, Qt::CopyAction, Qt::LinkAction})
    if (allowed.testFlag(action)) return action;
  return Qt::IgnoreAction;
}

// Routes a widget's drag events to its drop target.
class TDropTargetBinding : public QObject {
public:
  // The widget is the QObject parent, so the binding and its hold on the target go with the widget
  // at the latest.
  TDropTargetBinding(QWidget* widget, std::shared_ptr<TDropTarget> target)
      : QObject(widget), target_(std::move(target)) {
    // RevokeDragDrop finds the binding by this name.
    setObjectName(kBindingName);
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // An event filter is a boundary: nothing may leave it.
    try {
      return Route(event);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "quarnel: drop handling failed: %s\n", error.what());
    } catch (...) {
      std::fprintf(stderr, "quarnel: drop handling failed\n");
    }
    Refuse(event);
    return true;
  }

  // A target that failed did nothing: the source must not take it for a move.
  static void Refuse(QEvent* event) {
    // Only these three types are QDropEvent or derive from it, which the cast below relies on; a
    // leave event carries no action to refuse.
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove && event->type() != QEvent::Drop)
      return;
    auto* drop = static_cast<QDropEvent*>(event);
    drop->setDropAction(Qt::IgnoreAction);
    drop->ignore();
  }

private:
  bool Route(QEvent* event) {
    switch (event->type()) {
      case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        // Keeps the data object alive between enter and leave or drop, as DragOver passes none.
        dragged_ = DataObjectFromMime(drag->mimeData());
        uint32_t effect = EffectOfActions(drag->possibleActions());
        target_->DragEnter(dragged_, KeyStateOf(*drag), Screen(*drag), effect);
        Answer(*drag, effect);
        // Taken even when refused here, so that moves keep coming and may still be accepted.
        drag->accept();
        return true;
      }
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        uint32_t effect = EffectOfActions(drag->possibleActions());
        target_->DragOver(KeyStateOf(*drag), Screen(*drag), effect);
        Answer(*drag, effect);
        return true;
      }
      case QEvent::DragLeave:
        dragged_.reset();
        target_->DragLeave();
        return true;
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        std::shared_ptr<TDataObject> data = DataObjectFromMime(drop->mimeData());
        dragged_.reset();
        uint32_t effect = EffectOfActions(drop->possibleActions());
        target_->Drop(data, KeyStateOf(*drop), Screen(*drop), effect);
        Answer(*drop, effect);
        return true;
      }
      default:
        return false;
    }
  }

  static uint32_t KeyStateOf(const QDropEvent& event) { return DragKeyState(event.buttons(), event.modifiers()); }

  QPoint Screen(const QDropEvent& event) const {
    return static_cast<QWidget*>(parent())->mapToGlobal(event.position().toPoint());
  }

  // Must run after the target has written its choice to effect; an effect of none becomes an
  // ignored event.
  static void Answer(QDropEvent& event, uint32_t effect) {
    const Qt::DropAction action = SingleAction(effect, event.proposedAction());
    if (action == Qt::IgnoreAction) {
      event.setDropAction(Qt::IgnoreAction);
      event.ignore();
    } else {
      event.setDropAction(action);
      event.accept();
    }
  }

  std::shared_ptr<TDropTarget> target_;
  std::shared_ptr<TDataObject> dragged_;
};

}  // namespace

Qt::DropActions ActionsOfEffect(uint32_t effect) {
  Qt::DropActions actions;
  if (effect & DROPEFFECT_COPY) actions |= Qt::CopyAction;
  if (effect & DROPEFFECT_MOVE) actions |= Qt::MoveAction;
  if (effect & DROPEFFECT_LINK) actions |= Qt::LinkAction;
  return actions;
}

uint32_t EffectOfActions(Qt::DropActions actions) {
  uint32_t effect = DROPEFFECT_NONE;
  if (actions & Qt::CopyAction) effect |= DROPEFFECT_COPY;
  if (actions & Qt::MoveAction) effect |= DROPEFFECT_MOVE;
  if (actions & Qt::LinkAction) effect |= DROPEFFECT_LINK;
  return effect;
}

HRESULT DoDragDrop(const std::shared_ptr<TDataObject>& data, TDropSource& source, uint32_t okEffects,
                   QWidget* dragSource, uint32_t& effect) {
  effect = DROPEFFECT_NONE;
  if (!data || !dragSource) return E_UNEXPECTED;
  // On the heap because Qt disposes of the QDrag itself once the drag is over; the QDrag in turn
  // owns its mime data.
  auto* drag = new QDrag(dragSource);
  drag->setMimeData(new TDataObjectMime(data));
  // The source is held by reference, which works because exec below does not return before the
  // drag ends.
  QObject::connect(drag, &QDrag::actionChanged, drag,
                   [&source](Qt::DropAction action) { source.GiveFeedback(EffectOfActions(action)); });
  const Qt::DropActions allowed = ActionsOfEffect(okEffects);
  const Qt::DropAction defaultAction = allowed.testFlag(Qt::MoveAction) ? Qt::MoveAction : Qt::CopyAction;
  const Qt::DropAction result = drag->exec(allowed, defaultAction);
  // A drop the target refused arrives here too, since Answer turns it into IgnoreAction.
  if (result == Qt::IgnoreAction) return DRAGDROP_S_CANCEL;
  effect = EffectOfActions(result);
  return DRAGDROP_S_DROP;
}

void RegisterDragDrop(QWidget* widget, std::shared_ptr<TDropTarget> target) {
  if (!widget) return;
  // Comes before the target check, so that registering a null target just revokes the old one.
  RevokeDragDrop(widget);
  if (!target) return;
  auto* binding = new TDropTargetBinding(widget, std::move(target));
  widget->installEventFilter(binding);
  widget->setAcceptDrops(true);
}

void RevokeDragDrop(QWidget* widget) {
  if (!widget) return;
  // Deleting the binding also removes its event filter. The search stays with direct children, so
  // that a child widget's own binding is left alone.
  if (QObject* binding = widget->findChild<QObject*>(kBindingName, Qt::FindDirectChildrenOnly)) delete binding;
  widget->setAcceptDrops(false);
}

}  // namespace qm
