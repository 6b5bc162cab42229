// The target side of a drag: checks the dragged object against the formats it accepts,
// chooses the drop effect from the modifier keys and tells its owner through four events.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QPoint>

#include "platform/gui/DataObject.h"
#include "platform/rtl/Method.h"

namespace qm {

class TDropTarget {
public:
  // (data object, key state MK_*, effect in and out, screen point)
  using TDragEvent = TMethod<void(TDataObject*, uint32_t, uint32_t&, QPoint)>;
  using TLeaveEvent = TMethod<void(TDropTarget*)>;

  explicit TDropTarget(std::vector<TFormatEtc> accepted);
  virtual ~TDropTarget();
  // Deleted so that one target follows one drag at a time.
  TDropTarget(const TDropTarget&) = delete;
  TDropTarget& operator=(const TDropTarget&) = delete;

  bool AcceptCopy = false;
  bool AcceptLink = false;
  bool AcceptMove = false;
  TDragEvent OnDragEnter;
  TDragEvent OnDragOver;
  TLeaveEvent OnDragLeave;
  TDragEvent OnDrop;

  // effect comes in as what the source allows and goes out as the chosen effect; all answer S_OK.
  virtual HRESULT DragEnter(const std::shared_ptr<TDataObject>& data, uint32_t keyState, QPoint point,
                            uint32_t& effect);
  virtual HRESULT DragOver(uint32_t keyState, QPoint point, uint32_t& effect);
  virtual HRESULT DragLeave();
  virtual HRESULT Drop(const std::shared_ptr<TDataObject>& data, uint32_t keyState, QPoint point, uint32_t& effect);
  // Ctrl+Shift links, Ctrl copies, Shift moves, each falling back to what else is accepted;
  // otherwise the effect passed in.
  virtual uint32_t ChooseEffect(uint32_t keyState, uint32_t effect);

  // The object being dragged over the target, when one of its formats is accepted.
  TDataObject* Current() const { return current_.get(); }
  const std::vector<TFormatEtc>& Accepted() const { return accepted_; }

private:
  void Choose(uint32_t keyState, QPoint point, uint32_t& effect, const TDragEvent& event);

  std::vector<TFormatEtc> accepted_;
  std::shared_ptr<TDataObject> current_;
};

}  // namespace qm
