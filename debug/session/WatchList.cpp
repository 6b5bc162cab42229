/*
 * Keeps the watch list and the debugger module's copy of it in step and applies the module's
 * answers. A watch is known to the module by its position, so each change is made and sent under
 * the list lock, in the same order on both sides. Answers travel back through the GUI call queue
 * to ApplyResult, which hands them to a list item or to the quick watch. Methods holding the lock
 * call others that take it again, so ListLock must allow the same thread to enter twice.
 */
#include "debug/session/WatchList.h"

#include <mutex>

#include "debug/DebugFrame.h"
#include "platform/os/GuiCallQueue.h"

namespace qm {

TWatchList::TWatchList() : quickWatch_(*this), alive_(std::make_shared<TWatchList*>(this)) { SetName("Watchs"); }

TWatchList::~TWatchList() = default;

// Encoding here also records which code was used, so RefreshWatches sends the item again only if
// its bytes would differ. The frame is appended rather than sent, letting callers join several
// into one transfer.
void TWatchList::AddWatchCommand(std::string& frames, TWatchListItem& item) {
  frames += TDebugCommand(kCommandAddWatch)
                .Integer(item.KindCode())
                .Integer(item.enabled_ ? 1 : 0)
                .Text(item.ExpressionBytes(defaultCharCode_))
                .Bytes();
}

TWatchListItem* TWatchList::AddWatch(std::u16string expression, bool enabled, TCharCode resultCharCode,
                                     TCharCode charCode, TWatchStyle style) {
  std::lock_guard guard(ListLock());
  items_.push_back(std::make_unique<TWatchListItem>(*this));
  TWatchListItem* item = items_.back().get();
  item->SetValues(std::move(expression), resultCharCode, charCode, style);
  item->enabled_ = enabled;
  // While loading, one NotifyReloaded at the end stands for the single additions.
  if (!loading_) NotifyAdded(item);
  NotifyChange();
  if (Active()) {
    std::string frames;
    AddWatchCommand(frames, *item);
    // The new item is the last one, so its position is Count() - 1. This frame must follow the add
    // frame, which creates that position in the module.
    if (autoEvaluate_ && enabled) frames += TDebugCommand(kCommandGetOneWatch).Integer(Count() - 1).Bytes();
    SendFrames(frames);
  }
  return item;
}

void TWatchList::DeleteWatch(int32_t index) {
  std::lock_guard guard(ListLock());
  if (index < 0 || index >= Count()) return;
  // The item is taken out of the vector but kept alive until the method returns, because
  // NotifyDeleted still receives its address. Later watches move down one place; deleting 1 of 0,
  // 1, 2 turns 2 into 1, and the delete command does the same in the module.
  std::unique_ptr<TWatchListItem> item = std::move(items_[static_cast<size_t>(index)]);
  items_.erase(items_.begin() + index);
  NotifyDeleted(item.get());
  NotifyChange();
  if (Active()) Send(TDebugCommand(kCommandDeleteWatch).Integer(index));
}

void TWatchList::Clear() {
  std::lock_guard guard(ListLock());
  if (items_.empty()) return;
  items_.clear();
  NotifyCleared();
  NotifyChange();
  if (Active()) Send(TDebugCommand(kCommandClearWatches));
}

int32_t TWatchList::IndexOf(const TWatchListItem& item) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].get() == &item) return i;
  return -1;
}

void TWatchList::SetWatch(TWatchListItem& item, std::u16string expression, bool enabled, TCharCode resultCharCode,
                          TCharCode charCode, TWatchStyle style) {
  {
    std::lock_guard guard(ListLock());
    item.SetValues(std::move(expression), resultCharCode, charCode, style);
    item.enabled_ = enabled;
  }
  WatchChanged(item);
}

void TWatchList::SetEnabled(TWatchListItem& item, bool value) {
  {
    std::lock_guard guard(ListLock());
    // An unchanged value returns before the result is cleared, so the shown value survives and
    // nothing is sent.
    if (item.enabled_ == value) return;
    item.enabled_ = value;
    item.ClearResult();
  }
  WatchChanged(item);
}

void TWatchList::WatchChanged(TWatchListItem& item) {
  std::lock_guard guard(ListLock());
  NotifyChange();
  if (!Active()) return;
  const int32_t index = IndexOf(item);
  // An item that is not in the list has no position to send, so only the change notice goes out.
  if (index < 0) return;
  // The update goes first, so that the value asked for next is that of the new expression.
  UpdateWatch(item, index);
  if (autoEvaluate_ && item.enabled_) Send(TDebugCommand(kCommandGetOneWatch).Integer(index));
}

void TWatchList::UpdateWatch(TWatchListItem& item, int32_t index) {
  std::lock_guard guard(ListLock());
  if (index < 0) index = IndexOf(item);
  if (index < 0 || !Active()) return;
  Send(TDebugCommand(kCommandUpdateWatch)
           .Integer(index)
           .Integer(item.KindCode())
           .Integer(item.enabled_ ? 1 : 0)
           .Text(item.ExpressionBytes(defaultCharCode_)));
}

void TWatchList::SetAutoEvaluate(bool value) {
  if (autoEvaluate_ == value) return;
  autoEvaluate_ = value;
  // Switching on during a session asks for the values at once instead of leaving them for the next
  // break. Switching off sends nothing.
  if (Active() && value) Send(TDebugCommand(kCommandGetWatches));
}

void TWatchList::ClearResults() {
  {
    std::lock_guard guard(ListLock());
    for (const auto& item : items_) item->ClearResult();
  }
  NotifyChange();
}

void TWatchList::RefreshWatches() {
  // Shift_JIS stays in force when no handler is set or the handler leaves the code alone.
  TCharCode code = TCharCode::ccSJIS;
  if (OnGetCharCode) OnGetCharCode(code);
  std::lock_guard guard(ListLock());
  defaultCharCode_ = code;
  for (int32_t i = 0; i < Count(); ++i) {
    TWatchListItem& item = Items(i);
    // With the default going from Shift_JIS to UTF-8, a watch left at ccUnknown is sent again,
    // while one with its own code and valid bytes is skipped. UpdateWatch re-encodes with the new
    // default, which is why defaultCharCode_ is set before the loop.
    if (!item.ExpressionBytesValid() ||
        (item.CharCode() == TCharCode::ccUnknown && item.ExpressionBytesCode() != defaultCharCode_))
      UpdateWatch(item, i);
  }
  // Asked after the updates, so the module evaluates the new bytes.
  if (autoEvaluate_ && !items_.empty() && Active()) Send(TDebugCommand(kCommandGetWatches));
}

void TWatchList::SendAll() {
  std::lock_guard guard(ListLock());
  std::string frames;
  // Sent in list order, because the module's positions follow from the order of the add frames.
  for (const auto& item : items_) AddWatchCommand(frames, *item);
  SendFrames(frames);
}

void TWatchList::SetActive(bool value) {
  // A quick watch left unanswered by an earlier session must not make the next session's
  // answers look late.
  if (value) quickSent_ = quickAnswered_ = 0;
  TDbgObject::SetActive(value);
}

void TWatchList::ModuleDidEvaluateWatch(const TWatchResultRecord& record) {
  const TWatchResultState state = ResultStateOfType(record.type);
  // A type the list does not know carries no reason worth showing.
  std::string value = state == TWatchResultState::NotAvailable ? std::string() : std::string(record.value);
  // The closure owns its copy of the value, since it runs later than this call and perhaps on
  // another thread.
  GuiCallQueue().Queue([alive = std::weak_ptr<TWatchList*>(alive_), index = record.index, state,
                        value = std::move(value)] {
    if (const auto list = alive.lock()) (*list)->ApplyResult(index, state, value);
  });
}

void TWatchList::ModuleDidFailWatch(int32_t index, std::string_view message) {
  GuiCallQueue().Queue([alive = std::weak_ptr<TWatchList*>(alive_), index, message = std::string(message)] {
    if (const auto list = alive.lock()) (*list)->ApplyResult(index, TWatchResultState::NotAvailable, message);
  });
}

void TWatchList::ApplyResult(int32_t index, TWatchResultState state, const std::string& value) {
  if (index < 0) {
    // A late answer is counted but not stored, so it cannot pass for the result of the quick watch
    // now waiting.
    if (TakeQuickAnswer()) quickWatch_.SetResult(state, value);
    return;
  }
  bool notify = false;
  {
    std::lock_guard guard(ListLock());
    // The list may have shrunk between the module's answer and this call.
    if (index >= Count()) return;
    TWatchListItem& item = Items(index);
    const bool before = item.Changed();
    const bool now = item.SetResult(state, value);
    item.SetChanged(now);
    // A notice is also due when the mark goes out: if "5" becomes "6" and then stays "6", the
    // second answer is no change, but the item must stop showing as changed.
    notify = before || now;
  }
  if (notify) NotifyChange();
}

void TWatchList::SendQuickWatch(TQuickWatch& watch) {
  // Counted before sending, so the answer always finds its request already counted.
  ++quickSent_;
  Send(TDebugCommand(kCommandQuickWatch).Integer(watch.KindCode()).Text(watch.ExpressionBytes(defaultCharCode_)));
}

bool TWatchList::TakeQuickAnswer() {
  if (quickAnswered_ >= quickSent_) return false;  // nothing asked: not ours
  // Only the answer to the latest request is accepted. With two sent and none answered, the first
  // answer makes 1 of 2 and is dropped, the second makes 2 of 2 and is taken.
  return ++quickAnswered_ == quickSent_;
}

}  // namespace qm
