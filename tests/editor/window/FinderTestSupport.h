// Test helpers for the finder: an editor window of real panes over a kernel of fixed metrics,
// and a host whose modal phase is an event loop and whose prompt answers come from a list.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QEventLoop>

#include "editor/control/MOXControler.h"
#include "editor/control/MOXDocInterface.h"
#include "editor/control/MOXView.h"
#include "editor/window/FinderWindow.h"
#include "editor/window/MOXFinder.h"
#include "tests/editor/control/KernelTestSupport.h"

namespace qm::test {

class FinderWindowDouble : public TFinderWindow {
public:
  explicit FinderWindowDouble(int panes = 1);
  ~FinderWindowDouble() override;

  TComponent& FinderComponent() override { return *component; }
  TMOXDocInterface& Doc() override { return *doc; }
  TMOXUpdateEvent& UpdateHandler() override { return onUpdate; }
  bool HoldsView(const TMOXView* view) const override;

  TMOXView& View(int index = 0) { return *views[static_cast<size_t>(index)]; }
  void RemovePane(int index);
  // ASCII text, '\n' between lines; the undo history starts empty.
  void Load(const std::string& text);
  std::string Text();
  // The text with a stream selection bracketed '[' ']' and the caret marked '|'.
  std::string Marked(int pane = 0);

  KernelFixture fixture;
  std::unique_ptr<TMOXDocInterface> doc;
  std::vector<std::unique_ptr<TMOXControler>> controlers;
  std::vector<std::unique_ptr<TMOXView>> views;
  // The window's own handler of row changes, which counts them.
  TMOXUpdateEvent onUpdate;
  int rowChanges = 0;
  // Destroyed first, as a window's component goes before anything the finder could touch.
  std::unique_ptr<TComponent> component = std::make_unique<TComponent>();

private:
  void KernelUpdate(TObject* sender, const TDPUpdateLine& data);
  void WindowUpdate(TObject*, const TDPUpdateLine&) { ++rowChanges; }
};

class FinderHost {
public:
  // Past this many queries the host cancels, so that a run that would never end fails its
  // expectations instead of hanging the test.
  static constexpr size_t kMaxQueries = 50;

  explicit FinderHost(TMOXFinder& finder, FinderWindowDouble& window);

  // Answers taken in order; when none are left, whenEmpty.
  std::deque<uint16_t> answers;
  uint16_t whenEmpty = kQueryNone;
  // Whether the modal phase runs an event loop; without one no message is dispatched.
  bool modal = true;
  // Called inside the modal phase before its loop, and inside each query before it answers.
  std::function<void()> atStart;
  std::function<void()> atQuery;

  int starts = 0;
  int ends = 0;
  int locks = 0;
  int unlocks = 0;
  int changeAlls = 0;
  // The window as each query saw it.
  std::vector<std::string> queried;
  std::vector<std::pair<int32_t, int32_t>> progress;

private:
  void StartReplace(TObject* sender);
  void EndReplace(TObject* sender);
  void Query(TObject* sender, uint16_t& button);
  void Progress(TObject*, int32_t pos, int32_t max) { progress.emplace_back(pos, max); }
  void ChangeAll(TObject*) { ++changeAlls; }
  void Lock(TObject*) { ++locks; }
  void Unlock(TObject*) { ++unlocks; }

  TMOXFinder& finder_;
  FinderWindowDouble& window_;
  QEventLoop* loop_ = nullptr;
};

std::u16string Widen(std::string_view text);

}  // namespace qm::test

namespace qm::test {

// A window with one pane, a finder on it and its host.
struct FinderBench {
  explicit FinderBench(const std::string& text, int panes = 1);
  void Pattern(std::string_view pattern);
  bool Replace(bool backward, TLinePosition from, std::string_view text);

  std::unique_ptr<FinderWindowDouble> window;
  TMOXFinder finder;
  FinderHost host;
};

}  // namespace qm::test
