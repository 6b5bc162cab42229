// Test helpers for the finder.
#include "tests/editor/window/FinderTestSupport.h"

#include <algorithm>

#include <QTimer>

namespace qm::test {

// Each pass adds one controller, laid out at 800 by 160, and one view built on it, so the same
// index in both vectors names one pane.
FinderWindowDouble::FinderWindowDouble(int panes) {
  doc = std::make_unique<TMOXDocInterface>(*fixture.kernel);
  for (int i = 0; i < panes; ++i) {
    controlers.push_back(std::make_unique<TMOXControler>(*fixture.kernel));
    controlers.back()->UpdateLayout(800, 160);
    views.push_back(std::make_unique<TMOXView>(*controlers.back()));
  }
  // The kernel's hook stays on KernelUpdate, which calls whatever onUpdate holds at that moment.
  // UpdateHandler hands out onUpdate by reference, so another handler can stand in for
  // WindowUpdate without touching the kernel.
  fixture.kernel->UpdateHook = TMOXUpdateEvent::Of<&FinderWindowDouble::KernelUpdate>(this);
  onUpdate = TMOXUpdateEvent::Of<&FinderWindowDouble::WindowUpdate>(this);
}

FinderWindowDouble::~FinderWindowDouble() {
  component.reset();
  // The hook points into this object. The fixture is declared first and so dies last, and without
  // this line an update raised while the panes go would reach a half destroyed window.
  fixture.kernel->UpdateHook = {};
}

void FinderWindowDouble::KernelUpdate(TObject* sender, const TDPUpdateLine& data) {
  if (onUpdate) onUpdate(sender, data);
}

bool FinderWindowDouble::HoldsView(const TMOXView* view) const {
  // Only addresses are compared, so the pointer asked about may belong to a view that RemovePane
  // has already destroyed.
  return std::any_of(views.begin(), views.end(), [view](const auto& held) { return held.get() == view; });
}

void FinderWindowDouble::RemovePane(int index) {
  // The view goes before the controller it was built on. Panes behind the index move down by one.
  views.erase(views.begin() + index);
  controlers.erase(controlers.begin() + index);
}

std::u16string Widen(std::string_view text) { return {text.begin(), text.end()}; }

void FinderWindowDouble::Load(const std::string& text) {
  fixture.SetText(Widen(text));
  // Clearing has to follow SetText, or the load itself could stay in the history.
  fixture.kernel->Recorder().Clear();
  for (auto& controler : controlers) controler->SetSelection({});
}

std::string FinderWindowDouble::Text() {
  const std::u16string text = fixture.Text();
  return {text.begin(), text.end()};
}

std::string FinderWindowDouble::Marked(int pane) {
  TMOXSelectionInfo info;
  View(pane).GetSelection(info);
  const std::string text = Text();
  std::string out;
  TLinePosition at;
  // Runs before each character and once more after the last, so that a position at the end of the
  // text is marked too. For "ab\nc" with a stream selection from row 0, offset 1 to row 1, offset
  // 0 and the caret at its end, the result is "a[b\n|]c".
  auto marks = [&]() {
    if (info.Mode == TSelectionMode::Stream && at == info.SelStart) out += '[';
    if (at == info.Caret) out += '|';
    if (info.Mode == TSelectionMode::Stream && at == info.SelEnd) out += ']';
  };
  for (char ch : text) {
    marks();
    out += ch;
    if (ch == '\n') {
      ++at.Index;
      at.Offset = 0;
    } else {
      ++at.Offset;
    }
  }
  marks();
  return out;
}

FinderHost::FinderHost(TMOXFinder& finder, FinderWindowDouble& window) : finder_(finder), window_(window) {
  finder.OnStartReplace = TNotifyEvent::Of<&FinderHost::StartReplace>(this);
  finder.OnEndReplace = TNotifyEvent::Of<&FinderHost::EndReplace>(this);
  finder.OnQueryReplace = TQueryReplaceEvent::Of<&FinderHost::Query>(this);
  finder.OnReplaceProgress = TReplaceProgressEvent::Of<&FinderHost::Progress>(this);
  finder.OnChangeAllReplace = TNotifyEvent::Of<&FinderHost::ChangeAll>(this);
  finder.OnLockUpdate = TNotifyEvent::Of<&FinderHost::Lock>(this);
  finder.OnUnlockUpdate = TNotifyEvent::Of<&FinderHost::Unlock>(this);
}

void FinderHost::StartReplace(TObject*) {
  ++starts;
  if (atStart) atStart();
  if (!modal) return;
  QEventLoop loop;
  loop_ = &loop;
  // Only so that a broken finder fails the test instead of hanging it.
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  // The loop is a local of this call, so the pointer is cleared before it dies and a later
  // EndReplace finds nothing to quit.
  loop_ = nullptr;
}

void FinderHost::EndReplace(TObject*) {
  ++ends;
  if (loop_) loop_->quit();
}

void FinderHost::Query(TObject*, uint16_t& button) {
  // Marked needs a pane, so after the last one is removed the plain text is recorded instead.
  queried.push_back(finder_.PromptOnReplace && window_.views.size() > 0 ? window_.Marked() : window_.Text());
  if (atQuery) atQuery();
  // This query is already in the list, so the 51st is the first to be cancelled, whatever answers
  // are left.
  if (queried.size() > kMaxQueries) {
    button = kQueryCancel;
  } else if (answers.empty()) {
    button = whenEmpty;
  } else {
    button = answers.front();
    answers.pop_front();
  }
  // A host that has no answer yet learns it from a later message.
  if (button == kQueryNone) QTimer::singleShot(0, [] {});
}

}  // namespace qm::test

namespace qm::test {

FinderBench::FinderBench(const std::string& text, int panes)
    : window(std::make_unique<FinderWindowDouble>(panes)), host(finder, *window) {
  window->Load(text);
  finder.SetMOXWindow(window.get());
}

void FinderBench::Pattern(std::string_view pattern) {
  const std::u16string wide = Widen(pattern);
  finder.SetFindText(wide.data(), static_cast<int32_t>(wide.size()));
}

bool FinderBench::Replace(bool backward, TLinePosition from, std::string_view text) {
  const std::u16string wide = Widen(text);
  const auto length = static_cast<int32_t>(wide.size());
  TMOXView* view = &window->View();
  return backward ? finder.ReplaceBackward(view, from, length, wide.data())
                  : finder.ReplaceForward(view, from, length, wide.data());
}

}  // namespace qm::test
