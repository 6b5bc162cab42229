// The finder's window binding, finding, and the replace call with its private receiver.
#include "editor/window/MOXFinder.h"

#include <algorithm>

#include "editor/control/MOXKernel.h"
#include "editor/control/MOXView.h"
#include "editor/document/MOXDocument.h"

namespace qm {

TMOXFinder::TMOXFinder(TComponent* owner) : TComponent(owner) {}

TMOXFinder::~TMOXFinder() { SetMOXWindow(nullptr); }

void TMOXFinder::SetMOXWindow(TFinderWindow* window) {
  if (window == window_) return;
  CloseRunBrackets();
  RestoreUpdateHandler();
  if (window_) RemoveFreeNotification(windowComponent_);
  window_ = window;
  windowComponent_ = window ? &window->FinderComponent() : nullptr;
  searcher_.SetDocument(nullptr);
  range_.ReleaseRange();
  range_.SetDocument(nullptr);
  if (!window_) return;
  FreeNotification(windowComponent_);
  window_->Doc().AttachReader(searcher_);
  window_->Doc().AttachReader(range_);
}

void TMOXFinder::Notification(TComponent* component, TOperation operation) {
  // The window may be half destroyed: drop every pointer into it without a call.
  if (operation != TOperation::Remove || !window_ || component != windowComponent_) return;
  window_ = nullptr;
  windowComponent_ = nullptr;
  searcher_.SetDocument(nullptr);
  range_.ReleaseRange();
  range_.SetDocument(nullptr);
  savedHandler_ = {};
}

void TMOXFinder::SetSearchRange(TLinePosition startPos, TLinePosition endPos) {
  searchStart_ = startPos;
  searchEnd_ = endPos;
}

TLinePosition TMOXFinder::DocumentEnd() { return window_->Doc().Kernel().Document().EndPosition(); }

// A range set before the document shrank still bounds what is left of it.
TLinePosition TMOXFinder::Clamped(TLinePosition pos) {
  window_->Doc().Kernel().Document().ClampPosition(pos);
  return pos;
}

TLinePosition TMOXFinder::MatchEnd(TLinePosition start) {
  TLinePosition end;
  window_->Doc().Kernel().Document().MovePosition(start, searcher_.PatternLength(), end);
  return end;
}

void TMOXFinder::SelectMatch(TMOXView& view, TLinePosition start, TLinePosition end, bool forward) {
  TMOXSelectionInfo info;
  info.Mode = TSelectionMode::Stream;
  // The selection runs from SelStart to SelEnd, and the caret goes to SelEnd.
  info.SelStart = forward ? start : end;
  info.SelEnd = forward ? end : start;
  info.Caret = info.SelEnd;
  view.SetSelection(info);
  view.ScrollCaretToCenter();
}

bool TMOXFinder::FindForward(TMOXView* view, TLinePosition fromPos, TLinePosition& foundPos) {
  if (!window_ || (view && !window_->HoldsView(view))) return false;
  const TLinePosition end = UseRange ? Clamped(searchEnd_) : DocumentEnd();
  TLinePosition found;
  // The caret may stand past a row's end (free cursor); the search starts at the end.
  if (!searcher_.SearchForward(Clamped(fromPos), end, found)) return false;
  foundPos = found;
  if (view) SelectMatch(*view, found, MatchEnd(found), true);
  return true;
}

bool TMOXFinder::FindBackward(TMOXView* view, TLinePosition fromPos, TLinePosition& foundPos) {
  if (!window_ || (view && !window_->HoldsView(view))) return false;
  const TLinePosition start = UseRange ? Clamped(searchStart_) : TLinePosition{0, 0};
  TLinePosition found;
  if (!searcher_.SearchBackward(start, Clamped(fromPos), found)) return false;
  foundPos = found;
  if (view) SelectMatch(*view, found, MatchEnd(found), false);
  return true;
}

bool TMOXFinder::ReplaceForward(TMOXView* view, TLinePosition fromPos, int32_t length, const char16_t* text) {
  return Replace(kReplaceForwardMessage, view, fromPos, length, text);
}

bool TMOXFinder::ReplaceBackward(TMOXView* view, TLinePosition fromPos, int32_t length, const char16_t* text) {
  return Replace(kReplaceBackwardMessage, view, fromPos, length, text);
}

bool TMOXFinder::Replace(uint32_t message, TMOXView* view, TLinePosition fromPos, int32_t length,
                         const char16_t* text) {
  // The host's modal phase may call in again; a second run would share the request.
  if (replacing_ || !window_ || !view || !window_->HoldsView(view) || length < 0 || (length > 0 && !text)) {
    return false;
  }
  window_->Doc().Kernel().Document().CheckLinePosition(fromPos);

  struct TRunScope {
    TMOXFinder& finder;
    bool smoothScroll;
    ~TRunScope() {
      // Dropping the receiver drops a message the host never dispatched: nothing is replaced.
      finder.receiver_.reset();
      if (finder.window_) finder.window_->Doc().Kernel().Options.SmoothScroll = smoothScroll;
      finder.request_ = {};
      finder.replacing_ = false;
    }
  };
  TKernelOptions& options = window_->Doc().Kernel().Options;
  replacing_ = true;
  TRunScope scope{*this, options.SmoothScroll};
  options.SmoothScroll = false;
  receiver_ = std::make_unique<THiddenWindow>([this](TMessage& m) { ReceiverProc(m); });
  request_ = {window_, view, fromPos, std::u16string(text ? text : u"", static_cast<size_t>(length))};
  PostMessage(receiver_.get(), message);
  if (OnStartReplace) OnStartReplace(this);
  return true;
}

void TMOXFinder::ReceiverProc(TMessage& message) {
  switch (message.Msg) {
    case kReplaceForwardMessage:
    case kReplaceBackwardMessage:
      RunRanged(message.Msg == kReplaceForwardMessage);
      break;
    case kEndReplaceMessage:
      if (OnEndReplace) OnEndReplace(this);
      break;
    default:
      break;
  }
}

void TMOXFinder::DocumentDidChangeLines(TObject* sender, const TDPUpdateLine& data) {
  range_.DocumentDidChangeLines(data);
  if (savedHandler_) savedHandler_(sender, data);
}

TMOXUpdateEvent TMOXFinder::RangeHandler() { return TMOXUpdateEvent::Of<&TMOXFinder::DocumentDidChangeLines>(this); }

void TMOXFinder::RestoreUpdateHandler() {
  // A handler someone put in after ours stays.
  if (window_ && window_->UpdateHandler() == RangeHandler()) window_->UpdateHandler() = savedHandler_;
  savedHandler_ = {};
}

bool TMOXFinder::RunAlive() const {
  return window_ && window_ == request_.Window && window_->HoldsView(request_.View);
}

}  // namespace qm
