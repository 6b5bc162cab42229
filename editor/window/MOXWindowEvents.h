// The events the editor window publishes, beside those of the document's definitions.
#pragma once

#include <cstdint>
#include <exception>

#include <QPoint>

#include "editor/document/MOXDef.h"
#include "foundation/NotifyStore.h"

namespace qm {

class TMOXPane;
class TMOXView;
struct TMOXDrawParam;
struct THintInfo;

using TMOXNumClickEvent = TMethod<void(TObject* sender, int32_t index)>;
// mousePos in the pane's client coordinates; handled true keeps the window's popup menu away.
using TMOXContextPopupEvent = TMethod<void(TMOXPane& pane, QPoint mousePos, bool& handled)>;

// Rows of the view about to be painted, from document row index on.
using TMOXWinBeginDrawEvent = TMethod<void(TObject* sender, TMOXView& view, int32_t index, int32_t count)>;
// One row's drawing information, prepared and about to be painted.
using TMOXWinDrawEvent = TMethod<void(TObject* sender, TMOXView& view, const TMOXDrawParam& param)>;
using TMOXWinEndDrawEvent = TMethod<void(TObject* sender, TMOXView& view)>;
// A hint is about to show over the view: the handler may change it; canShow false keeps it away.
using TMOXWinHintEvent = TMethod<void(TObject* sender, TMOXView& view, THintInfo& info, bool& canShow)>;

// Each fires only while assigned; the sender is the window.
struct TMOXWindowEvents {
  TNotifyEvent OnChangeActiveView;
  TNotifyEvent OnCaretNotify;
  TNotifyEvent OnChangeInsMode;
  TMOXClickHotspot OnClickHotspot;
  TMOXClickViewEvent OnClickView;
  TMOXContextPopupEvent OnContextPopupView;
  TMOXWinDrawEvent OnDraw;
  TMOXKeyPunchEvent OnKeyPunch;
  TNotifyEvent OnNotifyUndo;
  TMOXNumClickEvent OnNumClick;
  TMOXShortCutEvent OnShortCut;
  TMOXWinBeginDrawEvent OnBeginDraw;
  TMOXWinEndDrawEvent OnEndDraw;
  TMOXWinHintEvent OnHint;
  TMOXBeginUpdateEvent OnBeginUpdate;
  TMOXUpdateEvent OnUpdate;
  TNotifyEvent OnEndUpdate;
  TMOXAnalyzeEvent OnAnalyze;
  TMOXProcessNotifyEvent OnProcessEnd;
  TMOXProcessNotifyEvent OnProcessStart;
  TMOXQueryHotspotEvent OnQueryHotspot;
};

// Every Qt event handler of the window and its panes is a boundary: what the host's handlers
// or the panes' input throw is logged and goes no further.
void ReportEventFailure(const char* what, const char* why);
template <class Call>
void GuardEvent(const char* what, Call&& call) noexcept {
  try {
    call();
  } catch (const std::exception& error) {
    ReportEventFailure(what, error.what());
  } catch (...) {
    ReportEventFailure(what, nullptr);
  }
}

}  // namespace qm
