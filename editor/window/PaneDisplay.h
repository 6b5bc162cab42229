// A controller's picture on its pane: at the end of each display update the still-valid rows
// are moved within the pane's image and only the rows nothing could supply are painted; the
// steps of a smooth scroll move the picture by their pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QRect>
#include <QRegion>

#include "editor/window/RowPainter.h"
#include "platform/rtl/Exception.h"

namespace qm {

class TCanvas;
class TMOXControler;
class TObject;
class TPane;
class TUpdateDrawAnalyzer;

QM_DECLARE_EXCEPTION(EMOXControlerError, Exception);

class TPaneDisplay {
public:
  // Takes the controller's display-update and smooth-step events until destroyed. All three
  // must outlive the display; the drawers stay bound to the kernel by their owner.
  TPaneDisplay(TPane& pane, TMOXControler& controler, const TEditorDrawers& drawers);
  ~TPaneDisplay();
  // Deleted because the controller's events hold the display by address.
  TPaneDisplay(const TPaneDisplay&) = delete;
  TPaneDisplay& operator=(const TPaneDisplay&) = delete;

  // Paints every row and the gauge where they meet the region: the pane's own paint request.
  void Paint(const QRegion& region);

  // A counted hold of the pane's image. The canvas lives until the last hold ends; an end
  // without a hold raises EMOXControlerError. Never hold across events: a resize replaces
  // the image.
  TCanvas& BeginDraw();
  void EndDraw();
  int32_t DrawHolds() const { return drawHolds_; }
  // Other drawers from now on; the caller repaints.
  void SetDrawers(const TEditorDrawers& drawers) { painter_.SetDrawers(drawers); }
  // Its events tell the pane's owner about the rows it paints.
  TRowPainter& Painter() { return painter_; }

private:
  class TDrawHold;

  void DisplayUpdated(TObject* sender);
  void SmoothStepped(TObject* sender, int32_t dx, int32_t dy);
  // Moves the runs of kept rows; the slots the moves left uncovered are marked for painting.
  void MoveRows(TCanvas& canvas, const TUpdateDrawAnalyzer& update, std::vector<bool>& paint);
  void MoveColumns(TCanvas& canvas, int32_t dx, std::vector<bool>& paint);
  void MarkSlotsMeeting(const QRegion& region, std::vector<bool>& paint) const;
  void PaintMarked(TCanvas& canvas, const std::vector<bool>& paint);
  QRect TextArea() const;
  QRect RowsArea() const;

  TPane& pane_;
  TMOXControler& controler_;
  TRowPainter painter_;
  int32_t drawHolds_ = 0;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace qm
