// A form that is an MDI frame: its MDI children live in the QMdiArea it gives. The window
// commands act on a form that has this interface.
#pragma once

class QMdiArea;

namespace qm {

class TMDIFrame {
public:
  virtual ~TMDIFrame() = default;
  // Null while the form has no client area.
  virtual QMdiArea* MDIArea() const = 0;
};

}  // namespace qm
