// A control that fits itself to the size its floating host offers, as a wrapping toolbar takes
// one of its row layouts: the host asks before it settles on a size.
#pragma once

#include <QSize>

namespace qm {

class TFittingClient {
public:
  virtual ~TFittingClient() = default;
  // The size the control takes when offered wanted: by height when only the host's height was
  // changed (the rows that fit the height), else by width (the layout that fits the width).
  virtual QSize FitSize(QSize wanted, bool byHeight) const = 0;
};

}  // namespace qm
