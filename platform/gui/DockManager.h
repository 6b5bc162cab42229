// What a dock site asks of the object that places its docked controls: where a control goes
// when it is inserted beside another, the preview rectangle of a drop, the bounds it gave each
// control, painting of what it draws on the site (caption bars, splitters), and the whole
// arrangement written to and read from a stream. A site that uses one sets UseDockManager and
// DockManager; the site owns it.
#pragma once

#include <QRect>

#include "platform/gui/Align.h"

namespace qm {

class TCanvas;
class TDockControl;
class TStream;

class TDockManager {
public:
  TDockManager() = default;
  virtual ~TDockManager() = default;
  // Deleted: a manager belongs to one site.
  TDockManager(const TDockManager&) = delete;
  TDockManager& operator=(const TDockManager&) = delete;

  // Updates nest; the bounds of the docked controls are applied when the last one ends.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  // The bounds the manager gives the control in the site, empty when it does not place it.
  virtual QRect GetControlBounds(TDockControl* control) const = 0;
  // Places a control that has just docked: beside dropControl (null: the whole arrangement)
  // on side insertAt.
  virtual void InsertControl(TDockControl* control, TAlign insertAt, TDockControl* dropControl) = 0;
  // Reads an arrangement written by SaveToStream; a stream it cannot read changes nothing.
  virtual void LoadFromStream(TStream& stream) = 0;
  // Paints what the manager draws on the site itself.
  virtual void PaintSite(TCanvas& canvas) = 0;
  // The preview of dropping client beside dropControl on dropAlign, on the screen.
  virtual void PositionDockRect(TDockControl* client, TDockControl* dropControl, TAlign dropAlign,
                                QRect& dockRect) = 0;
  // Forgets a control that has left the site.
  virtual void RemoveControl(TDockControl* control) = 0;
  // Lays the controls out again in the site's client area; without force only when it changed.
  virtual void ResetBounds(bool force) = 0;
  virtual void SaveToStream(TStream& stream) = 0;
  // The next InsertControl puts the control where this one is, instead of inserting.
  virtual void SetReplacingControl(TDockControl* control) = 0;
};

}  // namespace qm
