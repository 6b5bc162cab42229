// One drawing call's painter on a canvas's device, set up with the canvas's clip and mixing.
#pragma once

#include <QPainter>

#include <optional>

#include "platform/gui/Canvas.h"

namespace qm {

class TCanvasPaint {
public:
  // rop: how this call mixes with the device (the canvas's own for pens and brushes, CopyPen
  // for plain copies).
  TCanvasPaint(const TCanvas& canvas, TRop2 rop);
  ~TCanvasPaint();
  // Deleted so that the painter is begun and ended once.
  TCanvasPaint(const TCanvasPaint&) = delete;
  TCanvasPaint& operator=(const TCanvasPaint&) = delete;

  QPainter& operator*() { return *painter_; }
  QPainter* operator->() { return painter_; }

private:
  std::optional<QPainter> own_;
  QPainter* painter_;
  bool saved_ = false;
};

}  // namespace qm
