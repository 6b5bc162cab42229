// The replace loop the finder's private receiver runs inside the host's modal phase: without a
// prompt every match is replaced as one undo step with progress reports; with one the host
// answers for each match.
#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>

#include "editor/control/MOXKernel.h"
#include "editor/control/MOXView.h"
#include "editor/document/MOXDocument.h"
#include "editor/window/MOXFinder.h"

namespace qm {

namespace {

// While everything is replaced the application's messages are dispatched this often: often
// enough for the cancel button and the progress bar, seldom enough that the screen is not
// composed again for every replacement, which cost far more than the replacement itself.
constexpr std::chrono::milliseconds kEventInterval{100};

}  // namespace

class TMOXFinder::TReplaceRun {
public:
  TReplaceRun(TMOXFinder& finder, bool forward)
      : finder_(finder), request_(finder.request_), forward_(forward), pos_(request_.FromPos) {
    finder_.run_ = this;
  }

  // Whatever ends the loop, an open all-at-once bracket is closed while the window is there,
  // even when the pane went away, and the host hears the end.
  ~TReplaceRun() {
    if (finder_.window_ == request_.Window) CloseAll();
    finder_.run_ = nullptr;
    PostMessage(finder_.receiver_.get(), kEndReplaceMessage);
  }

  void CloseAll() {
    if (!all_) return;
    all_ = false;
    if (finder_.OnUnlockUpdate) finder_.OnUnlockUpdate(&finder_);
    Doc().EndUndoGroup();
    Doc().EndUpdate();
  }

  void Run() {
    if (!finder_.PromptOnReplace) BeginAll(pos_.Index);
    const bool single = !finder_.ReplaceAll;
    while (finder_.RunAlive()) {
      if (all_) {
        DispatchEventsWhenDue();
        if (!finder_.RunAlive() || !Search() || !ReplaceOne()) return;
        uint16_t button = kQueryNone;
        if (finder_.OnQueryReplace) finder_.OnQueryReplace(&finder_, button);
        if (button != kQueryNone || single) return;
      } else {
        if (!Search()) return;
        finder_.SelectMatch(*request_.View, match_, matchEnd_, forward_);
        switch (Ask()) {
          case kQueryYes:
            if (!ReplaceOne() || single) return;
            break;
          case kQueryNo:
            pos_ = forward_ ? matchEnd_ : match_;
            if (single) return;
            break;
          case kQueryAll:
            if (!ReplaceOne()) return;
            BeginAll(match_.Index);
            break;
          default:
            return;
        }
      }
    }
  }

private:
  using TClock = std::chrono::steady_clock;

  TMOXDocInterface& Doc() { return request_.Window->Doc(); }

  // The first call dispatches at once, later ones once the interval has passed.
  void DispatchEventsWhenDue() {
    const TClock::time_point now = TClock::now();
    if (dispatched_ && now - lastDispatch_ < kEventInterval) return;
    QCoreApplication::processEvents();
    dispatched_ = true;
    lastDispatch_ = TClock::now();
  }

  void BeginAll(int32_t firstRow) {
    Doc().BeginUpdate();
    firstRow_ = firstRow;
    if (finder_.OnChangeAllReplace) finder_.OnChangeAllReplace(&finder_);
    Doc().BeginUndoGroup();
    all_ = true;
    if (finder_.OnLockUpdate) finder_.OnLockUpdate(&finder_);
  }

  // The next match from the current position towards the bound, with progress in all mode.
  bool Search() {
    TTextSearcher& searcher = finder_.searcher_;
    const bool ranged = finder_.UseRange && finder_.range_.InUse();
    if (forward_) {
      const TLinePosition end = ranged ? finder_.range_.EndPos() : finder_.DocumentEnd();
      if (!searcher.SearchForward(pos_, end, match_)) return false;
      if (all_ && finder_.OnReplaceProgress) finder_.OnReplaceProgress(&finder_, match_.Index - firstRow_, end.Index - firstRow_);
    } else {
      const TLinePosition start = ranged ? finder_.range_.StartPos() : TLinePosition{0, 0};
      if (!searcher.SearchBackward(start, pos_, match_)) return false;
      if (all_ && finder_.OnReplaceProgress) finder_.OnReplaceProgress(&finder_, firstRow_ - match_.Index, firstRow_ - start.Index);
    }
    matchEnd_ = finder_.MatchEnd(match_);
    return true;
  }

  // False when the window refused the replacement (write protection, a load): searching on
  // would find the same match again and again.
  bool ReplaceOne() {
    TMOXView& view = *request_.View;
    // The text before the match stays, but its rows may wrap anew: keep its place by line.
    const TEditPlace before = view.Controler().PlaceOf(match_);
    const std::u16string& text = request_.Text;
    if (!view.ReplaceText(match_, matchEnd_, static_cast<int32_t>(text.size()), text.data())) return false;
    if (forward_) {
      TMOXSelectionInfo info;
      view.GetSelection(info);
      pos_ = info.Caret;
    } else {
      // Going on from the caret after the inserted text would find a match inside it again
      // ("x" by "xx") and never end.
      pos_ = view.Controler().PositionOf(before);
    }
    return true;
  }

  // Waits for the host's answer while dispatching the application's messages.
  uint16_t Ask() {
    uint16_t button = kQueryNone;
    // The first pass only takes what is queued; an answer of 0 waits for the next message,
    // which the host needs to learn the user's choice.
    auto flags = QEventLoop::AllEvents;
    while (button == kQueryNone && !QCoreApplication::closingDown()) {
      QCoreApplication::processEvents(flags);
      if (!finder_.RunAlive()) return kQueryCancel;
      // A host without an answer to give can only cancel.
      if (!finder_.OnQueryReplace) return kQueryCancel;
      finder_.OnQueryReplace(&finder_, button);
      flags = QEventLoop::WaitForMoreEvents;
    }
    return finder_.RunAlive() ? button : static_cast<uint16_t>(kQueryCancel);
  }

  TMOXFinder& finder_;
  const TReplaceRequest& request_;
  const bool forward_;
  TLinePosition pos_;
  TLinePosition match_;
  TLinePosition matchEnd_;
  int32_t firstRow_ = 0;
  bool all_ = false;
  bool dispatched_ = false;
  TClock::time_point lastDispatch_;
};

void TMOXFinder::CloseRunBrackets() {
  if (run_ && window_ == request_.Window) run_->CloseAll();
}

void TMOXFinder::RunRanged(bool forward) {
  if (!RunAlive()) return;
  if (!UseRange) {
    TReplaceRun(*this, forward).Run();
    return;
  }
  struct THandlerScope {
    TMOXFinder& finder;
    ~THandlerScope() {
      finder.RestoreUpdateHandler();
      finder.range_.ReleaseRange();
    }
  };
  savedHandler_ = window_->UpdateHandler();
  THandlerScope scope{*this};
  window_->UpdateHandler() = RangeHandler();
  range_.SetRange(Clamped(searchStart_), Clamped(searchEnd_));
  TReplaceRun(*this, forward).Run();
}

}  // namespace qm
