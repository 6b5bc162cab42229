// The pane facade's one computation of its own.
#include "editor/control/MOXView.h"

namespace qm {

bool TMOXView::GetAreaRect(int32_t kind, TPaneRect& rect) const {
  switch (static_cast<TPaneArea>(kind)) {
    case TPaneArea::Text: rect = controler_.TextRect(); return true;
    case TPaneArea::Number: rect = controler_.NumberRect(); return true;
    case TPaneArea::Gauge: rect = controler_.GaugeRect(); return true;
  }
  return false;
}

}  // namespace qm
