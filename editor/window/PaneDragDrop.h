// Drag and drop of a pane's text: the pane's selection dragged out (StartDrag), and text
// dragged over the pane dropped in through the pane's drop target, with a mark where it would
// land. File lists are refused, so that they reach the widgets around the pane.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QObject>
#include <QPoint>
#include <QPointer>

#include "editor/document/MOXDef.h"
#include "editor/window/DropCaret.h"
#include "editor/window/KernelDragState.h"
#include "editor/window/MOXDropTarget.h"
#include "platform/gui/DropSource.h"

namespace qm {

class TMOXControler;
class TPane;

class TPaneDragDrop {
public:
  // Runs a drag to its end: DRAGDROP_S_DROP with the effect the target chose, or
  // DRAGDROP_S_CANCEL.
  using TDragLoop = std::function<HRESULT(const std::shared_ptr<TDataObject>& data, TDropSource& source,
                                          uint32_t okEffects, uint32_t& effect)>;

  // Registers the pane's drop target. The pane, controller and drag state must outlive this
  // object; the state is the one of the controller's kernel, shared by its panes. This object
  // may be destroyed inside its own drag loop: the drag ends and the source deletes nothing.
  TPaneDragDrop(TPane& pane, TMOXControler& controler, TKernelDragState& state);
  ~TPaneDragDrop();
  // Deleted because the drop target calls back by address.
  TPaneDragDrop(const TPaneDragDrop&) = delete;
  TPaneDragDrop& operator=(const TPaneDragDrop&) = delete;

  // The desktop's drag loop unless replaced; an empty loop restores it.
  void SetDragLoop(TDragLoop loop);
  // Drags the stream selection until it is dropped or cancelled; after a move to anywhere but
  // this document the selection is deleted. Box selections are not dragged.
  void StartDrag();

  // Inserts the object's text (see DataObjectText.h) at pos as one undo step, the selection
  // cleared first; a moving drop of this kernel's own drag moves the dragged text instead.
  // True when text went in.
  bool InsertDataObject(TDataObject& data, TLinePosition pos);

  TMOXDropTarget& DropTarget() { return *target_; }
  TDropCaret& DropCaret() { return *dropCaret_; }
  // A moving drop is inserting its text.
  bool MovingDrop() const { return movingDrop_; }

private:
  // Drop target events (PaneDragDropTarget.cpp).
  void DragEnter(TDataObject* data, uint32_t keyState, uint32_t& effect, QPoint screen);
  void DragOver(TDataObject* data, uint32_t keyState, uint32_t& effect, QPoint screen);
  void DragLeave(TDropTarget* target);
  void Drop(TDataObject* data, uint32_t keyState, uint32_t& effect, QPoint screen);
  void FilterEffect(TDataObject* data, uint32_t& effect, QPoint screen, bool over);
  bool MovesIntoItself(TDataObject* data, uint32_t effect, TLinePosition pos);
  // The text position under a screen point, rows above or below the text taken as the
  // nearest row.
  TLinePosition DropPosition(QPoint screen);
  void PlaceDropCaret(TLinePosition pos);
  void HideDropCaret();

  TPane& pane_;
  TMOXControler& controler_;
  TKernelDragState& state_;
  TDragLoop dragLoop_;
  std::shared_ptr<TMOXDropTarget> target_;
  std::unique_ptr<QObject> fileListRefusal_;
  QPointer<TDropCaret> dropCaret_;
  // This pane's one show of the drop caret while a drag is over it.
  bool dropCaretShown_ = false;
  bool movingDrop_ = false;
  // This pane's drag loop is running.
  bool dragging_ = false;
  // Expires with this object, so that a drag loop it was destroyed in touches nothing of it.
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace qm
