// The events the editor window publishes, beside those of the document's definitions.
#pragma once

#include <cstdint>

#include <QPoint>

#include "editor/document/MOXDef.h"
#include "foundation/NotifyStore.h"

namespace qm {

class TMOXPane;

using TMOXNumClickEvent = TMethod<void(TObject* sender, int32_t index)>;
// mousePos in the pane's client coordinates; handled true keeps the window's popup menu away.
using TMOXContextPopupEvent = TMethod<void(TMOXPane& pane, QPoint mousePos, bool& handled)>;

// Each fires only while assigned; the sender is the window.
struct TMOXWindowEvents {
  TNotifyEvent OnChangeActiveView;
  TNotifyEvent OnCaretNotify;
  TNotifyEvent OnChangeInsMode;
  TMOXClickHotspot OnClickHotspot;
  TMOXClickViewEvent OnClickView;
  TMOXContextPopupEvent OnContextPopupView;
  TMOXKeyPunchEvent OnKeyPunch;
  TNotifyEvent OnNotifyUndo;
  TMOXNumClickEvent OnNumClick;
  TMOXShortCutEvent OnShortCut;
  TMOXBeginUpdateEvent OnBeginUpdate;
  TMOXUpdateEvent OnUpdate;
  TNotifyEvent OnEndUpdate;
  TMOXAnalyzeEvent OnAnalyze;
  TMOXProcessNotifyEvent OnProcessEnd;
  TMOXProcessNotifyEvent OnProcessStart;
  TMOXQueryHotspotEvent OnQueryHotspot;
};

}  // namespace qm
