/*
 * Holds a fixed name and caption and a replaceable maker for each kind of tool window, in arrays
 * indexed by the kind's number. MakeToolWindow runs the registered maker or falls back to a plain
 * window, then gives the result its identity and completes it. Registering a maker affects only
 * windows made afterwards.
 */
#include "ide/mainform/ToolWindowKinds.h"

#include <utility>

#include "resources/MainFormTexts.h"
#include "ui/BaseToolWindow.h"

namespace qm {

namespace {

struct TToolWindowText {
  const char* name;
  const char* caption;
};

constexpr size_t kKindCount = kToolWindowCreationOrder.size();

// Indexed by the kind's number.
constexpr std::array<TToolWindowText, kKindCount> kTexts = [] {
  std::array<TToolWindowText, kKindCount> texts{};
  auto set = [&](TToolWindowKind kind, const char* name, const char* caption) {
    // The index is unchecked, but this runs at compile time: a kind numbered 7 or more would stop
    // the build. A kind without a set call would keep null texts.
    texts[static_cast<size_t>(kind)] = {name, caption};
  };
  set(TToolWindowKind::CodeExplorer, "CodeExplore", kTextCodeExploreCaption);
  set(TToolWindowKind::Messages, "MessageWindow", kTextMessageWindowCaption);
  set(TToolWindowKind::Project, "ProjectWindow", kTextProjectWindowCaption);
  set(TToolWindowKind::Watches, "WatchWindow", kTextWatchWindowCaption);
  set(TToolWindowKind::Breakpoints, "BreakPointWindow", kTextBreakPointWindowCaption);
  set(TToolWindowKind::CGIQueue, "CGICueWindow", kTextCGICueWindowCaption);
  set(TToolWindowKind::WindowBar, "WinBarWindow", kTextWinBarWindowCaption);
  return texts;
}();

// A local static is built on first use, so makers can be registered at any point of the start-up.
std::array<TToolWindowMaker, kKindCount>& Makers() {
  static std::array<TToolWindowMaker, kKindCount> makers;
  return makers;
}

size_t IndexOf(TToolWindowKind kind) {
  const auto index = static_cast<size_t>(kind);
  // Numbers outside the table fall back to entry 0: with seven kinds, 6 stays 6 and 7 becomes 0.
  return index < kKindCount ? index : 0;
}

}  // namespace

const char* ToolWindowName(TToolWindowKind kind) { return kTexts[IndexOf(kind)].name; }

const char* ToolWindowCaption(TToolWindowKind kind) { return kTexts[IndexOf(kind)].caption; }

void SetToolWindowMaker(TToolWindowKind kind, TToolWindowMaker maker) { Makers()[IndexOf(kind)] = std::move(maker); }

TBaseToolWindow* MakeToolWindow(TToolWindowKind kind, TComponent* owner) {
  const TToolWindowMaker& maker = Makers()[IndexOf(kind)];
  TBaseToolWindow* window = maker ? maker(owner) : new TBaseToolWindow(owner);
  // A maker may decline by returning null, as the project window's does without editor plumbing;
  // the plain window then stands in.
  if (!window) window = new TBaseToolWindow(owner);
  // Its stored values are keyed by the name, which must be set before the window tells the
  // station of its creation.
  window->SetName(ToolWindowName(kind));
  window->setObjectName(ToolWindowName(kind));
  window->SetCaption(QString::fromUtf8(ToolWindowCaption(kind)));
  window->hide();
  window->AfterConstruction();
  return window;
}

}  // namespace qm
