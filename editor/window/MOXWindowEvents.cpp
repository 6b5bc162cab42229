// The editor window's published events: what the kernel, the document and the panes report.
#include <cstdio>

#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindow.h"

namespace qm {

// Passes what the kernel, its document and the panes report on to the handlers a host has
// assigned, with this window as the sender. BindKernel points the kernel's hooks at methods here,
// which drop the kernel's own sender and fire the matching event. Two hooks also do work for the
// window itself: a font change sets the minimum pane height, and a query for the gauge frame is
// answered from the border. ReportEventFailure is where GuardEvent's caught exceptions end, as a
// line on stderr.
void ReportEventFailure(const char* what, const char* why) {
  // why is null when the thrown object was no std::exception; it has its own format because %s
  // must not be given a null pointer.
  if (why)
    std::fprintf(stderr, "quarnel: editor %s failed: %s\n", what, why);
  else
    std::fprintf(stderr, "quarnel: editor %s failed\n", what);
}

// The hooks hold this window's address, so the kernel must not fire them once the window is gone.
void TMOXWindow::BindKernel() {
  TMOXKernel& kernel = *kernel_;
  kernel.NotifyHook = TKernelListener::Of<&TMOXWindow::KernelNotified>(this);
  kernel.InfoHook = TKernelInfoHook::Of<&TMOXWindow::KernelQueried>(this);
  kernel.UndoChangeHook = TNotifyEvent::Of<&TMOXWindow::UndoChanged>(this);
  kernel.BeginUpdateHook = TMOXBeginUpdateEvent::Of<&TMOXWindow::UpdateBegun>(this);
  kernel.UpdateHook = TMOXUpdateEvent::Of<&TMOXWindow::LineUpdated>(this);
  kernel.EndUpdateHook = TNotifyEvent::Of<&TMOXWindow::UpdateEnded>(this);
  kernel.AnalyzeHook = TMOXAnalyzeEvent::Of<&TMOXWindow::LineAnalyzed>(this);
  kernel.Document().OnIO = TDocumentIOEvent::Of<&TMOXWindow::DocumentIO>(this);
  kernel.HotspotQueryHook = TKernelHotspotQuery::Of<&TMOXWindow::HotspotQueried>(this);
  kernel.ClickHotspotHook = TKernelClickHotspot::Of<&TMOXWindow::HotspotClicked>(this);
  kernel.ClickViewHook = TKernelClickView::Of<&TMOXWindow::ViewClicked>(this);
  kernel.NumberClickHook = TKernelNumberClick::Of<&TMOXWindow::NumberClicked>(this);
}

// Without a handler nothing under the pointer is a link.
void TMOXWindow::HotspotQueried(TObject*, int32_t x, int32_t y, bool& hotspot, TLinePosition& start,
                                TLinePosition& end) {
  // Cleared before the call, so a handler that returns without touching hotspot also answers no;
  // start and end then keep the caller's values.
  hotspot = false;
  if (OnQueryHotspot) OnQueryHotspot(this, x, y, hotspot, start, end);
}

void TMOXWindow::HotspotClicked(TObject*, TLinePosition start, TLinePosition end) {
  if (OnClickHotspot) OnClickHotspot(this, start, end);
}

void TMOXWindow::ViewClicked(TObject*, int32_t x, int32_t y) {
  if (OnClickView) OnClickView(this, x, y);
}

void TMOXWindow::NumberClicked(TObject*, int32_t index) {
  if (OnNumClick) OnNumClick(this, index);
}

void TMOXWindow::KernelNotified(TKernelInfo code, intptr_t) {
  // A new font: a pane must stay at least one line high.
  if (code == TKernelInfo::Font) SetMinPaneHeight(kernel_->LineHeight());
}

// The result tells the kernel whether value was filled in; for any code but GaugeFrame it is left
// untouched.
bool TMOXWindow::KernelQueried(TKernelInfo code, intptr_t& value) {
  if (code != TKernelInfo::GaugeFrame) return false;
  value = SunkenBorder();
  return true;
}

void TMOXWindow::UndoChanged(TObject*) { Fire(OnNotifyUndo); }

void TMOXWindow::UpdateBegun(TObject*, int32_t index) {
  if (OnBeginUpdate) OnBeginUpdate(this, index);
}

void TMOXWindow::LineUpdated(TObject*, const TDPUpdateLine& data) {
  if (OnUpdate) OnUpdate(this, data);
}

void TMOXWindow::UpdateEnded(TObject*) { Fire(OnEndUpdate); }

void TMOXWindow::LineAnalyzed(TObject*, const TDPAnalyzeLine& data) {
  if (OnAnalyze) OnAnalyze(this, data);
}

// Odd codes start a load, save, large replace or row fill; the next even code ends it.
void TMOXWindow::DocumentIO(TObject*, TDocumentIO code) {
  const int32_t number = static_cast<int32_t>(code);
  // Without the lower bound, code 0 would pass as the end of the first kind, since (0 - 1) / 2
  // truncates to 0.
  if (number < 1 || number > 8) return;
  // Both codes of a pair give the same kind: 3 and 4 both give 1, and 3 fires OnProcessStart while
  // 4 fires OnProcessEnd.
  const auto kind = static_cast<TMOXProcessEventType>((number - 1) / 2);
  const TMOXProcessNotifyEvent& event = number % 2 == 1 ? OnProcessStart : OnProcessEnd;
  if (event) event(this, kind);
}

void TMOXWindow::FireKeyPunch(int32_t key, int32_t keyData) {
  if (OnKeyPunch) OnKeyPunch(this, key, keyData);
}

void TMOXWindow::FireShortCut(int32_t command) {
  if (OnShortCut) OnShortCut(this, command);
}

void TMOXWindow::PaneFocused(TMOXPane& pane) {
  if (&pane == activePane_) return;
  // Set before the event, so that a handler reading the active pane starts from the new one.
  // GetActivePane can move activePane_ too, without firing this event.
  activePane_ = &pane;
  Fire(OnChangeActiveView);
}

}  // namespace qm
