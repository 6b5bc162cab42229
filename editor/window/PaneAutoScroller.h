// One pane's auto-scroll, through its kernel's mouse extension.
#pragma once

#include <QPointer>
#include <QWidget>

#include "editor/control/AutoScroller.h"
#include "editor/window/MouseExtension.h"

namespace qm {

class TPaneAutoScroller : public TAutoScroller {
public:
  // The extension must outlive this object; the pane may go first.
  TPaneAutoScroller(TMouseExtension& extension, QWidget& pane) : extension_(extension), pane_(&pane) {}

  void Start(int32_t x, int32_t y, bool vert, bool horz, TAutoScrollEvent onScroll) override {
    extension_.OnScroll = onScroll;
    extension_.Start(pane_, x, y, vert, horz);
  }
  void Stop() override { extension_.Stop(); }
  bool IsActive() const override { return extension_.IsActive(); }
  bool IsHold() const override { return extension_.IsHold(); }

private:
  TMouseExtension& extension_;
  QPointer<QWidget> pane_;
};

}  // namespace qm
