// Finds and replaces text in one editor window. A replace call posts itself a message and
// hands control to the host's modal phase (OnStartReplace); the replacements run when the host
// dispatches that message, and OnEndReplace tells the host to end its phase.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/document/MOXDef.h"
#include "editor/window/FinderWindow.h"
#include "editor/search/BMTextSearcher.h"
#include "editor/search/SearchRange.h"
#include "foundation/NotifyStore.h"
#include "platform/gui/Message.h"
#include "platform/rtl/Component.h"

namespace qm {

class TMOXView;

// The host's answer to a replacement prompt; 0 means none yet.
enum TQueryButton : uint16_t {
  kQueryNone = 0,
  kQueryCancel = 2,
  kQueryYes = 6,
  kQueryNo = 7,
  kQueryAll = 8,
};

using TQueryReplaceEvent = TMethod<void(TObject* sender, uint16_t& queryButton)>;
using TReplaceProgressEvent = TMethod<void(TObject* sender, int32_t progressPos, int32_t maxPos)>;

class TMOXFinder : public TComponent {
public:
  // The private receiver's messages.
  static constexpr uint32_t kReplaceForwardMessage = WM_USER + 100;
  static constexpr uint32_t kReplaceBackwardMessage = WM_USER + 101;
  static constexpr uint32_t kEndReplaceMessage = WM_USER + 102;

  explicit TMOXFinder(TComponent* owner = nullptr);
  // Not while a replace run is going: the run lives on the finder's stack frames.
  ~TMOXFinder() override;

  TFinderWindow* MOXWindow() const { return window_; }
  // Attaches the searcher and the range to the window's document; null detaches. The finder
  // lets go of the window by itself when the window's component is destroyed.
  void SetMOXWindow(TFinderWindow* window);

  bool MatchCase() const { return searcher_.MatchCase(); }
  void SetMatchCase(bool value) { searcher_.SetMatchCase(value); }
  bool WholeWord() const { return searcher_.WholeWord(); }
  void SetWholeWord(bool value) { searcher_.SetWholeWord(value); }
  // A length of 0 or less leaves no pattern, which finds nothing.
  void SetFindText(const char16_t* text, int32_t length) { searcher_.SetPattern(text, length); }
  void SetSearchRange(TLinePosition startPos, TLinePosition endPos);
  TLinePosition SearchStart() const { return searchStart_; }
  TLinePosition SearchEnd() const { return searchEnd_; }

  // Searches bounded by the search range instead of the whole document.
  bool UseRange = false;
  // Ask the host (OnQueryReplace) before each replacement.
  bool PromptOnReplace = false;
  // Go on after the first replacement.
  bool ReplaceAll = false;

  // On success with a view (one of the window's), the match is selected, its end the caret,
  // and centred. False without a window, a pattern or a match, or for another window's view;
  // a fromPos outside the document raises EMOXDocumentError.
  bool FindForward(TMOXView* view, TLinePosition fromPos, TLinePosition& foundPos);
  // As FindForward, the match's start the caret.
  bool FindBackward(TMOXView* view, TLinePosition fromPos, TLinePosition& foundPos);

  // One replace run with length units of text (copied). False, with nothing done, while another
  // run is going, without a window, for a view that is not one of the window's, or for a
  // negative length or a missing text; a fromPos outside the document raises EMOXDocumentError.
  bool ReplaceForward(TMOXView* view, TLinePosition fromPos, int32_t length, const char16_t* text);
  bool ReplaceBackward(TMOXView* view, TLinePosition fromPos, int32_t length, const char16_t* text);
  bool Replacing() const { return replacing_; }

  TNotifyEvent OnChangeAllReplace;
  TNotifyEvent OnEndReplace;
  TNotifyEvent OnLockUpdate;
  TQueryReplaceEvent OnQueryReplace;
  TReplaceProgressEvent OnReplaceProgress;
  TNotifyEvent OnStartReplace;
  TNotifyEvent OnUnlockUpdate;

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  struct TReplaceRequest {
    TFinderWindow* Window = nullptr;
    TMOXView* View = nullptr;
    TLinePosition FromPos;
    std::u16string Text;
  };
  class TReplaceRun;

  bool Replace(uint32_t message, TMOXView* view, TLinePosition fromPos, int32_t length, const char16_t* text);
  void ReceiverProc(TMessage& message);
  // Runs the loop, with the range following the document when UseRange is set.
  void RunRanged(bool forward);
  void DocumentDidChangeLines(TObject* sender, const TDPUpdateLine& data);
  TMOXUpdateEvent RangeHandler();
  // Closes the update and undo brackets a run holds open on the window, before it lets go of it.
  void CloseRunBrackets();
  // Gives the window back the handler a ranged run took the place of.
  void RestoreUpdateHandler();
  // The selection of a match, caret at its end forward and at its start backward, centred.
  void SelectMatch(TMOXView& view, TLinePosition start, TLinePosition end, bool forward);
  TLinePosition MatchEnd(TLinePosition start);
  TLinePosition DocumentEnd();
  TLinePosition Clamped(TLinePosition pos);
  // The run's window and view are still there.
  bool RunAlive() const;

  TFinderWindow* window_ = nullptr;
  TComponent* windowComponent_ = nullptr;
  TBMTextSearcher searcher_;
  TLinePosition searchStart_;
  TLinePosition searchEnd_;
  TSearchRange range_;
  TMOXUpdateEvent savedHandler_;
  std::unique_ptr<THiddenWindow> receiver_;
  TReplaceRequest request_;
  bool replacing_ = false;
  TReplaceRun* run_ = nullptr;
};

}  // namespace qm
